"""A killed program saves nothing: after a normal run has written the key,
a run ended by killing its process, and one ended by ending the whole Wine
session, leave the key as it was, here with an "Interval" of 0 that the
program itself would have written back as 1."""

import subprocess

import blinkora as b

WINESERVER = "/usr/lib/wine/wineserver"


def started(exe):
    """The program, once its settings are loaded and its pop-up is up."""
    program = b.Program(exe)
    b.wait_for(b.tray_windows, what="the notification area")
    b.wait_for(b.visible_windows, what="the pop-up")
    return program


def test(exe):
    b.wine("reg", "delete", b.SETTINGS_KEY, "/f", check=False)
    b.reg_add("Text", "REG_SZ", "First run")
    b.reg_add("BGColour", "REG_DWORD", "0x00402010")
    program = started(exe)
    try:
        program.end_session()
    finally:
        program.kill()
    saved = {
        "Text": ("REG_SZ", "First run"),
        "Interval": ("REG_DWORD", "0x3"),
        "ShowTime": ("REG_DWORD", "0x14"),
        "AutoStart": ("REG_DWORD", "0x0"),
        "FGColour": ("REG_DWORD", "0xff"),
        "BGColour": ("REG_DWORD", "0x402010"),
    }
    b.expect_values(saved)

    b.reg_add("Interval", "REG_DWORD", "0")
    kept = {**saved, "Interval": ("REG_DWORD", "0x0")}

    program = started(exe)
    try:
        program.process.kill()
        program.process.wait(timeout=20)
    finally:
        program.kill()
    b.expect_values(kept)

    # Everything on disk first, so that what the key holds after the whole
    # session is killed is what the program left, not what Wine had cached.
    subprocess.run([WINESERVER, "-w"], check=True, timeout=60)
    program = started(exe)
    try:
        subprocess.run([WINESERVER, "-k"], check=False)
        program.process.wait(timeout=20)
    finally:
        program.kill()
    b.expect_values(kept)


if __name__ == "__main__":
    b.main(test)
