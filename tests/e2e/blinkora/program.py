"""The program under test and the helper programs beside it, each ended on
every way out of its `with`, and what a failure leaves for its report."""

import os
import re
import signal
import subprocess
import threading
import time

from .display import (Screenshot, WindowLog, click, geometry, icon_colours, key, move_mouse,
                      tray_windows, visible_windows, wait_drawn, window_list)
from .session import prefix_processes, running_copies
from .wait import wait_for

SETTINGS_TITLE = r"^Blinkora settings$"


def settings_read():
    """True once the program has read its settings: its tray icon gets its
    picture only after that. For a program whose icon is alone in an area
    that was gone before it started."""
    tray = tray_windows()
    try:
        return bool(tray) and len(icon_colours(Screenshot(), tray[0])) > 3
    except subprocess.CalledProcessError:  # the area went meanwhile
        return False


class Evidence:
    """What the screen showed, its visible windows as X and as Windows know
    them, and what the prefix's processes were doing at a test's failure,
    for its report."""

    def __init__(self, wine):
        try:
            self.screen = Screenshot()
        except subprocess.CalledProcessError:  # the display went
            self.screen = None
        self.processes = prefix_processes()
        self.windows = window_list()
        self.window_states = wine.window_states() if wine else "(no prefix)"


def preview_panel_line(shot, left, top):
    """The pixels across the settings dialog's preview panel, through its
    text, for a dialog whose top left corner is at left, top."""
    return [shot.pixel(left + px, top + 60) for px in range(12, 94)]


def toggle_start_with_windows(dialog, confirm=True):
    """Flips the settings dialog's "Start when Windows starts" and, unless
    told not to, confirms with Alt+O."""
    left, top, _, _ = geometry(dialog)
    # With no window manager the keys go to the window under the pointer.
    move_mouse(left + 84, top + 180)
    # Tab order: text, interval, show time, OK, Cancel, check box.
    for _ in range(5):
        key("Tab")
    key("space")
    if confirm:
        key("alt+o")


class Probe:
    """A helper program under Wine whose output lines are collected; ended
    on every way out of `with Probe(wine, exe) as probe:`."""

    def __init__(self, wine, exe, *args, ready=None):
        self.lines = []
        self.process = subprocess.Popen([wine.loader, exe, *args], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                        text=True, encoding="utf-8")
        threading.Thread(target=self._read, daemon=True).start()
        self.ready = ready

    def __enter__(self):
        try:
            self.wait_ready()
        except BaseException:
            self.__exit__()
            raise
        return self

    def wait_ready(self):
        """Until it has said it is ready, if it says so."""
        if self.ready:
            self.wait_line(self.ready)

    def __exit__(self, *_):
        self.process.kill()
        self.process.wait()

    def _read(self):
        for line in self.process.stdout:
            self.lines.append((time.monotonic(), line.rstrip("\n")))

    def wait_line(self, text):
        """The time the line came; a probe that is the prefix's first process
        waits for a whole session to start."""
        return wait_for(lambda: next((t for t, line in self.lines if line == text), None),
                        what=f"'{text}' from the probe")

    def say(self, text):
        self.process.stdin.write(text + "\n")
        self.process.stdin.flush()


