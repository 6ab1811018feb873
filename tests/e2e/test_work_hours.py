"""With working hours set, reminders come only in them: hours that leave out
the time now give the first pop-up, as always, and then none, though an
interval passes; hours that hold it give the next one an interval after
the first, as without them. Wine's local time is the machine's."""

import time

import blinkora as b
import moment

INTERVAL = 60.0


def minutes_from_now(minutes):
    """The time of day so many minutes from now, in minutes after midnight."""
    now = time.localtime()
    return (now.tm_hour * 60 + now.tm_min + minutes) % (24 * 60)


def hours(start, end):
    return {"Interval": ("REG_DWORD", "1"),
            "WorkHoursStart": ("REG_DWORD", str(minutes_from_now(start))),
            "WorkHoursEnd": ("REG_DWORD", str(minutes_from_now(end)))}


def test_hours_that_leave_out_now_give_no_reminder(wine, exe, registry):
    # They begin in two hours: far beyond the test's end.
    registry.add_all({b.SETTINGS_KEY: hours(120, 240)})
    with b.Program(wine, exe) as p:
        hidden = moment.first_popup_over(p)
        moment.never_shown_until(p, hidden + INTERVAL + 15,
                                 "a reminder came outside the working hours")
        assert p.running()


def test_hours_that_hold_now_give_the_reminder_on_time(wine, exe, registry):
    registry.add_all({b.SETTINGS_KEY: hours(-120, 120)})
    with b.Program(wine, exe) as p:
        hidden = moment.first_popup_over(p)
        moment.never_shown_until(p, hidden + INTERVAL - 5, "the reminder came early")
        b.wait_for(p.windows, timeout=30, what="the reminder an interval after the first")
        assert p.running()
