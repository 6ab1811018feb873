"""The first pop-up as the user sees it: centred, framed, red text, blue
credit line, the two eyes mirror images, the label boxes in the window
colour; a click on it changes nothing and it never takes the focus from the
user's work."""

import time

import popup
from blinkora import Program, click, wait_for


def test_first_popup_as_seen_and_never_focused(wine, exe, foreground_exe, screen, shots):
    with popup.ForegroundWatch(wine, foreground_exe) as watch, Program(wine, "notepad"):
        wait_for(lambda: watch.classes[-1] == "Notepad", timeout=30,
                 what="the user's work in the foreground")
        with Program(wine, exe) as p:
            window = wait_for(p.windows, what="the first pop-up")[0]
            first = popup.wait_drawn(window, shots / "popup-first.png")

            # The click lands on the big text, where an enabled window would act.
            click(first.left + 130, first.top + 60, 1)
            time.sleep(0.2)
            after = popup.Shot(window, shots / "popup-after-click.png")
            assert p.windows() == [window], "the pop-up is still shown"
            assert (after.left, after.top, after.width, after.height) == \
                   (first.left, first.top, first.width, first.height), "the click moved it"
            assert after.region() == first.region(), "the click changed what it shows"

            popup.check_centred(first, screen)
            popup.check_frame(first)
            popup.check_eyes(first)
            popup.check_texts(first)
            popup.check_label_boxes(first, first.pixel(5, 25))
            assert first.pixel(5, 25) not in (popup.BLACK, popup.SILVER), first.pixel(5, 25)

            wait_for(lambda: not p.windows(), timeout=10, what="the pop-up to hide on time")
            assert "TMainForm" not in watch.classes, f"the pop-up took the focus: {watch.classes}"
            assert watch.classes[-1] == "Notepad", watch.classes
