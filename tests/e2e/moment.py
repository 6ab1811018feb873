"""Helpers for the tests of the reminders' manners: probes that run beside
the program and report what they see line by line."""

import os
import subprocess
import threading
import time

import blinkora as b


class Probe:
    """A helper program under Wine whose output lines are collected."""

    def __init__(self, variable, *args, ready=None):
        self.lines = []
        self.process = subprocess.Popen([b.WINE, os.environ[variable], *args],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True)
        threading.Thread(target=self._read, daemon=True).start()
        if ready:
            self.wait_line(ready)

    def _read(self):
        for line in self.process.stdout:
            self.lines.append((time.monotonic(), line.rstrip("\n")))

    def wait_line(self, text, timeout=30):
        return b.wait_for(lambda: next((t for t, line in self.lines if line == text), None),
                          timeout=timeout, what=f"'{text}' from the probe")

    def say(self, text):
        self.process.stdin.write(text + "\n")
        self.process.stdin.flush()

    def stop(self):
        self.process.kill()
        self.process.wait()


def popup_shown():
    return bool(b.visible_windows(r"^Blinkora\.exe$"))


def first_popup_over():
    """The time the first pop-up hid: the one-minute interval counts from it."""
    b.wait_for(popup_shown, what="the first pop-up")
    b.wait_for(lambda: not popup_shown(), timeout=15, what="the first pop-up to hide")
    return time.monotonic()


def never_shown_until(deadline, why):
    while time.monotonic() < deadline:
        assert not popup_shown(), why
        time.sleep(0.2)

