"""Windows logs off while the pop-up is shown: the settings are saved, the
values that were not stored with their defaults, the icon goes and the
process ends with code 0."""

import os

import blinkora as b


def test(exe):
    b.wine("reg", "delete", b.SETTINGS_KEY, "/f", check=False)
    b.reg_add("Text", "REG_SZ", "Look away")
    # Half a minute of pop-up after the first tick leaves room to log off.
    b.reg_add("ShowTime", "REG_DWORD", "300")
    b.reg_add("FGColour", "REG_DWORD", "0x00123456")
    program = b.Program(exe)
    try:
        b.wait_for(b.tray_windows, what="the notification area")
        b.wait_for(b.visible_windows, what="the pop-up")
        b.Screenshot(os.path.join(b.output_dir(), "faults-before-end-session.png"))

        program.end_session()
        assert program.process.returncode == 0, program.process.returncode
        b.wait_for(lambda: not b.tray_windows(), timeout=20, what="the icon to go")
        b.expect_values({
            "Text": ("REG_SZ", "Look away"),
            "Interval": ("REG_DWORD", "0x3"),
            "ShowTime": ("REG_DWORD", "0x12c"),
            "AutoStart": ("REG_DWORD", "0x0"),
            "FGColour": ("REG_DWORD", "0x123456"),
            "BGColour": ("REG_DWORD", "0x8000000f"),
        })
    finally:
        program.kill()


if __name__ == "__main__":
    b.main(test)
