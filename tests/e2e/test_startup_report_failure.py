"""An error deep inside nested modal loops: with the start-up report open
(the system's message box loop), the tray menu's Settings opens the dialog,
and its OK with start with Windows ticked fails, as the machine-wide Run key
cannot be written. The failure is reported over the dialog, which stays
open; the program carries on: the dialog cancels with its preview, the
start-up report closes, and at log-off the settings are saved with
AutoStart still off. The 32-bit build unwinds with tables that cannot pass
a system frame: an error that got past the window procedure's barrier to
one would end the process there."""

from blinkora import RUN_KEY, Screenshot, toggle_start_with_windows, wait_for
from startup_report import (SAVED, close_report, open_settings_once_allowed, refuse_run_key,
                            report_boxes, settings_dialogs, started)  # noqa: F401 (a fixture)


def test_error_in_the_dialog_inside_the_report(started, wine, registry, read_only_key_exe, shots):
    p, report = started
    refuse_run_key(wine, read_only_key_exe)

    dialog = open_settings_once_allowed(p)
    toggle_start_with_windows(dialog)

    failure = wait_for(lambda: [w for w in report_boxes() if w != report],
                       what="the failure's report")
    assert len(failure) == 1, failure
    Screenshot(shots / "nested-failure-report.png")
    close_report(failure[0])
    assert report_boxes() == [report], "the start-up report stays open"
    assert settings_dialogs() == [dialog], "the dialog stays open after its failed OK"

    p.close_settings(dialog)
    close_report(report)
    assert p.running()
    p.end_session()
    registry.expect(SAVED)
    assert registry.query("Blinkora", RUN_KEY) is None
