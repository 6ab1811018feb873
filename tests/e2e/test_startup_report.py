"""A start with one damaged stored value. Its report opens while the program
already runs, with every readable stored value in force: a log-off inside
the report saves the other values unchanged and the damaged one as the value
in force; the tray's Settings inside the report shows the stored values, and
its Cancel and OK work there."""

import subprocess

import pytest

from blinkora import (SETTINGS_TITLE, Program, Screenshot, geometry, icon_colours, key,
                      move_mouse, tray_windows, type_text, visible_windows, wait_for)

BG = (0xBA, 0xDC, 0xFE)  # stored 0x00FEDCBA
FG = (0x56, 0x34, 0x12)  # stored 0x00123456

STORED = {
    "Text": ("REG_SZ", "Rest your eyes"),
    "Interval": ("REG_DWORD", "0x7"),
    "ShowTime": ("REG_SZ", "abc"),  # damaged: a number is stored as text
    "FGColour": ("REG_DWORD", "0x123456"),
    "BGColour": ("REG_DWORD", "0xfedcba"),
}
# Saved at the end: the stored values, and for the damaged ShowTime the
# default in force.
SAVED = {**STORED, "ShowTime": ("REG_DWORD", "0x14"), "AutoStart": ("REG_DWORD", "0x0")}


def report_boxes():
    """The program's visible windows captioned with its title: error reports."""
    return visible_windows(title=r"^Blinkora$")


def settings_dialogs():
    return visible_windows(title=SETTINGS_TITLE)


@pytest.fixture
def started(wine, exe, registry):
    """The program, started with the damaged value, and its open report."""
    registry.seed(STORED)
    with Program(wine, exe) as p:
        report = wait_for(report_boxes, what="the report")
        assert len(report) == 1, report
        yield p, report[0]


def popups(p):
    """The visible pop-up, apart from the report and the dialog."""
    others = set(report_boxes()) | set(settings_dialogs())
    return [w for w in p.windows() if w not in others]


def open_settings_once_allowed(p):
    """Settings is ignored until the first pop-up's time is over, which the
    report hides from view: the user asks again until the dialog comes."""
    def attempt():
        p.open_menu()
        key("s")
        try:
            return wait_for(settings_dialogs, timeout=3, what="the dialog")[0]
        except AssertionError:
            return None
    return wait_for(attempt, timeout=60, step=0, what="the settings dialog")


def close_settings(p, dialog, keys):
    left, top, _, _ = geometry(dialog)
    # With no window manager the keys go to the window under the pointer.
    move_mouse(left + 84, top + 180)
    key(keys)
    wait_for(lambda: not settings_dialogs(), timeout=20, what="the dialog to close")
    wait_for(lambda: popups(p), timeout=20, what="the preview")
    wait_for(lambda: not popups(p), timeout=20, what="the preview to hide")


def test_log_off_while_the_report_is_open(started, registry, shots):
    p, _ = started
    tray = wait_for(tray_windows, what="the notification area")[0]
    wait_for(lambda: len(icon_colours(Screenshot(), tray)) > 3, timeout=10,
             what="the icon's picture while the report is open")
    Screenshot(shots / "startup-report.png")
    p.end_session()
    registry.expect(SAVED)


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
    close_settings(p, dialog, "Escape")

    dialog = open_settings_once_allowed(p)
    left, top, _, _ = geometry(dialog)
    move_mouse(left + 84, top + 180)
    type_text("Look away")  # replaces the selected text
    close_settings(p, dialog, "alt+o")

    # A click on the report makes it the active window again, then Return
    # presses its OK.
    left, top, _, _ = geometry(report)
    move_mouse(left + 8, top + 8)
    subprocess.run(["xdotool", "click", "1"], check=True)
    key("Return")
    wait_for(lambda: not report_boxes(), what="the report to close")
    assert p.running()
    p.end_session()
    registry.expect({**SAVED, "Text": ("REG_SZ", "Look away")})
