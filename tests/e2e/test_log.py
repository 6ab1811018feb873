"""The log a user turns on to send what went wrong. With Log=1 and the
machine-wide Run key refused, ticking "Start when Windows starts" leaves the
report's text and the refused call's error in
%LOCALAPPDATA%\\Blinkora\\Blinkora.log, after the start's lines; without the
switch the same failure writes nothing under %LOCALAPPDATA%."""

import os
import pathlib
import re
import shutil

from blinkora import Program
from startup_report import close_report, refuse_run_key, toggle_to_one_report

REFUSED = (r"RegCreateKeyExW\(HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion"
           r"\\Run, 64-bit view\) failed, error 5: \S.*")
REPORT = "Report: Failed to set data for 'Blinkora'"


def local_app_data():
    """The prefix's %LOCALAPPDATA%: the AppData\\Local of its one user."""
    users = pathlib.Path(os.environ["WINEPREFIX"], "drive_c", "users")
    found = [folder for folder in users.glob("*/AppData/Local") if folder.parts[-3] != "Public"]
    assert len(found) == 1, found
    return found[0]


def everything_under(folder):
    """Each file and folder below folder, with its size and time of change."""
    return {(str(path), path.stat().st_size, path.stat().st_mtime_ns)
            for path in folder.rglob("*")}


def tick_start_with_windows_against_a_refused_run_key(wine, exe, read_only_key_exe):
    with Program(wine, exe) as p:
        p.wait_first_popup_over()
        refuse_run_key(wine, read_only_key_exe)
        dialog = p.open_settings()
        close_report(toggle_to_one_report(dialog))
        p.close_settings(dialog)
        p.quit_through_menu()


def test_the_log_keeps_the_start_the_refused_call_and_its_report(wine, exe, arch, registry,
                                                                read_only_key_exe):
    registry.seed({"Log": ("REG_DWORD", "1")})
    shutil.rmtree(local_app_data() / "Blinkora", ignore_errors=True)  # an earlier test's
    tick_start_with_windows_against_a_refused_run_key(wine, exe, read_only_key_exe)

    text = (local_app_data() / "Blinkora" / "Blinkora.log").read_bytes().decode("utf-8")
    assert text.endswith("\r\n"), text
    lines = text.split("\r\n")[:-1]
    bits = "64" if arch == "x86_64" else "32"
    assert re.fullmatch(rf"Blinkora 1\.2\.0\.0, {bits}-bit, starts", lines[0]), lines
    assert re.fullmatch(r"Windows \d+\.\d+\.\d+( .+)?", lines[1]), lines
    assert lines[2].startswith("DPI awareness: "), lines
    assert re.fullmatch(r"Monitor 1024x768 at 0,0, work area \d+x\d+ at \d+,\d+, 96 DPI, primary",
                        lines[3]), lines
    assert lines[4] == "Switches: Log", lines
    refused = [i for i, line in enumerate(lines) if re.fullmatch(REFUSED, line)]
    assert refused, lines
    assert lines.index(REPORT) > refused[0], lines


def test_without_the_switch_nothing_is_written_under_local_app_data(wine, exe, registry,
                                                                    read_only_key_exe):
    registry.seed({})
    before = everything_under(local_app_data())
    tick_start_with_windows_against_a_refused_run_key(wine, exe, read_only_key_exe)
    assert everything_under(local_app_data()) == before
