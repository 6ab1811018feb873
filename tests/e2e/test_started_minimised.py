"""Started minimised, as a shortcut set to "Run: Minimized" starts a tray
program at sign-in (`start /min`): the first pop-up comes up as usual,
centred and drawn whole, no other window of the program shows, and the
settings dialog opened later is a normal one, centred at its size."""

import popup
from blinkora import Program, Screenshot, geometry, visible_windows, wait_for

MINIMISED = ("start", "/min", "/wait", "/unix")
POPUP_TITLE = r"^Blinkora!$"  # its text


def test_started_minimised_shows_the_popup_and_the_dialog_as_usual(wine, exe, screen, shots):
    with Program(wine, exe, starter=MINIMISED) as p:
        # Found by its caption: under Wine the application window, on which
        # the start's show state is spent, is mapped for a moment before it.
        window = wait_for(lambda: visible_windows(title=POPUP_TITLE), what="the first pop-up")[0]
        first = popup.wait_drawn(window, shots / "started-minimised-popup.png")
        popup.check_centred(first, screen)
        popup.check_frame(first)
        popup.check_texts(first)
        assert p.windows() == [window], "another window beside the pop-up"
        p.wait_first_popup_over()

        dialog = p.open_settings()
        left, top, width, height = geometry(dialog)
        assert (width, height) == (169, 250), (width, height)
        assert abs(left + width // 2 - screen.width // 2) <= 1, left
        assert 0 <= top + height // 2 - screen.height // 2 <= 16, top
        Screenshot(shots / "started-minimised-settings.png")
        assert p.windows() == [dialog], "another window beside the dialog"
        p.close_settings(dialog)
        p.quit_through_menu()
