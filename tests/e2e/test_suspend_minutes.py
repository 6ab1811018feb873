"""With SuspendMinutes at 1, Suspend ends by itself a minute after it was
chosen, as if chosen again: the next reminder comes a whole interval after
that, and not before."""

import time

import blinkora as b
import moment

INTERVAL = 60.0
SUSPENSION = 60.0


def test_a_timed_suspension_ends_by_itself(wine, exe, registry):
    registry.add_all({b.SETTINGS_KEY: {"Interval": ("REG_DWORD", "1"),
                                       "SuspendMinutes": ("REG_DWORD", "1")}})
    with b.Program(wine, exe) as p:
        p.wait_first_popup_over()
        p.open_menu()
        b.key("u")
        suspended = time.monotonic()
        b.wait_for(lambda: not p.windows(), timeout=10, what="the menu to close")
        moment.never_shown_until(p, suspended + SUSPENSION + INTERVAL - 5,
                                 "a reminder came during the suspension or too soon after")
        b.wait_for(p.windows, timeout=40, what="the reminder an interval after the suspension")
        assert p.running()
