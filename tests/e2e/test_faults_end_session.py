"""Windows logs off, while the pop-up is shown or while the settings dialog
is open: the settings in force are saved, the values that were not stored
with their defaults, the icon goes and the process ends with code 0. The
dialog ends as if cancelled, so what was typed in it is not kept; its
start-with-Windows box stays clear (with a Run entry, ending the session
would make wineboot start the program again)."""

import pytest

from blinkora import (RUN_KEY, SAVED_DEFAULTS, SETTINGS_TITLE, Program, Screenshot, geometry,
                      move_mouse, type_text, visible_windows)


def popup_shown(p, shots):
    p.wait_started()
    Screenshot(shots / "faults-before-end-session.png")


def text_typed_in_the_dialog(p, shots):
    p.wait_first_popup_over()
    left, top, _, _ = geometry(p.open_settings())
    # With no window manager the keys go to the window under the pointer.
    move_mouse(left + 84, top + 180)
    type_text("Not kept")  # replaces the selected text, never confirmed
    Screenshot(shots / "faults-settings-before-end-session.png")


@pytest.mark.parametrize("stored, before_log_off", [
    # Half a minute of pop-up after the first tick leaves room to log off.
    ({"Text": ("REG_SZ", "Look away"), "ShowTime": ("REG_DWORD", hex(300)),
      "FGColour": ("REG_DWORD", hex(0x123456))}, popup_shown),
    ({"Text": ("REG_SZ", "Look away"), "Interval": ("REG_DWORD", hex(5)),
      "BGColour": ("REG_DWORD", hex(0xABCDEF))}, text_typed_in_the_dialog),
], ids=["popup", "dialog"])
def test_log_off_saves(wine, exe, registry, shots, stored, before_log_off):
    registry.seed(stored)
    with Program(wine, exe) as p:
        before_log_off(p, shots)
        p.end_session()
        assert not visible_windows(title=SETTINGS_TITLE)
    registry.expect({**SAVED_DEFAULTS, **stored})
    assert registry.query("Blinkora", RUN_KEY) is None
