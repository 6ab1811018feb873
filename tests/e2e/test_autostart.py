"""The start-with-Windows entry, from the settings dialog. Installed under a
profile whose user name is in another script (the installer installs under
the user's local application data), ticking the box writes an entry that
names the program file exactly, as the system keeps it (UTF-16). Cleared,
the entry goes from both views of the machine-wide Run key, also the one a
32-bit copy wrote on 64-bit Windows. Cleared by a user who may not write the
machine-wide Run key, an entry that an administrator made is reported, the
dialog stays open, and the option is still on after the exit."""

import os
import re
import shutil

from blinkora import (RUN_KEY, SETTINGS_TITLE, Program, Screenshot, toggle_start_with_windows,
                      visible_windows, wait_for)
from startup_report import close_report, refuse_run_key, settings_dialogs, toggle_to_one_report

# Letters outside every single ANSI code page (Greek and Cyrillic), and a space.
FOLDER = r"users\Σοφία Иванова\AppData\Local\Programs\Blinkora"
ADMINISTRATORS_ENTRY = r'"C:\Program Files\Blinkora\Blinkora.exe"'


def run_entry(wine):
    """The Run entry's text as the system keeps it, or None: `reg export`
    writes UTF-16, where `reg query` would print through a code page."""
    exported = os.path.join(os.environ["WINEPREFIX"], "drive_c", "run.reg")
    wine.run("reg", "export", RUN_KEY, r"C:\run.reg", "/y")
    with open(exported, "rb") as f:
        text = f.read().decode("utf-16")
    found = re.search(r'^"Blinkora"="((?:[^"\\]|\\.)*)"\r?$', text, re.MULTILINE)
    return re.sub(r"\\(.)", r"\1", found.group(1)) if found else None


def test_entry_names_the_program_in_any_script(wine, exe, registry, shots):
    folder = os.path.join(os.environ["WINEPREFIX"], "drive_c", *FOLDER.split("\\"))
    os.makedirs(folder)
    installed = os.path.join(folder, "Blinkora.exe")
    shutil.copy(exe, installed)

    with Program(wine, installed) as p:
        p.wait_first_popup_over()
        dialog = p.open_settings()
        toggle_start_with_windows(dialog)
        wait_for(lambda: not visible_windows(title=SETTINGS_TITLE), timeout=20,
                 what="the dialog to close")
        Screenshot(shots / "autostart-any-script.png")

        assert run_entry(wine) == f'"C:\\{FOLDER}\\Blinkora.exe"'

        # Quit (ending the session would make wineboot start the program
        # again from its new Run entry).
        wait_for(lambda: not p.windows(), timeout=20, what="the preview to hide")
        p.quit_through_menu()
    registry.expect({"AutoStart": ("REG_DWORD", "0x1")})


def test_clearing_removes_the_entry_of_either_view(wine, exe, registry):
    """A 32-bit copy wrote its entry in the 32-bit view of 64-bit Windows
    (on 32-bit Windows the views are one key); the option is the same for
    either build."""
    registry.seed({"AutoStart": ("REG_DWORD", "1")})
    registry.add("Blinkora", "REG_SZ", ADMINISTRATORS_ENTRY, key=RUN_KEY, view="32")
    assert registry.query("Blinkora", RUN_KEY, view="32"), "the entry planted"

    with Program(wine, exe) as p:
        p.wait_first_popup_over()
        dialog = p.open_settings()
        toggle_start_with_windows(dialog, confirm=False)
        p.close_settings(dialog, keys="alt+o")
        p.quit_through_menu()
    registry.expect({"AutoStart": ("REG_DWORD", "0x0")})
    for view in ("32", "64"):
        assert registry.query("Blinkora", RUN_KEY, view=view) is None, f"left in the {view}-bit view"


def test_an_entry_that_cannot_be_removed_is_reported(wine, exe, registry, read_only_key_exe,
                                                     shots):
    registry.seed({"AutoStart": ("REG_DWORD", "1")})
    registry.add("Blinkora", "REG_SZ", ADMINISTRATORS_ENTRY, key=RUN_KEY)

    with Program(wine, exe) as p:
        p.wait_first_popup_over()
        refuse_run_key(wine, read_only_key_exe)

        dialog = p.open_settings()
        failure = toggle_to_one_report(dialog)
        Screenshot(shots / "autostart-entry-kept-report.png")
        close_report(failure)
        assert settings_dialogs() == [dialog], "the dialog stays open after its failed OK"

        p.close_settings(dialog)
        p.quit_through_menu()
    registry.expect({"AutoStart": ("REG_DWORD", "0x1")})
    assert registry.query("Blinkora", RUN_KEY) == ("REG_SZ", ADMINISTRATORS_ENTRY)
