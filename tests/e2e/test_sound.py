"""With Sound set, each pop-up plays it as it shows: the sound library
(winmm) is mapped into the program at the first show, and never without
the switch. A sound that cannot be found plays nothing and changes nothing
else: the pop-up shows and hides on time."""

import time

import blinkora as b

SHOW_TIME = 2.0


def sound_library_mapped():
    """Whether the running copy has the sound library mapped now, as the
    system's memory map of its process tells (the same under the emulator,
    which maps the guest's files)."""
    (pid,) = b.running_copies()
    with open(f"/proc/{pid}/maps") as f:
        return any(line.rstrip().lower().endswith("/winmm.dll") for line in f)


def test_a_system_sound_loads_the_sound_library_at_the_show(wine, exe, registry):
    for sound in ("SystemAsterisk", None):
        registry.seed({"Sound": ("REG_SZ", sound)} if sound else {})
        with b.Program(wine, exe) as p:
            p.wait_first_popup_over()
            assert sound_library_mapped() == bool(sound), \
                f"Sound {sound}: the sound library mapped {sound_library_mapped()}"
            p.quit_through_menu()
            p.wait_ended()


def test_a_missing_sound_file_changes_nothing_else(wine, exe, registry):
    registry.seed({"Sound": ("REG_SZ", r"C:\nowhere\missing.wav")})
    with b.Program(wine, exe) as p:
        p.wait_first_popup()
        shown = time.monotonic()
        b.wait_for(lambda: not p.windows(), timeout=15, what="the pop-up to hide")
        assert time.monotonic() - shown < SHOW_TIME + 5, "the pop-up stayed too long"
        assert sound_library_mapped(), "no sound was asked for"
        assert p.running()
