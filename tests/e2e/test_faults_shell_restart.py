"""The shell restarts: every tray icon is lost and "TaskbarCreated" is
broadcast. The program's icon comes back, with its picture, and still opens
the menu, whose Q ends the program."""

from blinkora import Program, Screenshot, icon_colours, tray_windows, wait_for


def test_icon_comes_back_after_a_shell_restart(wine, exe, shell_restart_exe, shots):
    with Program(wine, exe) as p:
        wait_for(tray_windows, what="the notification area")
        p.wait_first_popup_over()

        forgotten = wine.run(shell_restart_exe, "forget").stdout.split()
        assert forgotten == ["1"], f"icons taken away: {forgotten}"
        wait_for(lambda: not tray_windows(), timeout=20, what="the icon to go")

        wine.run(shell_restart_exe, "announce")
        tray = wait_for(tray_windows, what="the icon to come back")[0]
        assert p.running(), "the program ended"
        wait_for(lambda: len(icon_colours(Screenshot(), tray)) > 3, timeout=10,
                 what="the icon's picture")
        Screenshot(shots / "faults-icon-back.png")

        p.quit_through_menu()
