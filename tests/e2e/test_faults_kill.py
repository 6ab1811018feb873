"""A killed program saves nothing: after a normal run has written the key,
a run ended by killing its process, and one ended by ending the whole Wine
session, leave the key as it was, here with an "Interval" of 0 that the
program itself would have written back as 1."""

from blinkora import SAVED_DEFAULTS, Program

STORED = {"Text": ("REG_SZ", "First run"), "BGColour": ("REG_DWORD", hex(0x402010))}


def test_killed_program_saves_nothing(wine, exe, registry):
    registry.seed(STORED)
    with Program(wine, exe) as p:
        p.wait_started()
        p.end_session()
    saved = {**SAVED_DEFAULTS, **STORED}
    registry.expect(saved)

    registry.add("Interval", "REG_DWORD", "0")
    kept = {**saved, "Interval": ("REG_DWORD", hex(0))}

    with Program(wine, exe) as p:
        p.wait_started()
        p.process.kill()
        p.process.wait(timeout=20)
    registry.expect(kept)

    # Everything on disk first, so that what the key holds after the whole
    # session is killed is what the program left, not what Wine had cached:
    # with no program running, ending the session only writes it out.
    wine.kill_session()
    with Program(wine, exe) as p:
        p.wait_started()
        wine.kill_session()
        p.process.wait(timeout=20)
    registry.expect(kept)
