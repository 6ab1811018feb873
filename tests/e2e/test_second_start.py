"""A second start while Blinkora runs: the new copy ends at once with code 0,
the running copy shows its pop-up centred as a preview, one icon stays in
the notification area, and at log-off the running copy saves as usual."""

import os

import blinkora as b


def test(exe):
    b.wine("reg", "delete", b.SETTINGS_KEY, "/f", check=False)
    b.reg_add("Text", "REG_SZ", "Look away")
    program = b.Program(exe)
    try:
        tray = b.wait_for(b.tray_windows, what="the notification area")[0]
        one_icon = b.geometry(tray)
        b.wait_first_popup_over()

        second = b.Program(exe)
        second.process.wait(timeout=60)
        assert second.process.returncode == 0, second.process.returncode
        assert len(b.running_copies()) == 1, b.running_copies()

        popup = b.wait_for(b.visible_windows, timeout=20, what="the preview")[0]
        left, top, width, height = b.geometry(popup)
        assert (left, top) == ((1024 - width) // 2, (768 - height) // 2), (left, top)
        b.Screenshot(os.path.join(b.output_dir(), "second-start-preview.png"))
        assert b.tray_windows() == [tray]
        assert b.geometry(tray) == one_icon, "a second icon in the notification area"
        b.wait_for(lambda: not b.visible_windows(), timeout=20, what="the preview to hide")

        assert program.running()
        program.end_session()
        assert program.process.returncode == 0, program.process.returncode
        b.expect_values({"Text": ("REG_SZ", "Look away"), "Interval": ("REG_DWORD", "0x3")})
    finally:
        program.kill()


if __name__ == "__main__":
    b.main(test)
