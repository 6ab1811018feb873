"""The shell restarts: every tray icon is lost and "TaskbarCreated" is
broadcast. The program's icon comes back, with its picture, and still opens
the menu, whose Q ends the program."""

import os

import blinkora as b

SHELL_RESTART = os.environ["BLINKORA_SHELL_RESTART"]


def test(exe):
    out = b.output_dir()
    program = b.Program(exe)
    try:
        b.wait_for(b.tray_windows, what="the notification area")
        b.wait_first_popup_over()

        forgotten = b.wine(SHELL_RESTART, "forget").stdout.split()
        assert forgotten == ["1"], f"icons taken away: {forgotten}"
        b.wait_for(lambda: not b.tray_windows(), timeout=20, what="the icon to go")

        b.wine(SHELL_RESTART, "announce")
        tray = b.wait_for(b.tray_windows, what="the icon to come back")[0]
        assert program.running(), "the program ended"
        b.wait_for(lambda: len(b.icon_colours(b.Screenshot(), tray)) > 3, timeout=10,
                   what="the icon's picture")
        b.Screenshot(os.path.join(out, "faults-icon-back.png"))

        left, top, _, height = b.geometry(tray)
        b.open_menu(left + height // 2, top + height // 2)
        b.key("q")
        program.process.wait(timeout=20)
        assert program.process.returncode == 0, program.process.returncode
        b.wait_for(lambda: not b.tray_windows(), timeout=20, what="the icon to go at the end")
    finally:
        program.kill()


if __name__ == "__main__":
    b.main(test)
