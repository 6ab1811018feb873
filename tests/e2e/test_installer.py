"""The installer of the build under test, run silently, puts the program and
its Start-menu shortcut in the user's own folders without touching the Run
key; its uninstaller removes them, its Apps entry and the Run entry, and
leaves the user's settings."""

import filecmp
import getpass
import os
import pathlib
import shutil
import subprocess

from blinkora import RUN_KEY, SETTINGS_KEY, wait_for

NSI = pathlib.Path(__file__).resolve().parents[2] / "installer" / "Blinkora.nsi"
UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Blinkora"
INSTALLER_ARCH = {"i686": "x86", "x86_64": "x64"}


def build_installer(exe, arch, setup):
    assert shutil.which("makensis"), "makensis missing: scripts/ensure-deps installs nsis"
    made = subprocess.run(["makensis", "-V2", f"-DARCH={INSTALLER_ARCH[arch]}", f"-DEXE={exe}",
                           f"-DOUTFILE={setup}", str(NSI)], text=True, capture_output=True)
    assert made.returncode == 0, f"makensis failed:\n{made.stdout}{made.stderr}"


def user_folder(*parts):
    """A folder of the Windows user in the test's prefix, as a Linux path."""
    home = os.path.join(os.environ["WINEPREFIX"], "drive_c", "users", getpass.getuser())
    return os.path.join(home, "AppData", *parts)


def test_install_and_uninstall(wine, exe, arch, registry, tmp_path):
    installed = user_folder("Local", "Programs", "Blinkora")
    shortcut = user_folder("Roaming", "Microsoft", "Windows", "Start Menu", "Programs",
                           "Blinkora.lnk")
    setup = tmp_path / "Blinkora-setup.exe"
    build_installer(exe, arch, setup)
    wine.run(str(setup), "/S")

    program = os.path.join(installed, "Blinkora.exe")
    uninstaller = os.path.join(installed, "Uninstall.exe")
    assert filecmp.cmp(program, exe, shallow=False), "installed exe differs from the built one"
    assert os.path.isfile(uninstaller), "no uninstaller"
    with open(shortcut, "rb") as f:
        assert "Blinkora.exe".encode("utf-16-le") in f.read(), "shortcut names no Blinkora.exe"
    assert registry.query("UninstallString", UNINSTALL_KEY), "no Apps entry"
    assert not registry.query("Blinkora", RUN_KEY), "the installer must leave the Run key alone"

    # As if the user had chosen start with Windows and changed a setting.
    windows_program = rf"C:\users\{getpass.getuser()}\AppData\Local\Programs\Blinkora\Blinkora.exe"
    registry.add("Blinkora", "REG_SZ", f'"{windows_program}"', RUN_KEY)
    registry.add("Interval", "REG_DWORD", "7")

    # The uninstaller runs on from a copy of itself: wait for its last step.
    wine.run(uninstaller, "/S")
    wait_for(lambda: not registry.query("UninstallString", UNINSTALL_KEY), timeout=60, step=0.5,
             what="the Apps entry gone")
    assert not os.path.exists(installed), "program folder left behind"
    assert not os.path.exists(shortcut), "shortcut left behind"
    assert not registry.query("Blinkora", RUN_KEY), "Run entry left behind"
    assert registry.query("Interval", SETTINGS_KEY), "the user's settings must stay"
