"""The settings dialog, driven by mouse and keyboard only: right-click on the
tray icon and S open it centred; Tab walks the designed order; a new text, a
new interval and show time and the ticked box, confirmed with Alt+O, give a
re-centred preview of the new text at once, the Run entry at once, and the
new values in the store at exit."""

import os
import time

import blinkora as b

TEXT = "Look away from the screen"


def test(exe):
    out = b.output_dir()
    program = b.Program(exe)
    try:
        x, y = b.tray_icon_point()
        b.wait_first_popup_over()

        dialog = b.open_settings(x, y)
        left, top, width, height = b.geometry(dialog)
        # The client area, framed by Wine: centred across, the caption above.
        assert (width, height) == (169, 250), (width, height)
        assert abs(left + width // 2 - 512) <= 1, left
        assert 0 <= top + height // 2 - 384 <= 16, top
        b.wait_for(lambda: b.Screenshot().pixel(left + 8, top + 200) != (0, 0, 0), timeout=10,
                   what="the dialog drawn")
        time.sleep(0.3)
        shot = b.Screenshot(os.path.join(out, "settings-dialog.png"))
        # The preview panel: red text colour on the button face.
        panel = {shot.pixel(left + px, top + 60) for px in range(12, 94)}
        assert any(r > 180 and g < 80 and b_ < 80 for r, g, b_ in panel), panel

        # With no window manager the keys go to the window under the pointer.
        b.move_mouse(left + 84, top + 180)
        # Tab order: text, interval, show time, OK, Cancel, check box.
        b.type_text(TEXT)  # replaces the selected text
        b.key("Tab")
        b.type_text("7")
        b.key("Tab")
        b.type_text("30")
        for _ in range(3):
            b.key("Tab")
        b.key("space")
        time.sleep(0.3)
        b.Screenshot(os.path.join(out, "settings-dialog-edited.png"))
        b.key("alt+o")

        b.wait_for(lambda: not b.settings_dialogs(), timeout=20, what="the dialog to close")
        popup = b.wait_for(b.visible_windows, timeout=20, what="the preview")[0]
        pleft, ptop, pwidth, pheight = b.geometry(popup)
        assert pwidth > 400, f"the pop-up is not fitted to the new text: {pwidth}"
        assert (pleft, ptop) == ((1024 - pwidth) // 2, (768 - pheight) // 2), (pleft, ptop)
        time.sleep(0.3)
        b.Screenshot(os.path.join(out, "settings-preview.png"))

        _, entry = b.reg_query("Blinkora", b.RUN_KEY) or (None, None)
        assert entry and entry.startswith('"') and entry.lower().endswith('blinkora.exe"'), entry

        b.wait_for(lambda: not b.visible_windows(), timeout=15, what="the preview to hide")
        # Quit (ending the session would make wineboot start the program
        # again from its new Run entry).
        b.open_menu(x, y)
        b.key("q")
        program.process.wait(timeout=20)
        assert program.process.returncode == 0, program.process.returncode
        b.expect_values({"Text": ("REG_SZ", TEXT), "Interval": ("REG_DWORD", "0x7"),
                         "ShowTime": ("REG_DWORD", "0x1e"), "AutoStart": ("REG_DWORD", "0x1")})
    finally:
        program.kill()


if __name__ == "__main__":
    b.main(test)
