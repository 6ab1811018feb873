"""The settings dialog, driven by mouse and keyboard only: right-click on the
tray icon and S open it centred; Tab walks the designed order; a new text, a
new interval and show time and the ticked box, confirmed with Alt+O, give a
re-centred preview of the new text at once, the Run entry at once, and the
new values in the store at exit."""

import time

from blinkora import (RUN_KEY, SETTINGS_TITLE, Program, Screenshot, geometry, key, move_mouse,
                      preview_panel_line, type_text, visible_windows, wait_for)

TEXT = "Look away from the screen"


def test_settings_edited_by_keyboard_take_effect(wine, exe, registry, screen, shots):
    with Program(wine, exe) as p:
        p.wait_first_popup_over()

        dialog = p.open_settings()
        left, top, width, height = geometry(dialog)
        # The client area, framed by Wine: centred across, the caption above.
        centre_x, centre_y = screen.width // 2, screen.height // 2
        assert (width, height) == (169, 250), (width, height)
        assert abs(left + width // 2 - centre_x) <= 1, left
        assert 0 <= top + height // 2 - centre_y <= 16, top

        def panel_has_red_text():  # on the button face
            line = preview_panel_line(Screenshot(), left, top)
            return any(r > 180 and g < 80 and b < 80 for r, g, b in line)
        wait_for(panel_has_red_text, timeout=10, what="the preview panel's red text")
        Screenshot(shots / "settings-dialog.png")

        # With no window manager the keys go to the window under the pointer.
        move_mouse(left + 84, top + 180)
        # Tab order: text, interval, show time, OK, Cancel, check box.
        type_text(TEXT)  # replaces the selected text
        key("Tab")
        type_text("7")
        key("Tab")
        type_text("30")
        for _ in range(3):
            key("Tab")
        key("space")
        time.sleep(0.3)
        Screenshot(shots / "settings-dialog-edited.png")
        key("alt+o")

        wait_for(lambda: not visible_windows(title=SETTINGS_TITLE), timeout=20,
                 what="the dialog to close")
        preview = wait_for(p.windows, timeout=20, what="the preview")[0]
        pleft, ptop, pwidth, pheight = geometry(preview)
        assert pwidth > 400, f"the pop-up is not fitted to the new text: {pwidth}"
        assert (pleft, ptop) == screen.centred(pwidth, pheight), (pleft, ptop)
        time.sleep(0.3)
        Screenshot(shots / "settings-preview.png")

        _, entry = registry.query("Blinkora", RUN_KEY) or (None, None)
        assert entry and entry.startswith('"') and entry.lower().endswith('blinkora.exe"'), entry

        wait_for(lambda: not p.windows(), timeout=15, what="the preview to hide")
        # Quit (ending the session would make wineboot start the program
        # again from its new Run entry).
        p.quit_through_menu()
        registry.expect({"Text": ("REG_SZ", TEXT), "Interval": ("REG_DWORD", "0x7"),
                         "ShowTime": ("REG_DWORD", "0x1e"), "AutoStart": ("REG_DWORD", "0x1")})
