"""Helpers for the tests of a start with one damaged stored value. Its report opens while the program
already runs, with every readable stored value in force: a log-off inside
the report saves the other values unchanged and the damaged one as the value
in force; the tray's Settings inside the report shows the stored values, and
its Cancel and OK work there."""

import pytest

from blinkora import (RUN_KEY, SETTINGS_TITLE, Program, click, geometry, key,
                      toggle_start_with_windows, visible_windows, wait_drawn, wait_for)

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


def refuse_run_key(wine, read_only_key_exe):
    """Leaves the user only reading the machine-wide Run key. Done while the
    program runs, so that the prefix's server, which keeps the key's new
    security, runs too."""
    wine.run(read_only_key_exe, "HKLM", RUN_KEY.split("\\", 1)[1])


def toggle_to_one_report(dialog):
    """Turns "Start when Windows starts" over and presses OK, which the
    refused key fails: the one report that comes."""
    toggle_start_with_windows(dialog)
    failure = wait_for(report_boxes, what="the failure's report")
    assert len(failure) == 1, failure
    return failure[0]


def settings_dialogs():
    return visible_windows(title=SETTINGS_TITLE)


@pytest.fixture
def started(wine, exe, registry):
    """The program, started with the damaged value, and its open report,
    drawn. The report opens under the pointer, and until the program has
    taken in that news the system places the pointer there: a menu opened
    before would open there too instead of at the icon."""
    registry.seed(STORED)
    with Program(wine, exe) as p:
        report = wait_for(report_boxes, what="the report")
        assert len(report) == 1, report
        wait_drawn(report[0])
        yield p, report[0]


def open_settings_once_allowed(p):
    """Settings is ignored until the first pop-up's time is over, which the
    report hides from view: the user asks again until the dialog comes.
    Returns the dialog once drawn."""
    def attempt():
        p.open_menu()
        key("s")
        try:
            return wait_for(settings_dialogs, timeout=3, what="the dialog")[0]
        except AssertionError:
            return None
    dialog = wait_for(attempt, timeout=60, step=0, what="the settings dialog")
    wait_drawn(dialog)
    return dialog


def close_report(report):
    """Clicks the report's OK button, centred at its bottom. A click to make
    the report active and then Return would race: the key goes to the window
    that has the focus when the key comes, which on a loaded machine can be
    before the program has seen the click."""
    left, top, width, height = geometry(report)
    click(left + width // 2, top + height - 21, 1)
    wait_for(lambda: report not in report_boxes(), what="the report to close")
