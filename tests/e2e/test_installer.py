"""The per-user installer of the exe's architecture, run silently.

A plain install puts the program and its Start-menu shortcut in the user's
own folders without touching the Run key; its uninstaller removes them, its
Apps entry and the Run entry, and leaves the user's settings.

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
import tempfile

import blinkora as b

# The build's copy of the installer script, with the version in it.
NSI = os.environ["BLINKORA_NSI"]
UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Blinkora"


def user_folder(*parts):
    """A folder of the Windows user in the test's prefix, as a Linux path."""
    home = os.path.join(os.environ["WINEPREFIX"], "drive_c", "users", getpass.getuser())
    return os.path.join(home, "AppData", *parts)


def installed(*parts):
    return user_folder("Local", "Programs", "Blinkora", *parts)


SHORTCUT = user_folder("Roaming", "Microsoft", "Windows", "Start Menu", "Programs",
                       "Blinkora.lnk")


def pe_header(data):
    """Offset of the PE header (its signature) in an exe's bytes."""
    return struct.unpack_from("<I", data, 0x3C)[0]


def architecture(exe):
    """x64 or x86: the installer that carries this exe."""
    with open(exe, "rb") as f:
        data = f.read(4096)
    machine = struct.unpack_from("<H", data, pe_header(data) + 4)[0]
    return {0x8664: "x64", 0x14C: "x86"}[machine]


def earlier_release(exe, path):
    """The same program with other bytes, as an earlier release would be:
    another link time in the header."""
    with open(exe, "rb") as f:
        data = bytearray(f.read())
    struct.pack_into("<I", data, pe_header(data) + 8, 0x5F5E1000)
    with open(path, "wb") as f:
        f.write(data)


def build_installer(exe, setup):
    assert shutil.which("makensis"), "makensis missing: scripts/ensure-deps installs nsis"
    made = subprocess.run(["makensis", "-V2", f"-DARCH={architecture(exe)}",
                           f"-DEXE={os.path.abspath(exe)}", f"-DOUTFILE={setup}", NSI],
                          text=True, capture_output=True)
    assert made.returncode == 0, f"makensis failed:\n{made.stdout}{made.stderr}"


def install(setup):
    # Output not captured: a Blinkora that the installer starts would hold it open.
    subprocess.run([b.WINE, setup, "/S"], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def uninstall():
    subprocess.run([b.WINE, installed("Uninstall.exe"), "/S"], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # The uninstaller runs on from a copy of itself: wait for its last step.
    b.wait_for(lambda: not has_value(UNINSTALL_KEY, "UninstallString"), timeout=60, step=0.5,
               what="the Apps entry gone")


def has_value(key, name):
    return b.wine("reg", "query", key, "/v", name, check=False).returncode == 0


def expect_uninstalled():
    assert not os.path.exists(installed()), "program folder left behind"
    assert not os.path.exists(SHORTCUT), "shortcut left behind"


def test_install_and_uninstall(exe):
    with tempfile.TemporaryDirectory() as work:
        setup = os.path.join(work, "Blinkora-setup.exe")
        build_installer(exe, setup)
        install(setup)

    assert filecmp.cmp(installed("Blinkora.exe"), exe, shallow=False), \
        "installed exe differs from the built one"
    assert os.path.isfile(installed("Uninstall.exe")), "no uninstaller"
    with open(SHORTCUT, "rb") as f:
        assert "Blinkora.exe".encode("utf-16-le") in f.read(), "shortcut names no Blinkora.exe"
    assert has_value(UNINSTALL_KEY, "UninstallString"), "no Apps entry"
    assert not has_value(b.RUN_KEY, "Blinkora"), "the installer must leave the Run key alone"
    assert not b.running_copies(), "a fresh install starts nothing"

    # As if the user had chosen start with Windows and changed a setting.
    windows_program = rf"C:\users\{getpass.getuser()}\AppData\Local\Programs\Blinkora\Blinkora.exe"
    b.wine("reg", "add", b.RUN_KEY, "/v", "Blinkora", "/d", f'"{windows_program}"', "/f")
    b.reg_add("Interval", "REG_DWORD", "7")

    uninstall()
    expect_uninstalled()
    assert not has_value(b.RUN_KEY, "Blinkora"), "Run entry left behind"
    assert has_value(b.SETTINGS_KEY, "Interval"), "the user's settings must stay"


def forget_stored_settings():
    """Only a save at the program's end can bring them back."""
    b.wine("reg", "delete", b.SETTINGS_KEY, "/f")


def test_upgrade_and_uninstall_while_running(exe):
    with tempfile.TemporaryDirectory() as work:
        older = os.path.join(work, "Blinkora.exe")
        earlier_release(exe, older)
        old_setup, new_setup = (os.path.join(work, name) for name in ("old.exe", "new.exe"))
        build_installer(older, old_setup)
        build_installer(exe, new_setup)

        install(old_setup)
        b.reg_add("Interval", "REG_DWORD", "7")
        program = b.Program(installed("Blinkora.exe"))
        try:
            b.wait_for(b.settings_read, what="the settings read")
            forget_stored_settings()

            install(new_setup)
            b.wait_for(lambda: not program.running(), what="the old copy to end")
            assert program.process.returncode == 0, \
                f"the old copy was not ended as at log-off: {program.process.returncode}"
            b.expect_values({"Interval": ("REG_DWORD", "0x7")})
            assert filecmp.cmp(installed("Blinkora.exe"), exe, shallow=False), \
                "the upgrade left the old exe"
            b.wait_for(b.settings_read, what="the new copy to read the settings")
            copies = list(b.running_copies().values())
            assert len(copies) == 1, f"one copy must run: {copies}"
            assert copies[0].lower().endswith(r"\programs\blinkora\blinkora.exe"), copies

            forget_stored_settings()
            uninstall()
            assert not b.running_copies(), "the program still runs"
            # The new copy read the kept settings and saved them at its end.
            b.expect_values({"Interval": ("REG_DWORD", "0x7")})
            expect_uninstalled()
        finally:
            program.kill()
            for pid in b.running_copies():
                os.kill(pid, signal.SIGKILL)


if __name__ == "__main__":
    b.main(test_install_and_uninstall, test_upgrade_and_uninstall_while_running)
