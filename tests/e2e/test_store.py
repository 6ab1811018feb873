"""The settings key under Wine: seeded values are shown by the running program
and come back unchanged at exit, an unknown value untouched; a bad "Interval"
is reported once and written back as the default at exit, the other values
kept."""

import os
import subprocess
import time

import blinkora as b

TEXT_COLOUR = (0, 160, 0)     # stored 0x0000A000
WINDOW_COLOUR = (16, 32, 64)  # stored 0x00402010


def seed_settings():
    b.wine("reg", "delete", b.SETTINGS_KEY, "/f", check=False)
    b.reg_add("Text", "REG_SZ", "Rest your eyes")
    b.reg_add("ShowTime", "REG_DWORD", "30")
    b.reg_add("AutoStart", "REG_DWORD", "0")
    b.reg_add("FGColour", "REG_DWORD", "0x0000A000")
    b.reg_add("BGColour", "REG_DWORD", "0x00402010")
    b.reg_add("Extra", "REG_SZ", "keep me")


SEEDED = {
    "Text": ("REG_SZ", "Rest your eyes"),
    "ShowTime": ("REG_DWORD", "0x1e"),
    "AutoStart": ("REG_DWORD", "0x0"),
    "FGColour": ("REG_DWORD", "0xa000"),
    "BGColour": ("REG_DWORD", "0x402010"),
    "Extra": ("REG_SZ", "keep me"),
}


def report_boxes():
    """The program's visible windows captioned with its title: error reports."""
    return b.visible_windows_named(r"^Blinkora$")


def test_seeded_values_are_shown_and_kept(exe):
    seed_settings()
    b.reg_add("Interval", "REG_DWORD", "5")
    program = b.Program(exe)
    try:
        windows = b.wait_for(b.visible_windows, what="the first pop-up")
        left, top, width, height = b.geometry(windows[0])
        # The stored text is wider than the default, so the window is too.
        assert width > 300, f"width {width}: the stored text is not shown"

        b.wait_for(lambda: b.Screenshot().pixel(left + 6, top + 86) == WINDOW_COLOUR,
                   timeout=1.5, what="the stored window colour")
        shot = b.Screenshot(os.path.join(b.output_dir(), "store-seeded-popup.png"))
        assert shot.pixel(left + 6, top + 30) == WINDOW_COLOUR, "label ground"
        text = sum(shot.pixel(x, y) == TEXT_COLOUR
                   for x in range(left, left + width) for y in range(top + 28, top + 83))
        assert text > 200, f"only {text} pixels in the stored text colour"
        assert report_boxes() == [], "no error expected"

        program.end_session()
        b.expect_values({**SEEDED, "Interval": ("REG_DWORD", "0x5")})
    finally:
        program.kill()


def test_bad_interval_is_reported_once_and_replaced(exe):
    seed_settings()
    b.reg_add("Interval", "REG_SZ", "abc")
    program = b.Program(exe)
    try:
        boxes = b.wait_for(report_boxes, what="the error report")
        assert len(boxes) == 1, boxes
        b.Screenshot(os.path.join(b.output_dir(), "store-bad-interval-report.png"))
        # Left open past the first tick: the pop-up that follows is a show
        # like any other.
        time.sleep(2.5)
        subprocess.run(["xdotool", "key", "--window", str(boxes[0]), "Return"], check=True)
        b.wait_for(lambda: not report_boxes(), what="the report to close")

        # The pop-up follows, with the values after the bad one loaded.
        windows = b.wait_for(b.visible_windows, what="the pop-up")
        left, top, width, height = b.geometry(windows[0])
        b.wait_for(lambda: b.Screenshot().pixel(left + 6, top + 86) == WINDOW_COLOUR,
                   timeout=1.5, what="the stored window colour after the report")
        time.sleep(2)
        assert report_boxes() == [], "the report came again"

        program.end_session()
        b.expect_values({**SEEDED, "Interval": ("REG_DWORD", "0x3")})
    finally:
        program.kill()


def test(exe):
    test_seeded_values_are_shown_and_kept(exe)
    test_bad_interval_is_reported_once_and_replaced(exe)


if __name__ == "__main__":
    b.main(test)
