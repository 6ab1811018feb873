"""Pixel probes of the pop-up on a screenshot, shared by the pop-up tests."""

import os

import blinkora as b

WIDTH, HEIGHT = 260, 91  # "Blinkora!" is narrower than the minimum width
BLACK = (0, 0, 0)
SILVER = (192, 192, 192)
EYE_TOP, EYE_SIZE = 0, 28
LEFT_EYE, RIGHT_EYE = 15, 217  # left edges at the minimum width
FRAME = 2  # the frame's distance from every edge

# Letters of res/eye.txt as screen colours.
EYE_COLOURS = {".": SILVER, "W": (255, 255, 255), "K": BLACK, "B": (0, 0, 255),
               "T": (0, 128, 128), "G": (0, 128, 0)}


def eye_map():
    """The left eye as designed, rows of (r, g, b)."""
    path = os.path.join(os.path.dirname(__file__), "..", "..", "res", "eye.txt")
    with open(path) as f:
        rows = [line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")]
    return [[EYE_COLOURS[letter] for letter in row] for row in rows]


class Shot:
    """A screenshot read relative to the pop-up's top left corner."""

    def __init__(self, window, png_path):
        self.left, self.top, self.width, self.height = b.geometry(window)
        self.screen = b.Screenshot(png_path)

    def pixel(self, x, y):
        return self.screen.pixel(self.left + x, self.top + y)

    def region(self):
        return [[self.pixel(x, y) for x in range(self.width)] for y in range(self.height)]

    def count(self, predicate, xs, ys):
        return sum(1 for y in ys for x in xs if predicate(self.pixel(x, y)))


def wait_drawn(window, png_path):
    """The screenshot (saved as png_path) once the pop-up has been painted."""
    def drawn():
        shot = Shot(window, png_path)
        return shot if shot.pixel(FRAME, 45) == BLACK and shot.pixel(0, 45) != BLACK else None
    return b.wait_for(drawn, timeout=1.5, what="the pop-up drawn")


def in_eye(x, y):
    return y < EYE_TOP + EYE_SIZE and any(e <= x < e + EYE_SIZE for e in (LEFT_EYE, RIGHT_EYE))


def check_centred(shot, screen):
    assert (shot.width, shot.height) == (WIDTH, HEIGHT), (shot.width, shot.height)
    assert (shot.left, shot.top) == screen.centred(WIDTH, HEIGHT), (shot.left, shot.top)


def check_frame(shot):
    """A black 1-pixel outline 2 pixels inside every edge; nothing black outside it."""
    right, bottom = WIDTH - 1 - FRAME, HEIGHT - 1 - FRAME
    for x in range(FRAME, right + 1):
        for y in (FRAME, bottom):
            assert shot.pixel(x, y) == BLACK, f"frame at {x},{y}: {shot.pixel(x, y)}"
    for y in range(FRAME, bottom + 1):
        for x in (FRAME, right):
            assert shot.pixel(x, y) == BLACK, f"frame at {x},{y}: {shot.pixel(x, y)}"
    margin = [(x, y) for y in range(HEIGHT) for x in range(WIDTH)
              if (x < FRAME or x > right or y < FRAME or y > bottom) and not in_eye(x, y)]
    for x, y in margin:
        assert shot.pixel(x, y) != BLACK, f"margin at {x},{y} is black"


def check_eyes(shot):
    """The left eye as designed (under the frame's top line), the right its mirror."""
    design = eye_map()
    for y in range(EYE_SIZE):
        for x in range(EYE_SIZE):
            want = BLACK if y == FRAME else design[y][x]
            left = shot.pixel(LEFT_EYE + x, EYE_TOP + y)
            assert left == want, f"left eye at {x},{y}: {left}, expected {want}"
            right = shot.pixel(RIGHT_EYE + EYE_SIZE - 1 - x, EYE_TOP + y)
            assert right == left, f"right eye at {EYE_SIZE - 1 - x},{y}: {right} vs {left}"


def check_label_boxes(shot, colour):
    """Both label boxes (where no text, picture or frame covers them) and the
    window between them have the window colour."""
    label2 = [(x, y) for y in (8, 12, 21) for x in (0, 1, 4, 13, 44, 48, 246, 255, 258, 259)]
    label1 = [(x, y) for y in (28, 30, 80, 82) for x in (0, 1, 3, 10, 130, 250, 256, 258, 259)]
    window = [(x, y) for y in (22, 25, 27, 83, 86, 90) for x in (0, 5, 60, 130, 200, 259)]
    for x, y in label2 + label1 + window:
        assert shot.pixel(x, y) == colour, f"{x},{y}: {shot.pixel(x, y)}, expected {colour}"


def check_texts(shot):
    """Red text in the large label, blue in the credit line, nothing else in either."""
    red = shot.count(lambda p: p[0] >= 200 and p[1] <= 60 and p[2] <= 60,
                     range(3, WIDTH - 3), range(28, 83))
    assert red > 500, f"{red} red pixels in the text"
    blue = shot.count(lambda p: p[2] >= 200 and p[0] <= 60 and p[1] <= 60,
                      range(LEFT_EYE + EYE_SIZE, RIGHT_EYE), range(8, 22))
    assert blue > 60, f"{blue} blue pixels in the credit line"


class ForegroundWatch(b.Probe):
    """Records the class of every window that becomes the foreground window,
    while `with ForegroundWatch(wine, probe_exe) as watch:` lasts."""

    def wait_ready(self):
        # Its first line, the window in front, comes as soon as it runs.
        b.wait_for(lambda: self.lines, what="the foreground probe")

    @property
    def classes(self):
        return [line for _, line in self.lines]
