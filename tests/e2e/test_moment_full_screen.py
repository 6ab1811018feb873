"""With QuietFullScreen on, a reminder that falls due while another program
fills the screen waits, and shows within seconds of that program leaving
full screen; with the switch off it shows over that program as always."""

import time

import blinkora as b
import moment

INTERVAL = 60.0


def run_with_full_screen(exe, quiet):
    b.reg_add("Interval", "REG_DWORD", "1")
    b.reg_add("QuietFullScreen", "REG_DWORD", "1" if quiet else "0")
    program = b.Program(exe)
    full = None
    try:
        hidden = moment.first_popup_over()
        full = moment.Probe("BLINKORA_FULLSCREEN", ready="full")
        if not quiet:
            b.wait_for(moment.popup_shown, timeout=INTERVAL + 30,
                       what="the pop-up over the full-screen window")
            assert time.monotonic() - hidden > INTERVAL - 5, "the pop-up came early"
            return
        # Well past the moment the reminder fell due.
        moment.never_shown_until(hidden + INTERVAL + 10,
                                 "the pop-up showed over the full-screen window")
        full.say("close")
        closed = full.wait_line("closed")
        b.wait_for(moment.popup_shown, timeout=10, what="the held pop-up")
        assert time.monotonic() - closed < 8, "the held pop-up came late"
        assert program.running()
    finally:
        if full:
            full.stop()
        program.kill()


def test_held_while_full_screen(exe):
    run_with_full_screen(exe, quiet=True)


def test_shown_over_full_screen_when_off(exe):
    run_with_full_screen(exe, quiet=False)


if __name__ == "__main__":
    b.main(test_held_while_full_screen, test_shown_over_full_screen_when_off)
