"""The portable exe runs from folders like Downloads, where a stranger may
have left a DLL named after a system one: no DLL is ever loaded from the
exe's own folder. A copy of the program runs there beside a DLL that leaves
a mark when loaded (planted_dll.c), under the name of each system DLL that
the program, or a system DLL on its behalf, loads after start; Wine is told
to prefer such native DLLs to its own. With QuietFullScreen, RestWhenAway
and Sound on and a screen reader running, the first pop-up, the session
watch, the settings dialog and the colour picker come and go, and no mark
is left."""

import os
import pathlib
import shutil

import blinkora as b
import moment

# Those that Wine loads from the exe's folder when the search reaches it.
# Left out: comctl32 (the manifest's side-by-side copy comes first); those
# that Wine loads with the exe's own imports, before any of the program's
# code (shell32, shlwapi, shcore, imm32, version); and msimg32, which Wine's
# uxtheme loads on first use along the old search path, whatever the
# program asked for.
PLANTED = [
    "wtsapi32.dll",  # the session watch (RestWhenAway)
    "uiautomationcore.dll", "oleaut32.dll",  # each pop-up's, for a screen reader
    "oleacc.dll", "ole32.dll",  # theirs
    "winmm.dll",  # each pop-up's sound
    "uxtheme.dll",  # the first window drawn
    "comdlg32.dll", "winspool.drv",  # the colour picker and its own
]
PICKER_TITLE = r"^Color$"
WHITE = (255, 255, 255)


def test_no_dll_is_loaded_from_the_exe_folder(wine, exe, registry, planted_dll, monkeypatch):
    registry.seed({"QuietFullScreen": ("REG_DWORD", "1"), "RestWhenAway": ("REG_DWORD", "1"),
                   "Sound": ("REG_SZ", "SystemAsterisk")})
    registry.add("On", "REG_SZ", "1", key=r"HKCU\Control Panel\Accessibility\Blind Access")
    folder = pathlib.Path(os.environ["WINEPREFIX"]) / "drive_c" / "Downloads"
    folder.mkdir()
    copy = shutil.copy(exe, folder / "Blinkora.exe")
    for name in PLANTED:
        shutil.copy(planted_dll, folder / name)
    stems = (name.removesuffix(".dll") for name in PLANTED)
    monkeypatch.setenv("WINEDLLOVERRIDES",
                       f"{os.environ['WINEDLLOVERRIDES']};{','.join(stems)}=n,b")

    def loaded():
        return sorted(mark.name.removesuffix(".loaded") for mark in folder.glob("*.loaded"))

    def none_loaded(when):
        assert not loaded(), f"loaded from the exe's folder by {when}: {loaded()}"

    with b.Program(wine, str(copy), debug=moment.SESSION_DEBUG) as p:
        p.wait_first_popup_over()
        none_loaded("the first pop-up")
        moment.session_listener(p)  # the session watch has begun
        none_loaded("the session watch")

        dialog = p.open_settings()
        left, top, _, _ = b.geometry(dialog)

        def text_box_drawn():  # its white field, right of the text
            shot = b.Screenshot()
            return all(shot.pixel(left + x, top + 33) == WHITE for x in range(120, 156))
        b.wait_for(text_box_drawn, timeout=10, what="the text box in the settings dialog")
        none_loaded("the settings dialog")

        b.click(left + 116, top + 60, 1)  # FG
        # A planted comdlg32 refuses to load: the picker would never come.
        b.wait_for(lambda: loaded() or b.visible_windows(title=PICKER_TITLE),
                   what="the colour picker")
        none_loaded("the colour picker")
        picker = b.visible_windows(title=PICKER_TITLE)[0]
        pleft, ptop, pwidth, pheight = b.geometry(picker)
        # With no window manager the keys go to the window under the pointer.
        b.move_mouse(pleft + pwidth // 2, ptop + pheight - 10)
        b.key("Escape")
        b.wait_for(lambda: not b.visible_windows(title=PICKER_TITLE),
                   what="the picker to close")

        p.close_settings(dialog)
        p.quit_through_menu()
    none_loaded("the program")
