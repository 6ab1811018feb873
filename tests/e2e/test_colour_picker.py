"""The colour picker, whose library the program loads only when it first
opens: FG in the settings dialog opens it on the text colour (red), a new green
value there gives yellow, which the preview panel shows at once; OK stores it
at exit."""

from blinkora import (Screenshot, Program, click, geometry, key, move_mouse, preview_panel_line,
                      type_text, visible_windows, wait_for)

PICKER_TITLE = r"^Color$"
YELLOW_IN_STORE = "0xffff"  # 0x00BBGGRR


def panel_has_yellow_text(left, top):
    line = preview_panel_line(Screenshot(), left, top)
    return any(r > 180 and g > 180 and b < 80 for r, g, b in line)


def test_picker_opens_on_the_colour_and_returns_the_choice(wine, exe, registry):
    with Program(wine, exe) as p:
        p.wait_first_popup_over()
        dialog = p.open_settings()
        left, top, _, _ = geometry(dialog)

        click(left + 116, top + 60, 1)  # FG
        picker = wait_for(lambda: visible_windows(title=PICKER_TITLE), what="the colour picker")[0]
        pleft, ptop, pwidth, pheight = geometry(picker)
        # With no window manager the keys go to the window under the pointer.
        move_mouse(pleft + pwidth // 2, ptop + pheight - 10)
        key("alt+g")
        type_text("255")
        key("Return")
        wait_for(lambda: not visible_windows(title=PICKER_TITLE), what="the picker to close")
        wait_for(lambda: panel_has_yellow_text(left, top), timeout=10,
                 what="yellow text in the preview panel")

        p.close_settings(dialog, "alt+o")
        p.quit_through_menu()
        registry.expect({"FGColour": ("REG_DWORD", YELLOW_IN_STORE)})
