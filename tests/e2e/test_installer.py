"""The x64 installer, run silently, puts the program and its Start-menu
shortcut in the user's own folders without touching the Run key; its
uninstaller removes them, its Apps entry and the Run entry, and leaves the
user's settings."""

import filecmp
import getpass
import os
import shutil
import subprocess
import tempfile

import blinkora as b

NSI = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "installer",
                   "Blinkora.nsi")
UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Blinkora"


def build_installer(exe, setup):
    assert shutil.which("makensis"), "makensis missing: scripts/ensure-deps installs nsis"
    made = subprocess.run(["makensis", "-V2", "-DARCH=x64", f"-DEXE={os.path.abspath(exe)}",
                           f"-DOUTFILE={setup}", NSI], text=True, capture_output=True)
    assert made.returncode == 0, f"makensis failed:\n{made.stdout}{made.stderr}"


def user_folder(*parts):
    """A folder of the Windows user in the test's prefix, as a Linux path."""
    home = os.path.join(os.environ["WINEPREFIX"], "drive_c", "users", getpass.getuser())
    return os.path.join(home, "AppData", *parts)


def has_value(key, name):
    return b.wine("reg", "query", key, "/v", name, check=False).returncode == 0


def test(exe):
    installed = user_folder("Local", "Programs", "Blinkora")
    shortcut = user_folder("Roaming", "Microsoft", "Windows", "Start Menu", "Programs",
                           "Blinkora.lnk")
    with tempfile.TemporaryDirectory() as work:
        setup = os.path.join(work, "Blinkora-setup.exe")
        build_installer(exe, setup)
        b.wine(setup, "/S")

    program = os.path.join(installed, "Blinkora.exe")
    uninstaller = os.path.join(installed, "Uninstall.exe")
    assert filecmp.cmp(program, exe, shallow=False), "installed exe differs from the built one"
    assert os.path.isfile(uninstaller), "no uninstaller"
    with open(shortcut, "rb") as f:
        assert "Blinkora.exe".encode("utf-16-le") in f.read(), "shortcut names no Blinkora.exe"
    assert has_value(UNINSTALL_KEY, "UninstallString"), "no Apps entry"
    assert not has_value(b.RUN_KEY, "Blinkora"), "the installer must leave the Run key alone"

    # As if the user had chosen start with Windows and changed a setting.
    windows_program = rf"C:\users\{getpass.getuser()}\AppData\Local\Programs\Blinkora\Blinkora.exe"
    b.wine("reg", "add", b.RUN_KEY, "/v", "Blinkora", "/d", f'"{windows_program}"', "/f")
    b.wine("reg", "add", b.SETTINGS_KEY, "/v", "Interval", "/t", "REG_DWORD", "/d", "7", "/f")

    # The uninstaller runs on from a copy of itself: wait for its last step.
    b.wine(uninstaller, "/S")
    b.wait_for(lambda: not has_value(UNINSTALL_KEY, "UninstallString"), timeout=60, step=0.5,
               what="the Apps entry gone")
    assert not os.path.exists(installed), "program folder left behind"
    assert not os.path.exists(shortcut), "shortcut left behind"
    assert not has_value(b.RUN_KEY, "Blinkora"), "Run entry left behind"
    assert has_value(b.SETTINGS_KEY, "Interval"), "the user's settings must stay"


if __name__ == "__main__":
    b.main(test)
