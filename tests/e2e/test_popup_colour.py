"""A stored window colour: both label boxes and the window take it, while the
eyes keep their silver ground, the frame stays black, the credit line blue
and the text red.

Needs the settings store, which reads the window colour at start."""

import blinkora as b
import popup

WINDOW_COLOUR = 0x0080FFFF  # 0x00BBGGRR
ON_SCREEN = (0xFF, 0xFF, 0x80)


def test(exe):
    b.wine("reg", "add", b.SETTINGS_KEY, "/v", "BGColour", "/t", "REG_DWORD", "/d",
           hex(WINDOW_COLOUR), "/f")
    program = b.Program(exe)
    try:
        window = b.wait_for(lambda: b.visible_windows(r"^Blinkora\.exe$"),
                            what="the first pop-up")[0]
        shot = popup.wait_drawn(window, "popup-colour.png")
        popup.check_centred(shot)
        popup.check_label_boxes(shot, ON_SCREEN)
        popup.check_eyes(shot)
        popup.check_frame(shot)
        popup.check_texts(shot)
    finally:
        program.kill()


if __name__ == "__main__":
    b.main(test)
