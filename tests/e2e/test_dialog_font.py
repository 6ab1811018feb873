"""The settings dialog in its own font, "MS Sans Serif" -11, as on Windows:
the auto-sized labels are as wide as the design gives ("Pop-up text:" 57,
"min" 16, "sec/10" 34 pixels) and no caption of the dialog is clipped."""

from blinkora import Program, Screenshot, geometry, wait_for

FONT = ("MS Sans Serif", "-11")
AUTO_SIZED = {"Pop-up text:": (8, 8, 57), "min": (132, 83, 16), "sec/10": (132, 107, 34)}


def is_dark(p):
    return sum(p) < 300


def is_red(p):
    return p[0] >= 180 and p[1] <= 80 and p[2] <= 80


class Dialog:
    """A screenshot read in the dialog's client coordinates."""

    def __init__(self, window, png_path):
        self.left, self.top, self.width, self.height = geometry(window)
        self.shot = Screenshot(png_path)

    def ink(self, xs, top, height=13, test=is_dark):
        """First and last column in xs with ink in the rows of a line."""
        columns = [x for x in xs for y in range(top, top + height)
                   if test(self.shot.pixel(self.left + x, self.top + y))]
        assert columns, f"no ink in x {xs.start}..{xs.stop}, y {top}"
        return min(columns), max(columns)


def test_dialog_font_fits_every_caption(wine, exe, text_extent_exe, shots):
    measured = wine.run(text_extent_exe, *FONT, *AUTO_SIZED).stdout.split("\n")
    assert measured[0] == FONT[0], f"the prefix lacks the font: {measured[0]}"
    widths = dict(zip(AUTO_SIZED, (int(w) for w in measured[1:4])))
    assert widths == {text: w for text, (_, _, w) in AUTO_SIZED.items()}, widths

    with Program(wine, exe) as p:
        p.wait_first_popup_over()
        window = p.open_settings()
        left, top, width, height = geometry(window)
        assert (width, height) == (169, 250), (width, height)
        wait_for(lambda: Screenshot().pixel(left + 8, top + 200) != (0, 0, 0), timeout=10,
                 what="the dialog drawn")
        dialog = Dialog(window, shots / "dialog-font.png")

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

        p.close_settings(window)
        p.quit_through_menu()
