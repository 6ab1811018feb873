"""A second start while Blinkora runs: the new copy ends at once with code 0,
the running copy shows its pop-up centred as a preview, one icon stays in
the notification area, and at log-off the running copy saves as usual."""

from blinkora import Program, Screenshot, geometry, running_copies, tray_windows, wait_for


def test_second_start_previews_the_running_copy(wine, exe, registry, screen, shots):
    registry.seed({"Text": ("REG_SZ", "Look away")})
    with Program(wine, exe) as p:
        tray = wait_for(tray_windows, what="the notification area")[0]
        one_icon = geometry(tray)
        p.wait_first_popup_over()

        p.start_again()
        assert len(running_copies()) == 1, running_copies()

        popup = wait_for(p.windows, timeout=20, what="the preview")[0]
        left, top, width, height = geometry(popup)
        assert (left, top) == screen.centred(width, height), (left, top)
        Screenshot(shots / "second-start-preview.png")
        assert tray_windows() == [tray]
        assert geometry(tray) == one_icon, "a second icon in the notification area"
        wait_for(lambda: not p.windows(), timeout=20, what="the preview to hide")

        assert p.running()
        p.end_session()
    registry.expect({"Text": ("REG_SZ", "Look away"), "Interval": ("REG_DWORD", "0x3")})
