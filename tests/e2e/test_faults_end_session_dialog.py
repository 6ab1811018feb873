"""Windows logs off while the settings dialog is open: the dialog ends as if
cancelled, so what was typed in it is not kept; the settings in force are
saved, the icon goes and the process ends with code 0. The start-with-Windows
box stays clear: with a Run entry, ending the session would make wineboot
start the program again."""

import os

import blinkora as b


def test(exe):
    b.wine("reg", "delete", b.SETTINGS_KEY, "/f", check=False)
    b.reg_add("Text", "REG_SZ", "Look away")
    b.reg_add("Interval", "REG_DWORD", "5")
    b.reg_add("BGColour", "REG_DWORD", "0x00ABCDEF")
    program = b.Program(exe)
    try:
        x, y = b.tray_icon_point()
        b.wait_first_popup_over()
        dialog = b.open_settings(x, y)
        left, top, _, _ = b.geometry(dialog)
        # With no window manager the keys go to the window under the pointer.
        b.move_mouse(left + 84, top + 180)
        b.type_text("Not kept")  # replaces the selected text, never confirmed
        b.Screenshot(os.path.join(b.output_dir(), "faults-settings-before-end-session.png"))

        program.end_session()
        assert program.process.returncode == 0, program.process.returncode
        b.wait_for(lambda: not b.tray_windows(), timeout=20, what="the icon to go")
        assert not b.settings_dialogs()
        b.expect_values({
            "Text": ("REG_SZ", "Look away"),
            "Interval": ("REG_DWORD", "0x5"),
            "ShowTime": ("REG_DWORD", "0x14"),
            "AutoStart": ("REG_DWORD", "0x0"),
            "FGColour": ("REG_DWORD", "0xff"),
            "BGColour": ("REG_DWORD", "0xabcdef"),
        })
        assert b.reg_query("Blinkora", b.RUN_KEY) is None
    finally:
        program.kill()


if __name__ == "__main__":
    b.main(test)
