"""The command line with a copy running: /settings opens its dialog,
/suspend suspends it (Suspend gets its check mark) and /quit ends it, its
settings saved; each start ends at once with code 0. An option not known
is told in a message box and ends with code 2, and /? lists the options
and ends with 0: the running copy is left as it was."""

import blinkora as b


def suspend_marked(p):
    """Whether the tray menu shows Suspend checked; the menu is closed again."""
    menu = p.open_menu()
    marked = b.check_column_dark_pixels(b.Screenshot(), menu, 0) > 5
    b.key("Escape")
    b.wait_for(lambda: not p.windows(), timeout=10, what="the menu to close")
    return marked


def test_commands_reach_the_running_copy(wine, exe, registry, shots):
    registry.seed({"Text": ("REG_SZ", "Look away")})
    with b.Program(wine, exe) as p:
        p.wait_first_popup_over()

        assert p.start_with("/settings") == 0
        dialog = b.wait_for(lambda: b.visible_windows(title=b.SETTINGS_TITLE),
                            what="the settings dialog")[0]
        b.wait_drawn(dialog)
        b.Screenshot(shots / "command-line-settings.png")
        p.close_settings(dialog)

        assert not suspend_marked(p)
        assert p.start_with("-SUSPEND") == 0
        assert suspend_marked(p), "no check mark on Suspend"

        assert p.start_with("/quit") == 0
        p.wait_ended()
    registry.expect({"Text": ("REG_SZ", "Look away"), "Interval": ("REG_DWORD", "0x3")})


def shows_of_running_copy(p, boxes):
    """The times a window of the program's was mapped, but for the boxes
    of other starts."""
    ours = set(b.search_windows("--classname", p.classname))
    return [w for w in p.log.mapped if w in ours and w not in boxes]


def test_an_unknown_option_leaves_the_running_copy_alone(wine, exe, shots):
    with b.Program(wine, exe) as p:
        p.wait_first_popup_over()
        boxes = set()
        shows = shows_of_running_copy(p, boxes)

        for option, code in (("/snooze", 2), ("/?", 0)):
            other = wine.start(exe, option)
            box = b.wait_for(p.windows, timeout=60, what=f"the message box for {option}")[0]
            boxes.add(box)
            assert b.window_name(box) == "Blinkora"
            b.wait_drawn(box)
            b.Screenshot(shots / f"command-line-box-{code}.png")
            left, top, width, height = b.geometry(box)
            # With no window manager the keys go to the window under the pointer.
            b.move_mouse(left + width // 2, top + height // 3)
            b.key("Return")
            assert other.wait(timeout=60) == code, option
            b.wait_for(lambda: not p.windows(), timeout=20, what="the box to close")

        assert p.running()
        assert shows_of_running_copy(p, boxes) == shows, "the running copy showed its pop-up"
        assert not suspend_marked(p)
        p.quit_through_menu()
