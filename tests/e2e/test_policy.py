"""A switch set only by Group Policy takes effect: QuietFullScreen in the
machine's policy key, and nowhere else, holds a reminder that falls due while
another program fills the screen until that program leaves full screen.
HideFromCapture, set by the user's policy beside it, leaves the pop-up
showing on the screen (Wine keeps nothing out of its captures)."""

import blinkora as b
import moment

INTERVAL = 60.0
MACHINE_POLICY = r"HKLM\Software\Policies\Quillmere\Blinkora"
USER_POLICY = r"HKCU\Software\Policies\Quillmere\Blinkora"


def test_a_switch_set_only_by_policy_takes_effect(wine, exe, registry, fullscreen_exe):
    registry.add_all({b.SETTINGS_KEY: {"Interval": ("REG_DWORD", "1")},
                      MACHINE_POLICY: {"QuietFullScreen": ("REG_DWORD", "1")},
                      USER_POLICY: {"HideFromCapture": ("REG_DWORD", "1")}})
    assert registry.query("QuietFullScreen") is None
    with b.Program(wine, exe) as p:
        hidden = moment.first_popup_over(p)
        with b.Probe(wine, fullscreen_exe, ready="full") as full:
            moment.held_until_closed(p, full, hidden + INTERVAL,
                                     "the policy's switch did not hold the pop-up")
