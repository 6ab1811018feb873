"""The settings key under Wine: seeded values are shown by the running program
(in a preview) and come back unchanged at exit, an unknown value untouched;
a bad "Interval" is reported once and written back as the default at exit,
the other values kept."""

import subprocess
import time

from blinkora import Program, Screenshot, geometry, visible_windows, wait_for

TEXT_COLOUR = (0, 160, 0)     # stored 0x0000A000
WINDOW_COLOUR = (16, 32, 64)  # stored 0x00402010

SEEDED = {
    "Text": ("REG_SZ", "Rest your eyes"),
    "ShowTime": ("REG_DWORD", "0x1e"),
    "AutoStart": ("REG_DWORD", "0x0"),
    "FGColour": ("REG_DWORD", "0xa000"),
    "BGColour": ("REG_DWORD", "0x402010"),
    "Extra": ("REG_SZ", "keep me"),
}


def report_boxes():
    """The visible windows captioned with the program's title: error reports."""
    return visible_windows(title=r"^Blinkora$")


def test_seeded_values_are_shown_and_kept(wine, exe, registry, shots):
    registry.seed({**SEEDED, "Interval": ("REG_DWORD", "5")})
    with Program(wine, exe) as p:
        # Shown in a preview, which lasts the seeded show time from its
        # show, as the first pop-up under a slow start may not.
        p.wait_first_popup_over()
        p.start_again()
        windows = wait_for(p.windows, what="the preview")
        left, top, width, height = geometry(windows[0])
        # The stored text is wider than the default, so the window is too.
        assert width > 300, f"width {width}: the stored text is not shown"

        wait_for(lambda: Screenshot().pixel(left + 6, top + 86) == WINDOW_COLOUR,
                 timeout=1.5, what="the stored window colour")
        shot = Screenshot(shots / "store-seeded-popup.png")
        assert shot.pixel(left + 6, top + 30) == WINDOW_COLOUR, "label ground"
        text = sum(shot.pixel(x, y) == TEXT_COLOUR
                   for x in range(left, left + width) for y in range(top + 28, top + 83))
        assert text > 200, f"only {text} pixels in the stored text colour"
        assert report_boxes() == [], "no error expected"

        p.end_session()
    registry.expect({**SEEDED, "Interval": ("REG_DWORD", "0x5")})


def test_bad_interval_is_reported_once_and_replaced(wine, exe, registry, shots):
    registry.seed({**SEEDED, "Interval": ("REG_SZ", "abc")})
    with Program(wine, exe) as p:
        boxes = wait_for(report_boxes, what="the error report")
        assert len(boxes) == 1, boxes
        Screenshot(shots / "store-bad-interval-report.png")
        # Left open past the first tick: the pop-up that follows is a show
        # like any other.
        time.sleep(2.5)
        subprocess.run(["xdotool", "key", "--window", str(boxes[0]), "Return"], check=True)
        wait_for(lambda: not report_boxes(), what="the report to close")

        # The pop-up follows, with the values after the bad one loaded.
        windows = wait_for(p.windows, what="the pop-up")
        left, top, width, height = geometry(windows[0])
        wait_for(lambda: Screenshot().pixel(left + 6, top + 86) == WINDOW_COLOUR,
                 timeout=1.5, what="the stored window colour after the report")
        time.sleep(2)
        assert report_boxes() == [], "the report came again"

        p.end_session()
    registry.expect({**SEEDED, "Interval": ("REG_DWORD", "0x3")})
