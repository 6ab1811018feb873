"""Text in any script: a pop-up text stored in four scripts and an emoji is
the pop-up's name, as a screen reader hears it, and comes back unchanged
after a log-off; Greek and Cyrillic typed into the dialog reach the preview
and the store as typed."""

import blinkora as b

STORED = "Rest Ω Отдохни 休息 👀"
TYPED = "Ωμέγα Привет"


def heard(listener, text):
    """The window text and accessible name of the first alert for text."""
    line = b.wait_for(lambda: next((line for _, line in listener.lines
                                    if line.startswith(text)), None),
                      timeout=60, what=f"the alert for {text!r} (heard: {listener.lines})")
    return tuple(line.split("\t"))


def field_has_dark_ink(shot, left, top):
    return any(sum(shot.pixel(left + x, top + y)) < 150
               for x in range(10, 60) for y in range(28, 42))


def test_a_stored_text_in_any_script_is_shown_and_kept(wine, exe, registry, alerts_exe, shots):
    registry.seed({"Text": ("REG_SZ", STORED)})
    with b.Probe(wine, alerts_exe, ready="listening") as listener, b.Program(wine, exe) as p:
        p.wait_first_popup_over()
        p.start_again()  # a preview, up for its whole show time
        assert heard(listener, STORED) == (STORED, STORED)
        popup = b.wait_for(p.windows, what="the preview")[0]
        b.wait_drawn(popup)
        b.Screenshot(shots / "any-script-popup.png")
        p.end_session()
    assert registry.text("Text") == STORED


def test_greek_and_cyrillic_typed_reach_the_preview_and_the_store(wine, exe, registry,
                                                                  alerts_exe, shots):
    with b.CharacterKeys(TYPED), b.Probe(wine, alerts_exe, ready="listening") as listener, \
            b.Program(wine, exe) as p:
        p.wait_first_popup_over()
        dialog = p.open_settings()
        left, top, _, _ = b.geometry(dialog)
        # With no window manager the keys go to the window under the pointer.
        b.move_mouse(left + 84, top + 180)
        b.type_text(TYPED)  # replaces the selected text
        # Drawn dark on the field's white, no longer selected (light on blue).
        b.wait_for(lambda: field_has_dark_ink(b.Screenshot(), left, top), timeout=10,
                   what="the typed text drawn in the field")
        b.Screenshot(shots / "any-script-dialog.png")
        p.close_settings(dialog, keys="alt+o")
        assert heard(listener, TYPED) == (TYPED, TYPED)
        p.quit_through_menu()
    assert registry.text("Text") == TYPED
