"""The .reg files that ship beside the exe, made by the build from the table
of switches, turn each switch on (to its default) and off when imported, as
a double-click in Explorer does."""

import os
import pathlib
import shutil
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "store"))
import switch_table  # noqa: E402


def test_each_file_turns_its_switch_on_and_off(wine, registry, nsi):
    switches = pathlib.Path(nsi).parent / "switches"
    # What each file's "on" writes, as `reg query` prints it.
    on = {s.name: s.on_in_reg for s in switch_table.load()}
    assert sorted(p.name for p in switches.glob("*.reg")) == sorted(
        f"{name}-{state}.reg" for name in on for state in ("on", "off"))
    shutil.copytree(switches, pathlib.Path(os.environ["WINEPREFIX"]) / "drive_c" / "switches")
    for name in on:
        wine.run("reg", "import", rf"C:\switches\{name}-on.reg")
    registry.expect(on)
    for name in on:
        wine.run("reg", "import", rf"C:\switches\{name}-off.reg")
    stored = registry.values()
    assert not set(on) & set(stored), f"left on: {sorted(set(on) & set(stored))}"
