"""With two monitors, the reminder goes where PopupMonitor says: without it
on the primary as always; with 1 on the monitor of the window in front;
with 2 one on each. Run with two Xvfb screens under Xinerama, which Xvfb
puts both at the origin: the second, larger one holds the first, and a
window right of or below the first lies on the second only."""

import pytest

import blinkora as b

# As tests/CMakeLists.txt has Xvfb lay them out (BLINKORA_SCREENS).
PRIMARY = (0, 0, 1024, 768)
SECOND = (0, 0, 1600, 1000)
# The user's work, on the second monitor only.
WORK = (1100, 800)


def centred(monitor, width, height):
    left, top, monitor_width, monitor_height = monitor
    return (left + (monitor_width - width) // 2, top + (monitor_height - height) // 2)


@pytest.mark.parametrize("value, monitors", [(None, [PRIMARY]), ("1", [SECOND]),
                                             ("2", [PRIMARY, SECOND])],
                         ids=["unset", "where-the-user-works", "every-monitor"])
def test_the_popup_goes_where_the_switch_says(wine, exe, registry, fullscreen_exe, shots, value,
                                              monitors):
    if value:
        registry.add("PopupMonitor", "REG_DWORD", value)
    with b.Probe(wine, fullscreen_exe, "at", *map(str, WORK), ready="in front") as work:
        reported = sorted(tuple(map(int, line.split()[1:])) for _, line in work.lines
                          if line.startswith("monitor "))
        assert reported == sorted([PRIMARY, SECOND]), f"Wine's monitors: {reported}"
        with b.Program(wine, exe) as p:
            shown = b.wait_for(lambda: len(p.windows()) == len(monitors) and p.windows(),
                               what=f"{len(monitors)} pop-ups")
            b.Screenshot(shots / f"two-monitors-{value or 'unset'}.png")
            places = sorted(b.geometry(window) for window in shown)
            wanted = sorted((*centred(monitor, width, height), width, height)
                            for monitor, (_, _, width, height) in zip(monitors, places))
            assert places == wanted, f"pop-ups at {places}, not centred on {monitors}"
            b.wait_for(lambda: not p.windows(), timeout=20, what="every pop-up to hide")
