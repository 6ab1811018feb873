"""The .reg files that ship beside the exe turn each switch on and off when
imported, as a double-click in Explorer does."""

import os
import pathlib
import shutil

SWITCHES = pathlib.Path(__file__).resolve().parents[2] / "installer" / "switches"
# What each file's "on" writes, as `reg query` prints it.
ON = {"QuietFullScreen": "0x1", "QuietInCalls": "0x1", "RestWhenAway": "0x1",
      "TipShowsState": "0x1", "HideFromCapture": "0x1", "SuspendMinutes": "0x3c"}


def test_each_file_turns_its_switch_on_and_off(wine, registry):
    assert sorted(p.name for p in SWITCHES.glob("*.reg")) == sorted(
        f"{name}-{state}.reg" for name in ON for state in ("on", "off"))
    shutil.copytree(SWITCHES, pathlib.Path(os.environ["WINEPREFIX"]) / "drive_c" / "switches")
    for name in ON:
        wine.run("reg", "import", rf"C:\switches\{name}-on.reg")
    registry.expect({name: ("REG_DWORD", value) for name, value in ON.items()})
    for name in ON:
        wine.run("reg", "import", rf"C:\switches\{name}-off.reg")
    stored = registry.values()
    assert not set(ON) & set(stored), f"left on: {sorted(set(ON) & set(stored))}"
