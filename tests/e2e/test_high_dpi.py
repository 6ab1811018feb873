"""At 144 DPI (150 %) everything is laid out 1.5 times its designed size,
crisp: the pop-up is 390 x 137, centred, its text drawn with a font of
height -72, the eyes 42 pixels square, the frame two pixels wide; the
settings dialog's client area is 254 x 375. When told that its monitor now
has 96 DPI the open dialog lays itself out at its designed size, where the
system suggests."""

from blinkora import SETTINGS_KEY, Program, Screenshot, geometry, wait_drawn, wait_for

DESKTOP_KEY = r"HKCU\Control Panel\Desktop"
SILVER = (192, 192, 192)


def scaled(pixels, dpi):
    """MulDiv(pixels, dpi, 96), as the program scales."""
    return (pixels * dpi + 48) // 96


def is_red(p):
    return p[0] >= 200 and p[1] <= 80 and p[2] <= 80


def is_dark(p):
    return sum(p) < 200


def check_popup(popup, shot, screen, text_width):
    """text_width: "Blinkora!" as wide as Arial -72 measures in this prefix,
    whichever font stands for Arial here."""
    left, top, width, height = popup

    def at(x, y):
        return shot.pixel(left + x, top + y)

    # "Blinkora!" is narrower than the scaled minimum width, 390.
    assert (width, height) == (390, 137), (width, height)
    assert (left, top) == screen.centred(width, height), (left, top)

    # The frame: two pixels wide, 3 pixels inside the edges.
    for y in (40, 68, 100):
        column = [at(x, y) for x in range(2, 6)]
        assert not is_dark(column[0]) and is_dark(column[1]) and is_dark(column[2]) \
            and not is_dark(column[3]), f"frame at y {y}: {column}"

    # The text in a font of height -72: its ink as tall as that, and as wide
    # as the text measures, but for the letters' side bearings.
    red = [(x, y) for y in range(42, 125) for x in range(6, width - 6) if is_red(at(x, y))]
    ink_width = max(x for x, _ in red) - min(x for x, _ in red) + 1
    ink_height = max(y for _, y in red) - min(y for _, y in red) + 1
    assert 0.85 * text_width <= ink_width <= text_width and ink_height >= 50, \
        f"text ink {ink_width} x {ink_height}, the text measures {text_width} wide"

    # The eyes: 42 pixels square at width / 2 - 173 and width / 2 + 131.
    eyes = (width // 2 - scaled(115, 144), width // 2 + scaled(87, 144))
    assert eyes == (22, 326), eyes
    for eye in eyes:
        assert at(eye, 41) == SILVER and at(eye + 41, 41) == SILVER, f"eye at {eye}"
        assert at(eye - 1, 41) != SILVER and at(eye + 42, 41) != SILVER, f"eye at {eye}"
        assert is_dark(at(eye + 21, 21)), f"the pupil of the eye at {eye}"


def check_bevel(dialog, shot, dpi):
    """The lowered bevel round the credits: its left edge, one pixel, where
    the design scaled to dpi puts it."""
    left, top, _, _ = geometry(dialog)
    x = scaled(4, dpi)
    rows = range(scaled(152, dpi), scaled(212, dpi))
    face = shot.pixel(left + x - 1, top + rows[0])
    edge = [y for y in rows if shot.pixel(left + x, top + y) != face]
    assert len(edge) == len(rows), f"bevel edge at x {x}: {len(edge)} of {len(rows)} rows"


def test_laid_out_at_144_dpi_and_again_at_96(wine, exe, registry, dpi_changed_exe,
                                             text_extent_exe, screen, shots):
    text_width = int(wine.run(text_extent_exe, "Arial", "-72", "Blinkora!").stdout.split()[-1])
    registry.add_all({DESKTOP_KEY: {"LogPixels": ("REG_DWORD", "144")},
                      SETTINGS_KEY: {"ShowTime": ("REG_DWORD", "100")}})
    with Program(wine, exe) as p:
        # Looked at in a preview, which lasts the 10 s show time from its
        # show: under a slow start the first pop-up may go before it is painted.
        p.wait_first_popup_over()
        p.start_again()
        window = wait_for(p.windows, what="the preview")[0]
        popup = geometry(window)

        def drawn():
            # The frame, drawn last, with the ground beside it, from top to
            # bottom: a slow machine shows a window before its painting.
            shot = Screenshot(shots / "dpi144-popup.png")
            left, top = popup[:2]
            return shot if all(is_dark(shot.pixel(left + 3, top + y))
                               and not is_dark(shot.pixel(left + 2, top + y))
                               for y in (40, 68, 100)) else None
        check_popup(popup, wait_for(drawn, timeout=5, what="the preview drawn"), screen,
                    text_width)
        wait_for(lambda: not p.windows(), timeout=20, what="the preview to hide")

        dialog = p.open_settings()
        left, top, width, height = geometry(dialog)
        assert (width, height) == (254, 375), (width, height)
        assert abs(left + width // 2 - screen.width // 2) <= 1, left
        check_bevel(dialog, Screenshot(shots / "dpi144-settings.png"), 144)

        # The frame of 96 DPI is smaller, so the suggestion is too.
        wine.run(dpi_changed_exe, "Blinkora settings", "96", "100", "50", "175", "275")
        wait_for(lambda: geometry(dialog)[2:] == (169, 250), timeout=10,
                 what="the dialog at its designed size")
        left, top, _, _ = geometry(dialog)
        assert 100 <= left <= 110 and 50 <= top <= 90, f"not where suggested: {left}, {top}"
        wait_drawn(dialog)
        check_bevel(dialog, Screenshot(shots / "dpi144-settings-at-96.png"), 96)

        p.close_settings(dialog)
        p.quit_through_menu()
