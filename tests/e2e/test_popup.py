"""The first pop-up as the user sees it: centred, framed, red text, blue
credit line, the two eyes mirror images, the label boxes in the window
colour; a click on it changes nothing and it never takes the focus from the
user's work."""

import subprocess
import time

import blinkora as b
import popup


def test(exe):
    watch = popup.ForegroundWatch()
    notepad = subprocess.Popen([b.WINE, "notepad"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    program = None
    try:
        b.wait_for(lambda: watch.classes[-1] == "Notepad", timeout=30,
                   what="the user's work in the foreground")
        program = b.Program(exe)
        window = b.wait_for(lambda: b.visible_windows(r"^Blinkora\.exe$"),
                            what="the first pop-up")[0]
        first = popup.wait_drawn(window, "popup-first.png")

        # The click lands on the big text, where an enabled window would act.
        subprocess.run(["xdotool", "mousemove", "--sync", str(first.left + 130),
                        str(first.top + 60), "click", "1"], check=True)
        time.sleep(0.2)
        after = popup.Shot(window, "popup-after-click.png")
        assert b.visible_windows(r"^Blinkora\.exe$") == [window], "the pop-up is still shown"
        assert (after.left, after.top, after.width, after.height) == \
               (first.left, first.top, first.width, first.height), "the click moved it"
        assert after.region() == first.region(), "the click changed what it shows"

        popup.check_centred(first)
        popup.check_frame(first)
        popup.check_eyes(first)
        popup.check_texts(first)
        popup.check_label_boxes(first, first.pixel(5, 25))
        assert first.pixel(5, 25) not in (popup.BLACK, popup.SILVER), first.pixel(5, 25)

        b.wait_for(lambda: not b.visible_windows(r"^Blinkora\.exe$"), timeout=10,
                   what="the pop-up to hide on time")
        assert "TMainForm" not in watch.classes, f"the pop-up took the focus: {watch.classes}"
        assert watch.classes[-1] == "Notepad", watch.classes
    finally:
        if program:
            program.kill()
        notepad.kill()
        watch.stop()


if __name__ == "__main__":
    b.main(test)
