"""Helpers for the tests of the reminders' manners: probes that run beside
the program and report what they see line by line."""

import subprocess
import threading
import time

import blinkora as b


class Probe:
    """A helper program under Wine whose output lines are collected; ended
    on every way out of `with Probe(wine, exe) as probe:`."""

    def __init__(self, wine, exe, *args, ready=None):
        self.lines = []
        self.process = subprocess.Popen([wine.loader, exe, *args], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                        text=True)
        threading.Thread(target=self._read, daemon=True).start()
        self.ready = ready

    def __enter__(self):
        if self.ready:
            self.wait_line(self.ready)
        return self

    def __exit__(self, *_):
        self.process.kill()
        self.process.wait()

    def _read(self):
        for line in self.process.stdout:
            self.lines.append((time.monotonic(), line.rstrip("\n")))

    def wait_line(self, text, timeout=30):
        return b.wait_for(lambda: next((t for t, line in self.lines if line == text), None),
                          timeout=timeout, what=f"'{text}' from the probe")

    def say(self, text):
        self.process.stdin.write(text + "\n")
        self.process.stdin.flush()


def first_popup_over(program):
    """The time the first pop-up hid: the interval counts from it."""
    program.wait_first_popup_over()
    return time.monotonic()


def never_shown_until(program, deadline, why):
    while time.monotonic() < deadline:
        assert not program.windows(), why
        time.sleep(0.2)
