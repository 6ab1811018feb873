"""The colour picker, whose library the program loads only when it first
opens: FG in the settings dialog opens it on the text colour (red), a new green
value there gives yellow, which the preview panel shows at once; OK stores it
at exit."""

import subprocess

import blinkora as b

YELLOW_IN_STORE = "0xffff"  # 0x00BBGGRR


def panel_text_colours(left, top):
    """The colours along the preview panel's text line."""
    shot = b.Screenshot()
    return {shot.pixel(left + px, top + 60) for px in range(12, 94)}


def is_yellow(rgb):
    r, g, b_ = rgb
    return r > 180 and g > 180 and b_ < 80


def test(exe):
    program = b.Program(exe)
    try:
        x, y = b.tray_icon_point()
        b.wait_first_popup_over()
        dialog = b.open_settings(x, y)
        left, top, _, _ = b.geometry(dialog)

        b.move_mouse(left + 116, top + 60)  # FG
        subprocess.run(["xdotool", "click", "1"], check=True)
        picker = b.wait_for(lambda: b.visible_windows_named("^Color$"), what="the colour picker")[0]
        pleft, ptop, pwidth, pheight = b.geometry(picker)
        # With no window manager the keys go to the window under the pointer.
        b.move_mouse(pleft + pwidth // 2, ptop + pheight - 10)
        b.key("alt+g")
        b.type_text("255")
        b.key("Return")
        b.wait_for(lambda: not b.visible_windows_named("^Color$"), what="the picker to close")

        b.wait_for(lambda: any(is_yellow(c) for c in panel_text_colours(left, top)), timeout=10,
                   what="yellow text in the preview panel")
        b.move_mouse(left + 84, top + 180)
        b.key("alt+o")
        b.wait_for(lambda: not b.settings_dialogs(), timeout=20, what="the dialog to close")
        b.wait_for(b.visible_windows, timeout=20, what="the preview")
        b.wait_for(lambda: not b.visible_windows(), timeout=15, what="the preview to hide")
        b.open_menu(x, y)
        b.key("q")
        program.process.wait(timeout=20)
        b.expect_values({"FGColour": ("REG_DWORD", YELLOW_IN_STORE)})
    finally:
        program.kill()


if __name__ == "__main__":
    b.main(test)
