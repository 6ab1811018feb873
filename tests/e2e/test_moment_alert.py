"""Screen readers hear each show of the pop-up: an alert for its window,
named by the pop-up text, while nothing visible changes."""

import blinkora as b


def test_each_show_is_an_alert_named_by_the_text(wine, exe, registry, alerts_exe):
    registry.add("Text", "REG_SZ", "Rest your eyes")
    with b.Probe(wine, alerts_exe, ready="listening") as listener, \
            b.Program(wine, exe) as p:
        p.wait_started()
        heard = b.wait_for(lambda: next((line for _, line in listener.lines
                                         if line.startswith("Rest your eyes")), None),
                           timeout=20, what=f"the alert (heard: {listener.lines})")
        text, name = heard.split("\t")
        assert text == "Rest your eyes", text
        assert name == "Rest your eyes", f"accessible name {name!r}"
