"""With QuietInCalls on, a reminder that falls due while a program uses the
microphone waits, and shows within seconds of the call's end: the records
are written as Windows writes them, LastUsedTimeStop 0 while the program
holds the microphone and its stop time once it lets go. Records beside it
that Windows would not write so (a stop of another type, none at all) hold
nothing."""

import time

import blinkora as b
import moment

INTERVAL = 60.0
RECORDS = (r"HKCU\Software\Microsoft\Windows\CurrentVersion\CapabilityAccessManager"
           r"\ConsentStore\microphone\NonPackaged")
TALK = RECORDS + r"\C:#Program Files#Talk#talk.exe"
STARTED = "134100000000000000"  # a FILETIME
MALFORMED = {RECORDS + r"\C:#Tools#dword.exe": {"LastUsedTimeStop": ("REG_DWORD", "0")},
             RECORDS + r"\C:#Tools#text.exe": {"LastUsedTimeStop": ("REG_SZ", "0")},
             RECORDS + r"\C:#Tools#allowed.exe": {"Value": ("REG_SZ", "Allow")}}


def use_microphone(registry, stop):
    registry.add_all({TALK: {"LastUsedTimeStart": ("REG_QWORD", STARTED),
                             "LastUsedTimeStop": ("REG_QWORD", stop)}})


def test_reminder_during_a_call(wine, exe, registry):
    registry.add_all({b.SETTINGS_KEY: {"Interval": ("REG_DWORD", "1"),
                                       "QuietInCalls": ("REG_DWORD", "1")}, **MALFORMED})
    # Another program's finished call: records that are there before.
    use_microphone(registry, str(int(STARTED) + 1))
    with b.Program(wine, exe) as p:
        hidden = moment.first_popup_over(p)
        use_microphone(registry, "0")
        moment.never_shown_until(p, hidden + INTERVAL + 10, "the pop-up showed during the call")
        ended = time.monotonic()
        use_microphone(registry, str(int(STARTED) + 600000000))
        b.wait_for(p.windows, timeout=10, what="the held pop-up")
        assert time.monotonic() - ended < 8, "the held pop-up came late"
        assert p.running()
