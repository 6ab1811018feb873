"""A start with one damaged stored value. Its report opens while the program
already runs, with every readable stored value in force: a log-off inside
the report saves the other values unchanged and the damaged one as the value
in force; the tray's Settings inside the report shows the stored values, and
its Cancel and OK work there."""

import os
import subprocess

import blinkora as b

BG = (0xBA, 0xDC, 0xFE)  # stored 0x00FEDCBA
FG = (0x56, 0x34, 0x12)  # stored 0x00123456

# Saved at the end: the stored values, and for the damaged ShowTime the
# default in force.
SAVED = {
    "Text": ("REG_SZ", "Rest your eyes"),
    "Interval": ("REG_DWORD", "0x7"),
    "ShowTime": ("REG_DWORD", "0x14"),
    "AutoStart": ("REG_DWORD", "0x0"),
    "FGColour": ("REG_DWORD", "0x123456"),
    "BGColour": ("REG_DWORD", "0xfedcba"),
}


def start_with_damaged_value(exe):
    b.wine("reg", "delete", b.SETTINGS_KEY, "/f", check=False)
    b.reg_add("Text", "REG_SZ", "Rest your eyes")
    b.reg_add("Interval", "REG_DWORD", "7")
    b.reg_add("ShowTime", "REG_SZ", "abc")  # damaged: a number is stored as text
    b.reg_add("FGColour", "REG_DWORD", "0x00123456")
    b.reg_add("BGColour", "REG_DWORD", "0x00FEDCBA")
    program = b.Program(exe)
    report = b.wait_for(report_boxes, what="the report")
    assert len(report) == 1, report
    return program, report[0]


def report_boxes():
    """The program's visible windows captioned with its title: error reports."""
    return b.visible_windows_named(r"^Blinkora$")


def popups():
    """The visible pop-up, apart from the report and the dialog."""
    others = set(report_boxes()) | set(b.settings_dialogs())
    return [w for w in b.visible_windows() if w not in others]


def open_settings_once_allowed(x, y):
    """Settings is ignored until the first pop-up's time is over, which the
    report hides from view: the user asks again until the dialog comes."""
    def attempt():
        b.open_menu(x, y)
        b.key("s")
        try:
            return b.wait_for(b.settings_dialogs, timeout=3, what="the dialog")[0]
        except AssertionError:
            return None
    return b.wait_for(attempt, timeout=60, step=0, what="the settings dialog")


def close_settings(dialog, key):
    left, top, _, _ = b.geometry(dialog)
    # With no window manager the keys go to the window under the pointer.
    b.move_mouse(left + 84, top + 180)
    b.key(key)
    b.wait_for(lambda: not b.settings_dialogs(), timeout=20, what="the dialog to close")
    b.wait_for(popups, timeout=20, what="the preview")
    b.wait_for(lambda: not popups(), timeout=20, what="the preview to hide")


def test_log_off_while_the_report_is_open(exe):
    program, _ = start_with_damaged_value(exe)
    try:
        tray = b.wait_for(b.tray_windows, what="the notification area")[0]
        b.wait_for(lambda: len(b.icon_colours(b.Screenshot(), tray)) > 3, timeout=10,
                   what="the icon's picture while the report is open")
        b.Screenshot(os.path.join(b.output_dir(), "startup-report.png"))
        program.end_session()
        assert program.process.returncode == 0, program.process.returncode
        b.expect_values(SAVED)
    finally:
        program.kill()


def test_settings_while_the_report_is_open(exe):
    program, report = start_with_damaged_value(exe)
    try:
        x, y = b.tray_icon_point()
        dialog = open_settings_once_allowed(x, y)
        left, top, _, _ = b.geometry(dialog)
        b.wait_for(lambda: b.Screenshot().pixel(left + 12, top + 52) == BG, timeout=10,
                   what="the stored window colour in the dialog")
        shot = b.Screenshot(os.path.join(b.output_dir(), "startup-report-settings.png"))
        text = sum(shot.pixel(left + px, top + py) == FG
                   for px in range(12, 94) for py in range(50, 70))
        assert text > 10, f"only {text} pixels of the panel in the stored text colour"
        assert report_boxes() == [report], "the report stays open under the dialog"
        close_settings(dialog, "Escape")

        dialog = open_settings_once_allowed(x, y)
        left, top, _, _ = b.geometry(dialog)
        b.move_mouse(left + 84, top + 180)
        b.type_text("Look away")  # replaces the selected text
        close_settings(dialog, "alt+o")

        # A click on the report makes it the active window again, then Return
        # presses its OK.
        left, top, _, _ = b.geometry(report)
        b.move_mouse(left + 8, top + 8)
        subprocess.run(["xdotool", "click", "1"], check=True)
        b.key("Return")
        b.wait_for(lambda: not report_boxes(), what="the report to close")
        assert program.running()
        program.end_session()
        assert program.process.returncode == 0, program.process.returncode
        b.expect_values({**SAVED, "Text": ("REG_SZ", "Look away")})
    finally:
        program.kill()


def test(exe):
    test_log_off_while_the_report_is_open(exe)
    test_settings_while_the_report_is_open(exe)


if __name__ == "__main__":
    b.main(test)
