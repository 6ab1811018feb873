"""A start with one damaged stored value: the tray's Settings inside its
report shows the stored values, its Cancel and OK work there, and what OK
applied is saved at the end."""

from blinkora import Screenshot, geometry, move_mouse, type_text, wait_for
from startup_report import (BG, FG, SAVED, close_report, open_settings_once_allowed,  # noqa: F401
                            report_boxes, started)


def test_settings_while_the_report_is_open(started, registry, shots):
    p, report = started
    dialog = open_settings_once_allowed(p)
    left, top, _, _ = geometry(dialog)
    wait_for(lambda: Screenshot().pixel(left + 12, top + 52) == BG, timeout=10,
             what="the stored window colour in the dialog")
    shot = Screenshot(shots / "startup-report-settings.png")
    text = sum(shot.pixel(left + px, top + py) == FG
               for px in range(12, 94) for py in range(50, 70))
    assert text > 10, f"only {text} pixels of the panel in the stored text colour"
    assert report_boxes() == [report], "the report stays open under the dialog"
    p.close_settings(dialog)

    dialog = open_settings_once_allowed(p)
    left, top, _, _ = geometry(dialog)
    move_mouse(left + 84, top + 180)
    type_text("Look away")  # replaces the selected text
    p.close_settings(dialog, "alt+o")

    close_report(report)
    assert not report_boxes()
    assert p.running()
    p.end_session()
    registry.expect({**SAVED, "Text": ("REG_SZ", "Look away")})
