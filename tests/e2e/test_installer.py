"""The per-user installer of the build under test, run silently.

A plain install puts the program and its Start-menu shortcut in the user's
own folders without touching the Run key; its uninstaller removes them, its
Apps entry and the Run entry, also the one a 32-bit Blinkora made in the
32-bit view of 64-bit Windows, and leaves the user's settings.

Installing over a running Blinkora, and uninstalling it, first end it the
way a log-off does, so it saves the settings it holds; an upgrade then
starts the new exe again."""

import filecmp
import getpass
import os
import shutil
import signal
import struct
import subprocess

import pytest

from blinkora import RUN_KEY, SETTINGS_KEY, Program, running_copies, settings_read, wait_for

UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Blinkora"
INSTALLER_ARCH = {"i686": "x86", "x86_64": "x64"}
# Where the entry of a 32-bit Blinkora lands on 64-bit Windows.
RUN_KEY_32_BIT_VIEW = r"HKLM\Software\WOW6432Node\Microsoft\Windows\CurrentVersion\Run"


def user_folder(*parts):
    """A folder of the Windows user in the test's prefix, as a Linux path."""
    home = os.path.join(os.environ["WINEPREFIX"], "drive_c", "users", getpass.getuser())
    return os.path.join(home, "AppData", *parts)


def installed(*parts):
    return user_folder("Local", "Programs", "Blinkora", *parts)


def shortcut():
    return user_folder("Roaming", "Microsoft", "Windows", "Start Menu", "Programs",
                       "Blinkora.lnk")


def earlier_release(exe, path):
    """The same program with other bytes, as an earlier release would be:
    another link time in the header."""
    with open(exe, "rb") as f:
        data = bytearray(f.read())
    pe_header = struct.unpack_from("<I", data, 0x3C)[0]
    struct.pack_into("<I", data, pe_header + 8, 0x5F5E1000)
    with open(path, "wb") as f:
        f.write(data)


@pytest.fixture
def build_installer(nsi, arch, tmp_path):
    """Makes the installer of an exe; returns its path."""
    assert shutil.which("makensis"), "makensis missing: scripts/ensure-deps installs nsis"

    def build(exe, name="setup.exe"):
        setup = tmp_path / name
        made = subprocess.run(["makensis", "-V2", f"-DARCH={INSTALLER_ARCH[arch]}",
                               f"-DEXE={exe}", f"-DOUTFILE={setup}", nsi],
                              text=True, capture_output=True)
        assert made.returncode == 0, f"makensis failed:\n{made.stdout}{made.stderr}"
        return setup
    return build


def install(wine, setup):
    # Output not read: a Blinkora that the installer starts would hold it open.
    assert wine.start(setup, "/S").wait() == 0, "the installer failed"


def uninstall(wine, registry):
    assert wine.start(installed("Uninstall.exe"), "/S").wait() == 0, "the uninstaller failed"
    # The uninstaller runs on from a copy of itself: wait for its last step.
    wait_for(lambda: not registry.query("UninstallString", UNINSTALL_KEY), timeout=60,
             step=0.5, what="the Apps entry gone")


def forget_stored_settings(registry):
    """Only a save at the program's end can bring them back."""
    registry.seed({})


def expect_uninstalled():
    assert not os.path.exists(installed()), "program folder left behind"
    assert not os.path.exists(shortcut()), "shortcut left behind"


def test_install_and_uninstall(wine, exe, arch, registry, build_installer):
    install(wine, build_installer(exe))

    assert filecmp.cmp(installed("Blinkora.exe"), exe, shallow=False), \
        "installed exe differs from the built one"
    assert os.path.isfile(installed("Uninstall.exe")), "no uninstaller"
    with open(shortcut(), "rb") as f:
        assert "Blinkora.exe".encode("utf-16-le") in f.read(), "shortcut names no Blinkora.exe"
    assert registry.query("UninstallString", UNINSTALL_KEY), "no Apps entry"
    assert not registry.query("Blinkora", RUN_KEY), "the installer must leave the Run key alone"
    assert not running_copies(), "a fresh install starts nothing"

    # As if the user had chosen start with Windows and changed a setting; on
    # 64-bit Windows a 32-bit Blinkora installed here before may have chosen
    # it too.
    windows_program = rf"C:\users\{getpass.getuser()}\AppData\Local\Programs\Blinkora\Blinkora.exe"
    run_keys = [RUN_KEY] + ([RUN_KEY_32_BIT_VIEW] if arch == "x86_64" else [])
    for key in run_keys:
        registry.add("Blinkora", "REG_SZ", f'"{windows_program}"', key)
    registry.add("Interval", "REG_DWORD", "7")

    uninstall(wine, registry)
    expect_uninstalled()
    for key in run_keys:
        assert not registry.query("Blinkora", key), f"Run entry left behind in {key}"
    assert registry.query("Interval", SETTINGS_KEY), "the user's settings must stay"


def test_upgrade_and_uninstall_while_running(wine, exe, registry, build_installer, tmp_path):
    older = tmp_path / "Blinkora.exe"
    earlier_release(exe, older)
    old_setup, new_setup = build_installer(older, "old.exe"), build_installer(exe, "new.exe")

    install(wine, old_setup)
    registry.add("Interval", "REG_DWORD", "7")
    try:
        with Program(wine, installed("Blinkora.exe")) as program:
            wait_for(settings_read, what="the settings read")
            forget_stored_settings(registry)

            install(wine, new_setup)
            wait_for(lambda: not program.running(), what="the old copy to end")
            assert program.process.returncode == 0, \
                f"the old copy was not ended as at log-off: {program.process.returncode}"
        registry.expect({"Interval": ("REG_DWORD", "0x7")})
        assert filecmp.cmp(installed("Blinkora.exe"), exe, shallow=False), \
            "the upgrade left the old exe"
        wait_for(settings_read, what="the new copy to read the settings")
        copies = list(running_copies().values())
        assert len(copies) == 1, f"one copy must run: {copies}"
        assert copies[0].lower().endswith(r"\programs\blinkora\blinkora.exe"), copies

        forget_stored_settings(registry)
        uninstall(wine, registry)
        assert not running_copies(), "the program still runs"
        # The new copy read the kept settings and saved them at its end.
        registry.expect({"Interval": ("REG_DWORD", "0x7")})
        expect_uninstalled()
    finally:
        for pid in running_copies():
            os.kill(pid, signal.SIGKILL)
