"""The first pop-up as the user sees it: centred, framed, red text, blue
credit line, the two eyes mirror images, the label boxes in the window
colour; a click on it (here on a later show, which lasts its show time)
changes nothing, and it never takes the focus from the user's work."""

import time

import popup
from blinkora import Program, click, wait_for


def test_first_popup_as_seen_and_never_focused(wine, exe, registry, foreground_exe, screen,
                                               shots):
    registry.add("ShowTime", "REG_DWORD", "100")
    with popup.ForegroundWatch(wine, foreground_exe) as watch, Program(wine, "notepad"):
        wait_for(lambda: watch.classes[-1] == "Notepad", timeout=30,
                 what="the user's work in the foreground")
        with Program(wine, exe) as p:
            window = wait_for(p.windows, what="the first pop-up")[0]
            first = popup.wait_drawn(window, shots / "popup-first.png")
            popup.check_centred(first, screen)
            popup.check_frame(first)
            popup.check_eyes(first)
            popup.check_texts(first)
            popup.check_label_boxes(first, first.pixel(5, 25))
            assert first.pixel(5, 25) not in (popup.BLACK, popup.SILVER), first.pixel(5, 25)
            p.wait_first_popup_over()

            # The first pop-up's 2 s count from the program's creation, and a
            # loaded machine may spend them; a preview lasts the 10 s show time.
            p.start_again()
            window = wait_for(p.windows, what="the preview")[0]
            shown = popup.wait_drawn(window, shots / "popup-preview.png")
            # The click lands on the big text, where an enabled window would act.
            click(shown.left + 130, shown.top + 60, 1)
            time.sleep(0.2)
            after = popup.Shot(window, shots / "popup-after-click.png")
            assert p.windows() == [window], "the pop-up is still shown"
            assert (after.left, after.top, after.width, after.height) == \
                   (shown.left, shown.top, shown.width, shown.height), "the click moved it"
            assert after.region() == shown.region(), "the click changed what it shows"

            wait_for(lambda: not p.windows(), timeout=20, what="the preview to hide on time")
            assert "TMainForm" not in watch.classes, f"the pop-up took the focus: {watch.classes}"
            assert watch.classes[-1] == "Notepad", watch.classes
