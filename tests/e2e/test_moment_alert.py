"""Screen readers hear each show of the pop-up: an alert for its window,
named by the pop-up text, while nothing visible changes. UI Automation's
libraries are loaded for a screen reader only: a run without one never maps
them."""

import os

import blinkora as b

UI_AUTOMATION = {"uiautomationcore.dll", "oleaut32.dll"}
# Where Windows keeps the screen reader's flag for the user, which Wine
# reads at SPI_GETSCREENREADER.
SCREEN_READER_KEY = r"HKCU\Control Panel\Accessibility\Blind Access"


def test_each_show_is_an_alert_named_by_the_text(wine, exe, registry, alerts_exe):
    registry.add("Text", "REG_SZ", "Rest your eyes")
    with b.Probe(wine, alerts_exe, ready="listening") as listener, \
            b.Program(wine, exe) as p:
        p.wait_started()
        heard = b.wait_for(lambda: next((line for _, line in listener.lines
                                         if line.startswith("Rest your eyes")), None),
                           timeout=20, what=f"the alert (heard: {listener.lines})")
        text, name = heard.split("\t")
        assert text == "Rest your eyes", text
        assert name == "Rest your eyes", f"accessible name {name!r}"


def mapped_dlls():
    """The names of the DLLs mapped into the running copy, in lower case."""
    [pid] = b.running_copies()
    with open(f"/proc/{pid}/maps") as f:
        fields = [line.split(maxsplit=5) for line in f]
    paths = (os.path.basename(f[5].strip()).lower() for f in fields if len(f) == 6)
    return {path for path in paths if path.endswith(".dll")}


def test_ui_automation_is_loaded_only_for_a_screen_reader(wine, exe, registry):
    for screen_reader in ("0", "1"):
        registry.add("On", "REG_SZ", screen_reader, key=SCREEN_READER_KEY)
        with b.Program(wine, exe) as p:
            p.wait_first_popup_over()
            dlls = mapped_dlls()
            assert "user32.dll" in dlls, f"no system DLL seen among {sorted(dlls)}"
            loaded = dlls & UI_AUTOMATION
            assert loaded == (UI_AUTOMATION if screen_reader == "1" else set()), \
                f"screen reader {screen_reader}: {sorted(loaded)} loaded"
            p.quit_through_menu()
