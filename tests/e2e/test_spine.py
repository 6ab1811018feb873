"""The first pop-up: visible, centred and on top at start, gone about 2 s
later; the process ends cleanly when Windows ends the session."""

import os
import time

import blinkora as b


def test(exe):
    program = b.Program(exe)
    try:
        windows = b.wait_for(b.visible_windows, what="the first pop-up")
        started = time.monotonic()
        assert len(windows) == 1, f"one visible window expected, got {windows}"
        left, top, width, height = b.geometry(windows[0])
        assert (width, height) == (260, 91), (width, height)
        assert (left, top) == ((1024 - width) // 2, (768 - height) // 2), (left, top)

        # Painting follows the mapping by a moment.
        b.wait_for(lambda: b.Screenshot().pixel(left + 5, top + 5) != (0, 0, 0), timeout=1.5,
                   what="the pop-up drawn on top")
        b.Screenshot(os.path.join(b.output_dir(), "spine-first-popup.png"))

        b.wait_for(lambda: not b.visible_windows(), timeout=10, what="the pop-up to hide")
        shown_for = time.monotonic() - started
        assert 1.0 < shown_for < 8.0, f"shown for {shown_for:.1f} s"
        assert program.running()

        program.end_session()
        assert program.process.returncode == 0, program.process.returncode
    finally:
        program.kill()


if __name__ == "__main__":
    b.main(test)