class Program:
    """A Windows program running under Wine, ended on every way out of
    `with Program(wine, exe) as p:`. starter: the program and options that
    start it and wait for its end (Wine's `start /min /wait /unix`), whose
    process then stands for its own."""

    def __init__(self, wine, exe, debug=None, starter=()):
        self.wine, self.exe, self.debug, self.starter = wine, exe, debug, starter
        self.classname = "^" + re.escape(os.path.basename(exe)) + "$"
        self.notes = []  # Wine's notes on the debug channels given

    def __enter__(self):
        self.log = WindowLog()
        self.process = self.wine.start(*self.starter, self.exe, debug=self.debug)
        if self.debug:
            threading.Thread(target=self._take_notes, daemon=True).start()
        return self

    def _take_notes(self):
        for line in self.process.stderr:
            self.notes.append(line.rstrip("\n"))

    def __exit__(self, _, failure, __):
        # Taken before the program is ended, which would change both.
        if failure is not None and not hasattr(failure, "evidence"):
            failure.evidence = Evidence(self.wine)
        self.log.close()
        if self.running():
            self.process.kill()
        self.process.wait()
        # The starter's end leaves the program running.
        if self.starter:
            for pid in running_copies():
                os.kill(pid, signal.SIGKILL)

    def running(self):
        return self.process.poll() is None

    def windows(self):
        """Ids of its visible windows: pop-up, menu, dialogs, reports."""
        return visible_windows(classname=self.classname)

    def wait_started(self):
        """Until its settings are loaded (the icon is up) and its pop-up has shown."""
        wait_for(tray_windows, what="the notification area")
        self.wait_first_popup()

    def wait_first_popup(self):
        """Until the pop-up that comes at start has shown; a program that
        ends before is a failure at once."""
        def shown():
            assert self.running(), \
                f"ended with code {self.process.returncode} before its first pop-up"
            return self.log.seen(self.classname)
        wait_for(shown, what="the first pop-up")

    def wait_first_popup_over(self):
        """The first pop-up comes at start and goes about 2 s later."""
        self.wait_first_popup()
        wait_for(lambda: not self.windows(), timeout=15, what="the first pop-up to hide")

    def start_again(self):
        """A second start, which ends at once with code 0 and makes this copy
        preview its pop-up, centred, for its show time."""
        second = self.wine.start(self.exe)
        assert second.wait(timeout=90) == 0, second.returncode

    def start_with(self, *options):
        """Another start with these options, which hands them to this copy;
        its exit code once it has ended."""
        return self.wine.start(self.exe, *options).wait(timeout=90)

    def wait_ended(self, timeout=20):
        """Until it has ended with code 0 and its icon has gone."""
        self.process.wait(timeout=timeout)
        assert self.process.returncode == 0, self.process.returncode
        wait_for(lambda: not tray_windows(), timeout=20, what="the icon to go")

    def end_session(self):
        """Windows logs off: the program must save and end."""
        self.wine.run("wineboot", "--end-session", check=False)
        self.wait_ended(timeout=60)
        # The session's server and its own processes stay up (with-wine
        # keeps them): what the log-off ends is the programs, and no copy of
        # this one may be left when the test goes on.
        wait_for(lambda: not running_copies(), timeout=60, what="every copy to end")

    def icon_point(self):
        """Where its icon sits: alone, at the notification area's left end."""
        tray = wait_for(tray_windows, what="the notification area")[0]
        left, top, _, height = geometry(tray)
        return left + height // 2, top + height // 2

    def open_menu(self):
        """Right-clicks the icon and returns the menu's geometry once it is drawn."""
        shown = set(self.windows())  # an error report may be open
        click(*self.icon_point(), 3)
        menu = wait_for(lambda: [w for w in self.windows() if w not in shown], what="the menu")
        assert len(menu) == 1, f"one menu window expected, got {[geometry(w) for w in menu]}"
        box = geometry(menu[0])
        left, top, width, _ = box
        wait_for(lambda: Screenshot().pixel(left + width // 2, top + 1) != (0, 0, 0),
                 timeout=10, what="the menu drawn")
        return box

    def open_settings(self):
        """Chooses Settings in the tray menu; returns the dialog's id once drawn."""
        self.open_menu()
        key("s")
        dialog = wait_for(lambda: visible_windows(title=SETTINGS_TITLE),
                          what="the settings dialog")[0]
        wait_drawn(dialog)
        return dialog

    def close_settings(self, dialog, keys="Escape"):
        """Closes the settings dialog with the keys (Escape cancels, Alt+O
        confirms); returns once the preview that follows has hidden."""
        shown = set(self.windows())  # the dialog, and an error report under it

        def preview():
            return [w for w in self.windows() if w not in shown]
        left, top, _, _ = geometry(dialog)
        # With no window manager the keys go to the window under the pointer.
        move_mouse(left + 84, top + 180)
        key(keys)
        wait_for(lambda: not visible_windows(title=SETTINGS_TITLE), timeout=20,
                 what="the dialog to close")
        # The preview comes a moment after the dialog has gone.
        wait_for(preview, timeout=20, what="the preview")
        wait_for(lambda: not preview(), timeout=20, what="the preview to hide")

    def quit_through_menu(self):
        """Chooses Quit in the tray menu: the program ends and its icon goes."""
        self.open_menu()
        key("q")
        self.wait_ended()
