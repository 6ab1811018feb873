"""Waiting for a condition, never for a fixed time."""

import time


def wait_for(predicate, timeout=90.0, step=0.05, what="condition"):
    # Generous by default: a fresh prefix starts its services, its desktop and
    # its notification area along with the program, which on a loaded machine
    # has been seen to take over 20 s; a wait that succeeds costs no more.
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    raise AssertionError(f"timed out waiting for {what}")
