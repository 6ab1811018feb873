"""The first pop-up: visible, centred and on top at start, gone about 2 s
later; the process ends cleanly when Windows ends the session."""

import time

from blinkora import Program, Screenshot, geometry, wait_for


def test_first_popup_shows_then_hides_and_log_off_ends(wine, exe, screen, shots):
    with Program(wine, exe) as p:
        windows = wait_for(p.windows, what="the first pop-up")
        started = time.monotonic()
        assert len(windows) == 1, f"one visible window expected, got {windows}"
        left, top, width, height = geometry(windows[0])
        assert (width, height) == (260, 91), (width, height)
        assert (left, top) == screen.centred(width, height), (left, top)

        # Painting follows the mapping by a moment.
        wait_for(lambda: Screenshot().pixel(left + 5, top + 5) != (0, 0, 0), timeout=1.5,
                 what="the pop-up drawn on top")
        Screenshot(shots / "spine-first-popup.png")

        wait_for(lambda: not p.windows(), timeout=10, what="the pop-up to hide")
        shown_for = time.monotonic() - started
        assert 1.0 < shown_for < 8.0, f"shown for {shown_for:.1f} s"
        assert p.running()

        p.end_session()
