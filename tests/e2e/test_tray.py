"""The tray icon and its menu: the icon sits in the notification area, a
right-click opens the menu at the cursor, U suspends (the check mark shows
at the next opening) and Q ends the program, taking the icon with it."""

import os
import subprocess

import blinkora as b


def tray_windows():
    """Wine's notification area, a window at the top left with no window manager."""
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Wine System Tray$"],
                         text=True, capture_output=True).stdout
    return [int(w) for w in out.split()]


def has_icon_resource(exe):
    # Resource names are stored in UTF-16.
    with open(exe, "rb") as f:
        return "MAINICON".encode("utf-16-le") in f.read()


def open_menu(x, y):
    """Right-clicks the icon and returns the menu's geometry once it is drawn."""
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "3"], check=True)
    menu = b.wait_for(b.visible_windows, what="the menu")
    assert len(menu) == 1, f"one menu window expected, got {menu}"
    geometry = b.geometry(menu[0])
    left, top, width, _ = geometry
    b.wait_for(lambda: b.Screenshot().pixel(left + width // 2, top + 1) != (0, 0, 0),
               timeout=2, what="the menu drawn")
    return geometry


def check_column_dark_pixels(shot, menu, row):
    """Dark pixels in the check-mark column of one of the three items."""
    left, top, _, height = menu
    row_height = (height - 2) // 3
    y0 = top + 1 + row * row_height
    return sum(1 for x in range(left + 2, left + 18) for y in range(y0, y0 + row_height)
               if sum(shot.pixel(x, y)) < 200)


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)


def test(exe):
    out = b.output_dir()
    program = b.Program(exe)
    try:
        tray = b.wait_for(tray_windows, what="the notification area")[0]
        tray_left, tray_top, _, tray_height = b.geometry(tray)
        # The only icon sits at the area's left end.
        x, y = tray_left + tray_height // 2, tray_top + tray_height // 2

        b.wait_for(b.visible_windows, what="the first pop-up")
        b.wait_for(lambda: not b.visible_windows(), timeout=8, what="the first pop-up to hide")
        shot = b.Screenshot(os.path.join(out, "tray-icon.png"))
        if has_icon_resource(exe):
            colours = {shot.pixel(tray_left + dx, tray_top + dy)
                       for dx in range(tray_height) for dy in range(tray_height)}
            assert len(colours) > 3, f"no picture in the icon's place: {colours}"
        else:
            print("note: this build carries no MAINICON; the icon has no picture to check")

        menu = open_menu(x, y)
        assert menu[:2] == (x, y), f"menu at {menu[:2]}, cursor at {(x, y)}"
        shot = b.Screenshot(os.path.join(out, "tray-menu.png"))
        assert check_column_dark_pixels(shot, menu, 0) == 0, "Suspend starts unchecked"

        key("u")
        b.wait_for(lambda: not b.visible_windows(), timeout=3, what="the menu to close")
        menu = open_menu(x, y)
        shot = b.Screenshot(os.path.join(out, "tray-menu-suspended.png"))
        assert check_column_dark_pixels(shot, menu, 0) > 5, "the check mark on Suspend"
        assert check_column_dark_pixels(shot, menu, 1) == 0, "no mark on Settings"

        key("q")
        program.process.wait(timeout=20)
        assert program.process.returncode == 0, program.process.returncode
        b.wait_for(lambda: not tray_windows(), timeout=5, what="the icon to go")
    finally:
        program.kill()


if __name__ == "__main__":
    b.main(test)
