"""The tray icon and its menu: the icon sits in the notification area, a
right-click opens the menu at the cursor, U suspends (the check mark shows
at the next opening) and Q ends the program, taking the icon with it."""

import os

import blinkora as b


def check_column_dark_pixels(shot, menu, row):
    """Dark pixels in the check-mark column of one of the three items."""
    left, top, _, height = menu
    row_height = (height - 2) // 3
    y0 = top + 1 + row * row_height
    return sum(1 for x in range(left + 2, left + 18) for y in range(y0, y0 + row_height)
               if sum(shot.pixel(x, y)) < 200)


def test(exe):
    out = b.output_dir()
    program = b.Program(exe)
    try:
        tray = b.wait_for(b.tray_windows, what="the notification area")[0]
        tray_left, tray_top, _, tray_height = b.geometry(tray)
        # The only icon sits at the area's left end.
        x, y = tray_left + tray_height // 2, tray_top + tray_height // 2

        b.wait_first_popup_over()
        shot = b.Screenshot(os.path.join(out, "tray-icon.png"))
        colours = b.icon_colours(shot, tray)
        assert len(colours) > 3, f"no picture in the icon's place: {colours}"

        menu = b.open_menu(x, y)
        assert menu[:2] == (x, y), f"menu at {menu[:2]}, cursor at {(x, y)}"
        shot = b.Screenshot(os.path.join(out, "tray-menu.png"))
        assert check_column_dark_pixels(shot, menu, 0) == 0, "Suspend starts unchecked"

        b.key("u")
        b.wait_for(lambda: not b.visible_windows(), timeout=10, what="the menu to close")
        menu = b.open_menu(x, y)
        shot = b.Screenshot(os.path.join(out, "tray-menu-suspended.png"))
        assert check_column_dark_pixels(shot, menu, 0) > 5, "the check mark on Suspend"
        assert check_column_dark_pixels(shot, menu, 1) == 0, "no mark on Settings"

        b.key("q")
        program.process.wait(timeout=20)
        assert program.process.returncode == 0, program.process.returncode
        b.wait_for(lambda: not b.tray_windows(), timeout=20, what="the icon to go")
    finally:
        program.kill()


if __name__ == "__main__":
    b.main(test)
