"""The per-user installer of the build under test, run silently.

A plain install puts the program and its Start-menu shortcut in the user's
own folders without touching the Run keys; its uninstaller removes them, its
Apps entry and the Run entries, also the one a 32-bit Blinkora made in the
32-bit view of 64-bit Windows and the user's own, and leaves the user's
settings.

Installing over a running Blinkora, and uninstalling it, first end it the
way a log-off does, so it saves the settings it holds; an upgrade then
starts the new exe again.

The switches are set on pages of check boxes, or silently by options such
as /QuietFullScreen=1: given as 0 a switch is turned off, not given it is
left as it is; a value out of range stops the installer before it writes.

Starting at sign-in, ticked on a first install and as found on a reinstall
(or /StartAtSignIn=1 or 0), writes and removes the user's own Run entry and
turns AutoStartPerUser on: a user who may not write the machine-wide Run
key then starts and stops Blinkora at sign-in from its settings, unreported."""

import filecmp
import getpass
import os
import re
import shutil
import signal
import struct
import subprocess

import pytest

from blinkora import (RUN_KEY, SETTINGS_KEY, Program, geometry, key, move_mouse, running_copies,
                      settings_read, toggle_start_with_windows, visible_windows, wait_drawn,
                      wait_for, window_name)
from startup_report import refuse_run_key, report_boxes

UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Blinkora"
INSTALLER_ARCH = {"i686": "x86", "x86_64": "x64"}
# Where the entry of a 32-bit Blinkora lands on 64-bit Windows.
RUN_KEY_32_BIT_VIEW = r"HKLM\Software\WOW6432Node\Microsoft\Windows\CurrentVersion\Run"
USER_RUN_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
ADMINISTRATORS_ENTRY = r'"C:\Program Files\Blinkora\Blinkora.exe"'


def user_folder(*parts):
    """A folder of the Windows user in the test's prefix, as a Linux path."""
    home = os.path.join(os.environ["WINEPREFIX"], "drive_c", "users", getpass.getuser())
    return os.path.join(home, "AppData", *parts)


def installed(*parts):
    return user_folder("Local", "Programs", "Blinkora", *parts)


def windows_program():
    """The installed exe as Windows names it."""
    return rf"C:\users\{getpass.getuser()}\AppData\Local\Programs\Blinkora\Blinkora.exe"


def user_run_entry(registry):
    return registry.query("Blinkora", USER_RUN_KEY)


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


def install(wine, setup, *options):
    # Output not read: a Blinkora that the installer starts would hold it open.
    assert wine.start(setup, "/S", *options).wait() == 0, "the installer failed"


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
    assert not user_run_entry(registry), "the installer must leave the user's Run key alone"
    assert not running_copies(), "a fresh install starts nothing"

    # As if the user had chosen start with Windows and changed a setting; on
    # 64-bit Windows a 32-bit Blinkora installed here before may have chosen
    # it too, and with AutoStartPerUser on it was the user's own entry.
    run_keys = [RUN_KEY, USER_RUN_KEY] + ([RUN_KEY_32_BIT_VIEW] if arch == "x86_64" else [])
    for key in run_keys:
        registry.add("Blinkora", "REG_SZ", f'"{windows_program()}"', key)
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


def dword(number):
    return "REG_DWORD", hex(number)


def refused(wine, setup, options, errors):
    """The exit code of a silent install and what it wrote on its standard
    error. A file, not a pipe: a process of the session that the install
    happens to start would hold a pipe open after the installer's end."""
    with open(errors, "w+") as f:
        code = subprocess.run([wine.loader, setup, "/S", *options], stdout=subprocess.DEVNULL,
                              stderr=f, timeout=300).returncode
        f.seek(0)
        return code, f.read()


def test_silent_switches(wine, exe, registry, build_installer, tmp_path):
    setup = build_installer(exe)
    before = {"Interval": dword(7), "RestWhenAway": dword(1), "TipShowsState": dword(1)}
    registry.seed(before)

    # Each with a good option beside it: a refusal writes none of them.
    for bad in ("/SuspendMinutes=1441", "/SuspendMinutes=0x10", "/QuietFullScreen=2",
                "/StartAtSignIn=2", "/WorkHoursEnd=1440", "/WorkDays=128"):
        code, errors = refused(wine, setup, ["/HideFromCapture=1", bad], tmp_path / "errors")
        assert code == 2, f"{bad}: exit code {code}"
        assert f"{bad} is not a valid option" in errors, f"{bad}: {errors!r}"
        assert registry.values() == before, f"{bad} changed the settings"
        assert not os.path.exists(installed()), f"{bad} installed the program"

    # Options are matched whatever their case; a leading zero is no octal.
    install(wine, setup, "/quietfullscreen=1", "/QUIETINCALLS=1", "/HideFromCapture=1",
            "/SuspendMinutes=030", "/WorkHoursStart=1320", "/WorkHoursEnd=360")
    after = dict(before, QuietFullScreen=dword(1), QuietInCalls=dword(1),
                 HideFromCapture=dword(1), SuspendMinutes=dword(30),
                 WorkHoursStart=dword(1320), WorkHoursEnd=dword(360))
    assert registry.values() == after

    # An upgrade changes only what it is given.
    install(wine, setup, "/QuietFullScreen=0")
    del after["QuietFullScreen"]
    assert registry.values() == after

    uninstall(wine, registry)
    assert registry.values() == after, "the uninstaller must leave the switches"


