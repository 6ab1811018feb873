"""A start with one damaged stored value: its report opens while the program
already runs with every readable stored value in force, the tray icon has
its picture, and a log-off inside the report saves the other values
unchanged and the damaged one as the value in force."""

from blinkora import Screenshot, icon_colours, tray_windows, wait_for
from startup_report import SAVED, started  # noqa: F401 (a fixture)


def test_log_off_while_the_report_is_open(started, registry, shots):
    p, _ = started
    tray = wait_for(tray_windows, what="the notification area")[0]
    wait_for(lambda: len(icon_colours(Screenshot(), tray)) > 3, timeout=10,
             what="the icon's picture while the report is open")
    Screenshot(shots / "startup-report.png")
    p.end_session()
    registry.expect(SAVED)
