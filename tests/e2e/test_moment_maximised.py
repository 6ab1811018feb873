"""With QuietFullScreen on, a maximised window is not full screen, though its
frame covers the whole screen where no task bar shows (as under Xvfb): the
reminder shows on time while the user works in it."""

import time

import blinkora as b
import moment

INTERVAL = 60.0


def test_reminder_over_a_maximised_window(wine, exe, registry, fullscreen_exe):
    registry.add_all({
        b.SETTINGS_KEY: {"Interval": ("REG_DWORD", "1"), "QuietFullScreen": ("REG_DWORD", "1")},
        # Wine places its windows itself, as Windows does: without a window
        # manager, X would otherwise put the maximised window back where it was.
        r"HKCU\Software\Wine\X11 Driver": {"Managed": ("REG_SZ", "N")},
    })
    with b.Program(wine, exe) as p:
        hidden = moment.first_popup_over(p)
        with b.Probe(wine, fullscreen_exe, "maximised",
                     ready="maximised over the whole screen") as work:
            in_front = work.wait_line("maximised over the whole screen")
            assert in_front < hidden + INTERVAL - 10, \
                "maximised too late to see a reminder fall due"
            b.wait_for(p.windows, timeout=INTERVAL + 30,
                       what="the reminder over the maximised window")
            assert time.monotonic() - hidden > INTERVAL - 5, "the reminder came early"
            assert p.running()