def setup_window(title):
    """The installer's window once it shows the page of that title (an
    extended regular expression, as xdotool reads it)."""
    return wait_for(lambda: visible_windows(title=rf"^Blinkora Setup: {title}$"),
                    what=f"the installer's page {title}")[0]


def pages_of_switches(window):
    """How many pages of switches the installer shows: the first says
    "(1 of N)" when there are more."""
    more = re.search(r"\(1 of (\d+)\)$", window_name(window))
    return int(more.group(1)) if more else 1


def through_pages(wine, setup, *options, sign_in_keys=(), switch_keys=(), later_keys=()):
    """Installs, walking the installer's pages: the keys given on the page
    of starting at sign-in, on the first page of switches and on the last."""
    process = wine.start(setup, *options)
    try:
        window = setup_window("Installation Folder")
        wait_drawn(window)
        left, top, _, _ = geometry(window)
        # With no window manager the keys go to the window under the pointer.
        move_mouse(left + 60, top + 60)
        key("Return")
        setup_window("Start at Sign-in")
        for keys in sign_in_keys:
            key(keys)
        key("alt+n")
        pages = pages_of_switches(setup_window(r"Options( \(1 of [0-9]+\))?"))
        for keys in switch_keys:
            key(keys)
        for page in range(2, pages + 1):
            key("alt+n")
            setup_window(rf"Options \({page} of {pages}\)")
        for keys in later_keys:
            key(keys)
        key("alt+i")
        setup_window("Completed")
        key("Return")
        assert process.wait(timeout=90) == 0, "the installer failed"
    finally:
        if process.poll() is None:
            process.kill()


def test_page_of_switches(wine, exe, registry, build_installer):
    """A first install, then a reinstall, each with the boxes as found but
    for those the user changes."""
    setup = build_installer(exe)
    registry.seed({"Interval": dword(7), "RestWhenAway": dword(1), "HideFromCapture": dword(1),
                   "SuspendMinutes": dword(90)})
    # Ticks "full screen", clears "screen captures"; the rest as found, on
    # this page and those after it; starting at sign-in as a first install
    # offers it.
    through_pages(wine, setup, "/TipShowsState=1", switch_keys=("alt+f", "alt+c"))
    installed_values = {
        "Interval": dword(7), "QuietFullScreen": dword(1), "RestWhenAway": dword(1),
        "TipShowsState": dword(1), "SuspendMinutes": dword(90),
        "AutoStartPerUser": dword(1), "AutoStart": dword(1)}
    assert registry.values() == installed_values
    assert user_run_entry(registry) == ("REG_SZ", f'"{windows_program()}"')

    # The reinstall shows the entry there: clearing the box removes it.
    through_pages(wine, setup, sign_in_keys=("alt+a",))
    assert registry.values() == dict(installed_values, AutoStart=dword(0))
    assert not user_run_entry(registry), "the user's Run entry stays"
    uninstall(wine, registry)


def test_one_box_sets_the_working_hours(wine, exe, registry, build_installer):
    """Ticked, the box of the working hours sets their three switches, each
    at its default unless the user has set one; cleared, it removes them."""
    setup = build_installer(exe)
    registry.seed({"WorkDays": dword(63)})
    through_pages(wine, setup, "/StartAtSignIn=0", later_keys=("alt+h",))
    hours = {"WorkHoursStart": dword(480), "WorkHoursEnd": dword(1080), "WorkDays": dword(63)}
    assert registry.values() == hours
    # Shown ticked again; cleared now.
    through_pages(wine, setup, later_keys=("alt+h",))
    assert registry.values() == {}
    uninstall(wine, registry)


def test_start_at_sign_in_without_administrator(wine, exe, registry, build_installer,
                                                read_only_key_exe):
    """Set up silently; then Blinkora, which may only read the machine-wide
    Run key, clears and ticks "Start when Windows starts" with no report,
    and leaves the administrator's entry alone."""
    install(wine, build_installer(exe), "/StartAtSignIn=1")
    registry.expect({"AutoStartPerUser": dword(1), "AutoStart": dword(1)})
    own_entry = ("REG_SZ", f'"{windows_program()}"')
    assert user_run_entry(registry) == own_entry
    assert not registry.query("Blinkora", RUN_KEY), "the machine-wide Run key is not Setup's"

    registry.add("Blinkora", "REG_SZ", ADMINISTRATORS_ENTRY, key=RUN_KEY)
    with Program(wine, installed("Blinkora.exe")) as p:
        p.wait_first_popup_over()
        refuse_run_key(wine, read_only_key_exe)
        for ticked, entry in ((False, None), (True, own_entry)):
            dialog = p.open_settings()
            toggle_start_with_windows(dialog, confirm=False)
            # A report would keep the dialog open.
            p.close_settings(dialog, keys="alt+o")
            assert not report_boxes(), f"ticked {ticked}: reported"
            assert user_run_entry(registry) == entry, f"ticked {ticked}"
        p.quit_through_menu()
    registry.expect({"AutoStartPerUser": dword(1), "AutoStart": dword(1)})
    assert registry.query("Blinkora", RUN_KEY) == ("REG_SZ", ADMINISTRATORS_ENTRY)

    uninstall(wine, registry)
    assert not user_run_entry(registry), "the user's Run entry left behind"
