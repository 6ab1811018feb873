"""Helpers for the tests of the reminders' manners, which run probes
(blinkora.Probe) beside the program."""

import time


def first_popup_over(program):
    """The time the first pop-up hid: the interval counts from it."""
    program.wait_first_popup_over()
    return time.monotonic()


def never_shown_until(program, deadline, why):
    while time.monotonic() < deadline:
        assert not program.windows(), why
        time.sleep(0.2)
