"""The settings dialog in its own font, "MS Sans Serif" -11, as on Windows:
the auto-sized labels are as wide as the design gives ("Pop-up text:" 57,
"min" 16, "sec/10" 34 pixels) and no caption of the dialog is clipped."""

import os
import subprocess

import blinkora as b

TEXT_EXTENT = os.environ["BLINKORA_TEXT_EXTENT"]
FONT = ("MS Sans Serif", "-11")
AUTO_SIZED = {"Pop-up text:": (8, 8, 57), "min": (132, 83, 16), "sec/10": (132, 107, 34)}


def is_dark(p):
    return sum(p) < 300


def is_red(p):
    return p[0] >= 180 and p[1] <= 80 and p[2] <= 80


class Dialog:
    """A screenshot read in the dialog's client coordinates."""

    def __init__(self, window, name):
        self.left, self.top, self.width, self.height = b.geometry(window)
        self.shot = b.Screenshot(os.path.join(b.output_dir(), name))

    def ink(self, xs, top, height=13, test=is_dark):
        """First and last column in xs with ink in the rows of a line."""
        columns = [x for x in xs for y in range(top, top + height)
                   if test(self.shot.pixel(self.left + x, self.top + y))]
        assert columns, f"no ink in x {xs.start}..{xs.stop}, y {top}"
        return min(columns), max(columns)


def test(exe):
    measured = subprocess.run([b.WINE, TEXT_EXTENT, *FONT, *AUTO_SIZED], check=True,
                              text=True, capture_output=True).stdout.split("\n")
    assert measured[0] == FONT[0], f"the prefix lacks the font: {measured[0]}"
    widths = dict(zip(AUTO_SIZED, (int(w) for w in measured[1:4])))
    assert widths == {text: w for text, (_, _, w) in AUTO_SIZED.items()}, widths

    program = b.Program(exe)
    try:
        x, y = b.tray_icon_point()
        b.wait_first_popup_over()
        window = b.open_settings(x, y)
        left, top, width, height = b.geometry(window)
        assert (width, height) == (169, 250), (width, height)
        b.wait_for(lambda: b.Screenshot().pixel(left + 8, top + 200) != (0, 0, 0), timeout=10,
                   what="the dialog drawn")
        dialog = Dialog(window, "dialog-font.png")

        # Each auto-sized label ends with its text: its box is the text's width.
        for text, (lx, ly, w) in AUTO_SIZED.items():
            first, last = dialog.ink(range(lx - 2, width), ly)
            assert lx <= first and lx + w - 3 <= last < lx + w, f"{text}: ink {first}..{last}"

        # Nothing runs into an edge of its box.
        first, _ = dialog.ink(range(0, 57), 83)
        assert first > 0, "Interval: cut at the left"
        first, _ = dialog.ink(range(0, 57), 107)
        assert first > 0, "Show time: cut at the left"
        _, last = dialog.ink(range(8, 169), 130, height=13)
        assert last < 166, f"the check box caption ends at {last}"
        for line_top in (152, 168, 184, 200):
            first, last = dialog.ink(range(6, 163), line_top)
            assert first > 8 and last < 160, f"credit line at {line_top}: {first}..{last}"
        first, last = dialog.ink(range(10, 95), 54, test=is_red)
        assert first > 10 and last < 94, f"panel caption: {first}..{last}"

        b.move_mouse(left + 84, top + 100)
        b.key("Escape")
        b.wait_for(lambda: not b.settings_dialogs(), timeout=20, what="the dialog to close")
        b.wait_for(lambda: not b.visible_windows(), timeout=15, what="the preview to hide")
        b.open_menu(x, y)
        b.key("q")
        program.process.wait(timeout=20)
        assert program.process.returncode == 0, program.process.returncode
    finally:
        program.kill()


if __name__ == "__main__":
    b.main(test)
