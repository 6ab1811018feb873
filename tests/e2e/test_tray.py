"""The tray icon and its menu: the icon sits in the notification area, a
right-click opens the menu at the cursor, U suspends (the check mark shows
at the next opening) and Q ends the program, taking the icon with it."""

from blinkora import (Program, Screenshot, check_column_dark_pixels, icon_colours, key,
                      tray_windows, wait_for)


def test_icon_menu_suspend_and_quit(wine, exe, shots):
    with Program(wine, exe) as p:
        tray = wait_for(tray_windows, what="the notification area")[0]

        p.wait_first_popup_over()
        shot = Screenshot(shots / "tray-icon.png")
        colours = icon_colours(shot, tray)
        assert len(colours) > 3, f"no picture in the icon's place: {colours}"

        menu = p.open_menu()
        assert menu[:2] == p.icon_point(), f"menu at {menu[:2]}, cursor at {p.icon_point()}"
        shot = Screenshot(shots / "tray-menu.png")
        assert check_column_dark_pixels(shot, menu, 0) == 0, "Suspend starts unchecked"

        key("u")
        wait_for(lambda: not p.windows(), timeout=10, what="the menu to close")
        menu = p.open_menu()
        shot = Screenshot(shots / "tray-menu-suspended.png")
        assert check_column_dark_pixels(shot, menu, 0) > 5, "the check mark on Suspend"
        assert check_column_dark_pixels(shot, menu, 1) == 0, "no mark on Settings"

        key("q")
        p.wait_ended()
