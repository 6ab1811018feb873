"""A stored window colour: both label boxes and the window take it, while the
eyes keep their silver ground, the frame stays black, the credit line blue
and the text red.

Needs the settings store, which reads the window colour at start."""

import popup
from blinkora import Program, wait_for

WINDOW_COLOUR = 0x0080FFFF  # 0x00BBGGRR
ON_SCREEN = (0xFF, 0xFF, 0x80)


def test_stored_window_colour_fills_the_label_boxes(wine, exe, registry, screen, shots):
    registry.seed({"BGColour": ("REG_DWORD", hex(WINDOW_COLOUR))})
    with Program(wine, exe) as p:
        window = wait_for(p.windows, what="the first pop-up")[0]
        shot = popup.wait_drawn(window, shots / "popup-colour.png")
        popup.check_centred(shot, screen)
        popup.check_label_boxes(shot, ON_SCREEN)
        popup.check_eyes(shot)
        popup.check_frame(shot)
        popup.check_texts(shot)
