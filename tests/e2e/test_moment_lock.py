"""With RestWhenAway on, a locked session is rest: no reminder while it is
locked, and the next one comes one interval after the unlock."""

import time

import blinkora as b
import moment

INTERVAL = 60.0


def test_locked_session_rests(exe):
    b.reg_add("Interval", "REG_DWORD", "1")
    b.reg_add("RestWhenAway", "REG_DWORD", "1")
    program = b.Program(exe)
    try:
        hidden = moment.first_popup_over()
        moment.session("lock")
        # The reminder falls due while locked.
        moment.never_shown_until(hidden + INTERVAL + 15, "a pop-up showed while locked")
        moment.user_input()  # the user types the password
        moment.session("unlock")
        unlocked = time.monotonic()
        # Had the lock been ignored, the next reminder would come 40 s from now.
        moment.never_shown_until(unlocked + INTERVAL - 8, "the pop-up came before a whole interval")
        b.wait_for(moment.popup_shown, timeout=25, what="the pop-up one interval after the unlock")
        assert program.running()
    finally:
        program.kill()


if __name__ == "__main__":
    b.main(test_locked_session_rests)
