"""Screen readers hear each show of the pop-up: an alert for its window,
named by the pop-up text, while nothing visible changes."""

import blinkora as b
import moment


def test_each_show_is_an_alert_named_by_the_text(exe):
    b.reg_add("Text", "REG_SZ", "Rest your eyes")
    listener = moment.Probe("BLINKORA_ALERTS", ready="listening")
    program = b.Program(exe)
    try:
        b.wait_for(moment.popup_shown, what="the first pop-up")
        b.wait_for(lambda: any(line.startswith("Rest your eyes") for _, line in listener.lines),
                   timeout=20, what=f"the alert (heard: {listener.lines})")
        text, name = next(line for _, line in listener.lines
                          if line.startswith("Rest your eyes")).split("\t")
        assert text == "Rest your eyes", text
        assert name == "Rest your eyes", f"accessible name {name!r}"
    finally:
        program.kill()
        listener.stop()


if __name__ == "__main__":
    b.main(test_each_show_is_an_alert_named_by_the_text)
