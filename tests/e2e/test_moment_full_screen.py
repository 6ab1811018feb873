"""With QuietFullScreen on, a reminder that falls due while another program
fills the screen waits, and shows within seconds of that program leaving
full screen; with the switch off it shows over that program as always."""

import time

import pytest

import blinkora as b
import moment

INTERVAL = 60.0


@pytest.mark.parametrize("quiet", [True, False], ids=["held", "shown-when-off"])
def test_reminder_during_full_screen(wine, exe, registry, fullscreen_exe, quiet):
    registry.add_all({b.SETTINGS_KEY: {"Interval": ("REG_DWORD", "1"),
                                       "QuietFullScreen": ("REG_DWORD", "1" if quiet else "0")}})
    with b.Program(wine, exe) as p:
        hidden = moment.first_popup_over(p)
        with b.Probe(wine, fullscreen_exe, ready="full") as full:
            if not quiet:
                b.wait_for(p.windows, timeout=INTERVAL + 30,
                           what="the pop-up over the full-screen window")
                assert time.monotonic() - hidden > INTERVAL - 5, "the pop-up came early"
                return
            moment.held_until_closed(p, full, hidden + INTERVAL,
                                     "the pop-up showed over the full-screen window")
