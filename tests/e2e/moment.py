"""Helpers for the tests of the reminders' manners, which run probes
(blinkora.Probe) beside the program: the window the program hears the
session's lock with, and a user at work."""

import itertools
import re
import subprocess
import threading
import time

import blinkora as b


def first_popup_over(program):
    """The time the first pop-up hid: the interval counts from it."""
    program.wait_first_popup_over()
    return time.monotonic()


def never_shown_until(program, deadline, why):
    while time.monotonic() < deadline:
        assert not program.windows(), why
        time.sleep(0.2)


def held_until_closed(program, full, due, why):
    """The reminder due at `due` waits while the full-screen probe `full`
    runs, and shows within seconds of its leaving full screen."""
    # Well past the moment the reminder fell due.
    never_shown_until(program, due + 10, why)
    full.say("close")
    closed = full.wait_line("closed")
    b.wait_for(program.windows, timeout=10, what="the held pop-up")
    assert time.monotonic() - closed < 8, "the held pop-up came late"
    assert program.running()


# Wine records the program's request to hear the session's lock, and the
# window it names, but never sends the messages.
SESSION_DEBUG = "-all,fixme+wtsapi"
SESSION_REQUEST = re.compile(r":WTSRegisterSessionNotification Stub ([0-9A-Fa-f]+) ")


def session_listener(program):
    """The handle of the window the program asked to hear the session's lock
    with; the program runs with SESSION_DEBUG."""
    request = b.wait_for(lambda: next(filter(None, map(SESSION_REQUEST.search, program.notes)),
                                      None),
                         what=f"the request to hear the session (notes: {program.notes})")
    return request.group(1)


class User:
    """A user at work in a window: the pointer moves over it every few seconds,
    which Wine counts as input, until the end of `with User(window):`."""

    PACE = 3.0  # seconds between two moves

    def __init__(self, window):
        left, top, width, height = b.geometry(window)
        self.points = [(left + width // 3, top + height // 3),
                       (left + 2 * width // 3, top + 2 * height // 3)]
        self.done = threading.Event()
        self.thread = threading.Thread(target=self._work, daemon=True)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *_):
        self.done.set()
        self.thread.join()

    def _work(self):
        for x, y in itertools.cycle(self.points):
            subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
            if self.done.wait(self.PACE):
                return
