"""With RestWhenAway on, a locked session is rest: no reminder shows while
it lasts, though an interval passes, and the next comes one interval after
the unlock. Wine never announces a lock: a helper posts the session's
messages to the window the program asked to hear them with. Nor does input
come by itself under Xvfb, and a user without input counts as away: the
user works in the helper's window all along."""

import time

import blinkora as b
import moment

INTERVAL = 60.0


def test_locked_session_is_rest(wine, exe, registry, session_exe):
    registry.add_all({b.SETTINGS_KEY: {"Interval": ("REG_DWORD", "1"),
                                       "RestWhenAway": ("REG_DWORD", "1")}})
    with b.Probe(wine, session_exe, ready="ready") as session, \
            moment.User(b.wait_for(lambda: b.visible_windows(title="^work$"),
                                   what="the work window")[0]), \
            b.Program(wine, exe, debug=moment.SESSION_DEBUG) as p:
        listener = moment.session_listener(p)
        hidden = moment.first_popup_over(p)
        session.say(f"lock {listener}")
        locked = session.wait_line("locked")
        assert locked < hidden + INTERVAL - 10, "locked too late to see a reminder fall due"
        # Well past the moment the reminder fell due.
        moment.never_shown_until(p, hidden + INTERVAL + 10,
                                 "a reminder showed while the session was locked")
        session.say(f"unlock {listener}")
        unlocked = session.wait_line("unlocked")
        b.wait_for(p.windows, timeout=INTERVAL + 30, what="the reminder after the unlock")
        assert time.monotonic() - unlocked > INTERVAL - 5, "the reminder came early"
        assert p.running()
