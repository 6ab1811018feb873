"""Helpers for end-to-end tests of the real program under Wine and Xvfb.

pytest runs them inside tests/wine/with-wine, which gives a display and a
fresh prefix; conftest.py turns its command line into fixtures.
"""

import collections
import ctypes
import os
import re
import subprocess
import tempfile
import threading
import time
from typing import NamedTuple

SETTINGS_KEY = r"HKCU\Software\Quillmere\Blinkora"
RUN_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Run"
# What the program saves at exit of the values that were not stored.
SAVED_DEFAULTS = {
    "Interval": ("REG_DWORD", "0x3"),
    "ShowTime": ("REG_DWORD", "0x14"),
    "AutoStart": ("REG_DWORD", "0x0"),
    "FGColour": ("REG_DWORD", "0xff"),
    "BGColour": ("REG_DWORD", "0x8000000f"),
}
TRAY_TITLE = r"^Wine System Tray$"
SETTINGS_TITLE = r"^Blinkora settings$"


class Wine:
    """The Wine loader and server of the test's prefix, and the probe that
    tells what the system knows of its windows (window_states.c)."""

    def __init__(self, loader, server, window_states_exe=None):
        self.loader, self.server = loader, server
        self.window_states_exe = window_states_exe

    def run(self, *args, check=True, timeout=None):
        """Runs a program to its end; its output is read from files. The
        processes that the call starts in the session (its services, its
        desktop) would inherit pipes, and reading those to their end would
        wait for the session's."""
        with tempfile.TemporaryFile("w+") as out, tempfile.TemporaryFile("w+") as err:
            ended = subprocess.run([self.loader, *args], stdout=out, stderr=err,
                                   timeout=timeout)
            out.seek(0)
            err.seek(0)
            result = subprocess.CompletedProcess(ended.args, ended.returncode, out.read(),
                                                 err.read())
        if check:
            result.check_returncode()
        return result

    def start(self, *args, stdout=subprocess.DEVNULL, debug=None):
        """debug: Wine's debug channels (WINEDEBUG) for this process, whose
        notes then come on its stderr."""
        return subprocess.Popen([self.loader, *args], stdout=stdout,
                                stderr=subprocess.PIPE if debug else subprocess.DEVNULL,
                                env=dict(os.environ, WINEDEBUG=debug) if debug else None,
                                text=True)

    def window_states(self):
        """A line per visible window: enabled, answering, its thread's focus,
        capture and menu; or why that could not be learnt."""
        if not self.window_states_exe:
            return "(no probe given)"
        try:
            return self.run(self.window_states_exe, check=False, timeout=120).stdout
        except subprocess.TimeoutExpired:
            return "(the probe did not end)"

    def kill_session(self):
        """Kills every process of the prefix, the session's own too
        (wineserver -k); the server writes the registry to disk as it ends.
        A new one then serves the rest of the test, kept up between Wine
        calls as with-wine keeps its own."""
        subprocess.run([self.server, "-k"], timeout=60)
        subprocess.run([self.server, "-p"], check=True, timeout=60,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def _quoted(text):
    """A text as a .reg file writes it between its quotes."""
    return text.replace("\\", "\\\\").replace('"', '\\"')


def _unquoted(text):
    return re.sub(r'\\(.)', r'\1', text)


class Registry:
    """The prefix's registry through `wine reg`; a value is (type, data) as
    `reg query` prints it, for example ("REG_DWORD", "0x3"). Under the
    emulator each Wine start takes seconds: a whole key is seeded, and read,
    with one."""

    ROOTS = {"HKCU": "HKEY_CURRENT_USER", "HKLM": "HKEY_LOCAL_MACHINE"}

    def __init__(self, wine):
        self.wine = wine

    def add(self, name, kind, data, key=SETTINGS_KEY):
        self.wine.run("reg", "add", key, "/v", name, "/t", kind, "/d", data, "/f")

    def seed(self, values, key=SETTINGS_KEY):
        """The key holds these values and nothing else (REG_SZ, or REG_DWORD
        or REG_QWORD in decimal or 0x hex)."""
        self._import({key: values}, emptied=True)

    def add_all(self, values_by_key):
        """Adds each key's values, {key: {name: (type, data)}}, beside those
        it holds, with one Wine start."""
        self._import(values_by_key, emptied=False)

    def _import(self, values_by_key, emptied):
        # A .reg file of version 5 is UTF-16: texts in any script are
        # written as the system keeps them.
        lines = ["Windows Registry Editor Version 5.00", ""]
        for key, values in values_by_key.items():
            root, _, path = key.partition("\\")
            full_key = f"{self.ROOTS[root]}\\{path}"
            if emptied:
                lines += [f"[-{full_key}]", ""]
            if values:
                lines.append(f"[{full_key}]")
            for name, (kind, data) in values.items():
                if kind == "REG_DWORD":
                    lines.append(f'"{name}"=dword:{int(data, 0):08x}')
                elif kind == "REG_QWORD":
                    little_endian = int(data, 0).to_bytes(8, "little")
                    lines.append(f'"{name}"=hex(b):' + ",".join(f"{x:02x}" for x in little_endian))
                else:
                    assert kind == "REG_SZ", kind
                    lines.append(f'"{name}"="{_quoted(data)}"')
            lines.append("")
        with open(os.path.join(os.environ["WINEPREFIX"], "drive_c", "seed.reg"), "w",
                  encoding="utf-16") as f:
            f.write("\r\n".join(lines) + "\r\n")
        self.wine.run("reg", "import", r"C:\seed.reg")

    def text(self, name, key=SETTINGS_KEY):
        """A REG_SZ value's text in any script (reg query prints in the
        console's code page), or None: read from the key exported as UTF-16."""
        path = os.path.join(os.environ["WINEPREFIX"], "drive_c", "export.reg")
        if os.path.exists(path):
            os.remove(path)
        self.wine.run("reg", "export", key, r"C:\export.reg", "/y")
        with open(path, encoding="utf-16") as f:
            for line in f.read().splitlines():
                if line.startswith(f'"{name}"="') and line.endswith('"'):
                    return _unquoted(line[len(name) + 4:-1])
        return None

    def values(self, key=SETTINGS_KEY):
        """{name: (type, data)} of the values in the key."""
        return self._values(key)[0]

    def _values(self, key):
        """The values, and what `reg query` said."""
        said = self.wine.run("reg", "query", key, check=False)
        found = {}
        for line in said.stdout.splitlines():
            fields = line.split(None, 2)
            if len(fields) >= 2 and fields[1].startswith("REG_"):
                found[fields[0]] = fields[1], fields[2] if len(fields) == 3 else ""
        return found, f"reg query ended with {said.returncode}:\n{said.stdout}{said.stderr}"

    def query(self, name, key=SETTINGS_KEY):
        """(type, data) of a value, or None."""
        return self.values(key).get(name)

    def expect(self, values, key=SETTINGS_KEY):
        """Each name holds the (type, data) given."""
        stored, said = self._values(key)
        for name, value in values.items():
            assert stored.get(name) == value, \
                f"{name}: {stored.get(name)} instead of {value}; {said}"


def wait_for(predicate, timeout=90.0, step=0.05, what="condition"):
    # Generous by default: a fresh prefix starts its services, its desktop and
    # its notification area along with the program, which on a loaded machine
    # has been seen to take over 20 s; a wait that succeeds costs no more.
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    raise AssertionError(f"timed out waiting for {what}")


def visible_windows(*, classname=None, title=None):
    """Ids of the visible X windows whose class (Wine gives each window its
    exe's name) or title matches the regular expression."""
    what = ["--classname", classname] if classname else ["--name", title]
    return search_windows("--onlyvisible", *what)


def search_windows(*criteria):
    """Ids of the X windows that `xdotool search` finds. A window that goes
    while the search walks the tree ends it with an X error, having printed
    only some of the others: such a search is made again."""
    while True:
        found = subprocess.run(["xdotool", "search", *criteria], text=True, capture_output=True)
        if "X Error" not in found.stderr:
            return [int(w) for w in found.stdout.split()]


def tray_windows():
    """Wine's notification area, a window at the top left with no window manager."""
    return visible_windows(title=TRAY_TITLE)


def icon_colours(shot, tray):
    """The colours in the icon's place: alone, at the notification area's left end."""
    left, top, _, height = geometry(tray)
    return {shot.pixel(left + dx, top + dy) for dx in range(height) for dy in range(height)}


def settings_read():
    """True once the program has read its settings: its tray icon gets its
    picture only after that. For a program whose icon is alone in an area
    that was gone before it started."""
    tray = tray_windows()
    try:
        return bool(tray) and len(icon_colours(Screenshot(), tray[0])) > 3
    except subprocess.CalledProcessError:  # the area went meanwhile
        return False


def _processes_of_prefix():
    """(pid, name, command line) of each process that runs in this test's
    Wine prefix."""
    prefix = f"WINEPREFIX={os.environ['WINEPREFIX']}".encode()
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/comm", "rb") as f:
                name = f.read().strip()
            with open(f"/proc/{pid}/environ", "rb") as f:
                environment = f.read().split(b"\0")
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                command = f.read().replace(b"\0", b" ").decode(errors="replace").strip()
        except OSError:  # gone meanwhile
            continue
        if prefix in environment:
            yield int(pid), name, command


def running_copies():
    """{pid: command line} of the Blinkora processes in this test's Wine prefix."""
    return {pid: command for pid, name, command in _processes_of_prefix()
            if name == b"Blinkora.exe"}


def _thread_states(pid):
    """How many of the process's threads are in each state and wait where,
    as "2 S futex_wait_queue, 1 R -"; under the emulator each thread of the
    program is one of qemu's."""
    counts = collections.Counter()
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/stat") as f:
                state = f.read().rpartition(")")[2].split()[0]
            with open(f"/proc/{pid}/task/{tid}/wchan") as f:
                waits_in = f.read() or "-"
        except OSError:  # ended meanwhile
            continue
        counts[f"{state} {waits_in}"] += 1
    return ", ".join(f"{n} {where}" for where, n in sorted(counts.items()))


def prefix_processes():
    """A line per process of the prefix: its threads' states and where they
    wait, its command line."""
    lines = []
    for pid, _, command in _processes_of_prefix():
        try:
            lines.append(f"{pid} [{_thread_states(pid)}] {command}")
        except OSError:  # ended meanwhile
            continue
    return "\n".join(lines)


def window_list():
    """A line per visible named X window: its id, geometry, class and title."""
    lines = []
    for window in visible_windows(title=""):
        try:
            left, top, width, height = geometry(window)
            names = subprocess.run(["xprop", "-id", str(window), "WM_CLASS", "WM_NAME"],
                                   text=True, capture_output=True, check=True).stdout
        except subprocess.CalledProcessError:  # gone meanwhile
            continue
        names = " ".join(line.partition("=")[2].strip() for line in names.splitlines())
        if names.strip():  # inner windows have no names
            lines.append(f"{window} {width}x{height}+{left}+{top} {names}")
    return "\n".join(lines)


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


def geometry(window):
    """(left, top, width, height) of an X window."""
    out = subprocess.run(["xwininfo", "-id", str(window)], text=True,
                         capture_output=True, check=True).stdout
    fields = {}
    for line in out.splitlines():
        key, _, value = line.strip().partition(":")
        fields[key] = value.strip()
    return (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
            int(fields["Width"]), int(fields["Height"]))


class Screen(NamedTuple):
    width: int
    height: int

    def centred(self, width, height):
        """Where a window of this size sits when centred."""
        return (self.width - width) // 2, (self.height - height) // 2


def screen():
    width, height = subprocess.run(["xdotool", "getdisplaygeometry"], text=True,
                                   capture_output=True, check=True).stdout.split()
    return Screen(int(width), int(height))


class Screenshot:
    """The whole screen, read as pixels; also saved as PNG for a look."""

    def __init__(self, png_path=None):
        self.ppm = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                                  check=True, capture_output=True).stdout
        if png_path:
            self.save(png_path)
        self.width, self.height, offset = _parse_ppm_header(self.ppm)
        self.pixels = self.ppm[offset:]

    def save(self, png_path):
        # Written in the background: the first pop-up lasts 2 s at most,
        # and a test must not spend them converting pictures.
        convert = subprocess.Popen(["convert", "ppm:-", str(png_path)], stdin=subprocess.PIPE)
        convert.stdin.write(self.ppm)
        convert.stdin.close()

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])


def _parse_ppm_header(data):
    tokens, pos = [], 0
    while len(tokens) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        tokens.append(data[start:pos])
    assert tokens[0] == b"P6" and tokens[3] == b"255", tokens
    return int(tokens[1]), int(tokens[2]), pos + 1


def preview_panel_line(shot, left, top):
    """The pixels across the settings dialog's preview panel, through its
    text, for a dialog whose top left corner is at left, top."""
    return [shot.pixel(left + px, top + 60) for px in range(12, 94)]


def wait_drawn(window):
    """Until the window's top left corner is painted. A window paints once
    its program is back in its message loop, after the show that made it
    active: keys typed from then on reach it."""
    left, top, _, _ = geometry(window)
    wait_for(lambda: Screenshot().pixel(left + 8, top + 8) != (0, 0, 0), timeout=10,
             what="the window drawn")


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)


def pointer():
    """Where the pointer is: (x, y)."""
    out = subprocess.run(["xdotool", "getmouselocation"], text=True, capture_output=True,
                         check=True).stdout
    fields = dict(field.split(":", 1) for field in out.split())
    return int(fields["x"]), int(fields["y"])


def move_mouse(x, y):
    # With --sync, until the pointer is there: the keys that follow go to the
    # window under it. A pointer already there never moves, and xdotool would
    # wait about 15 s for it to.
    if pointer() != (x, y):
        subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y)], check=True)


def toggle_start_with_windows(dialog):
    """Flips the settings dialog's "Start when Windows starts" and confirms
    with Alt+O."""
    left, top, _, _ = geometry(dialog)
    # With no window manager the keys go to the window under the pointer.
    move_mouse(left + 84, top + 180)
    # Tab order: text, interval, show time, OK, Cancel, check box.
    for _ in range(5):
        key("Tab")
    key("space")
    key("alt+o")


def click(x, y, button):
    move_mouse(x, y)
    subprocess.run(["xdotool", "click", str(button)], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "20", text], check=True)


class CharacterKeys:
    """Gives each character of text beyond ASCII a key of its own while open,
    so that `xdotool type` finds it in the keyboard map. Otherwise xdotool
    binds a spare key for each such character only for a moment, and a Wine
    slower than that moment (the emulated one) reads the key once it is gone.
    Wine gives a key whose symbol it does not know one of a few spare virtual
    keys, too few for a dozen characters beside the media and launch keys
    (XF86*) of the virtual keyboard: those are taken off while this is open.
    The server keeps a binding as long as the connection that made it."""

    def __init__(self, text):
        self.characters = sorted({c for c in text if ord(c) > 0x7F})

    def __enter__(self):
        x = self.x = ctypes.CDLL("libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
        self.display = ctypes.c_void_p(x.XOpenDisplay(None))
        assert self.display.value, "no display"
        low, high, per = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
        x.XDisplayKeycodes(self.display, ctypes.byref(low), ctypes.byref(high))
        count = high.value - low.value + 1
        symbols = x.XGetKeyboardMapping(self.display, low.value, count, ctypes.byref(per))
        self.per = per.value
        self.saved = {}
        spare = []
        # The first key with no symbol is left to xdotool's own use.
        for i in range(1 if not any(symbols[j] for j in range(self.per)) else 0, count):
            keys = [symbols[i * self.per + j] for j in range(self.per)]
            if all(k == 0 or 0x1008FF00 <= k <= 0x1008FFFF for k in keys):
                self.saved[low.value + i] = keys
                spare.append(low.value + i)
        x.XFree(symbols)
        assert len(spare) >= len(self.characters), "too few spare keys"
        for key in spare:
            self._bind(key, [0] * self.per)
        for key, c in zip(spare, self.characters):
            # A character's keysym: its code from U+0100 on with 0x01000000 added.
            self._bind(key, [ord(c) if ord(c) <= 0xFF else 0x01000000 | ord(c)] * self.per)
        x.XSync(self.display, 0)
        return self

    def _bind(self, key, keysyms):
        self.x.XChangeKeyboardMapping(self.display, key, self.per,
                                      (ctypes.c_ulong * self.per)(*keysyms), 1)

    def __exit__(self, *_):
        for key, keysyms in self.saved.items():
            self._bind(key, keysyms)
        self.x.XCloseDisplay(self.display)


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


class WindowLog:
    """Records every window that the X server maps (xev on the root window)
    from before a program starts: a window that came and went while the test
    was busy elsewhere is still seen, even one that only flashed. Under load
    a start can take longer than the first pop-up's 2 s, counted from the
    program's creation, and the pop-up then only flashes."""

    def __init__(self):
        self.mapped = []
        self._xev = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"],
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        previous = ""
        for line in self._xev.stdout:
            if previous.startswith("MapNotify"):
                # "    event 0x..., window 0x..., override ...": the mapped one.
                self.mapped.append(int(line.split("window ")[1].split(",")[0], 16))
            previous = line

    def seen(self, classname):
        """The windows of the class (a regular expression) mapped so far.
        Those visible now count too: xev may start listening only after a
        loaded machine has mapped the first of them."""
        ours = set(search_windows("--classname", classname))
        return [w for w in self.mapped if w in ours] or visible_windows(classname=classname)

    def close(self):
        self._xev.kill()
        self._xev.wait()


class Program:
    """A Windows program running under Wine, ended on every way out of
    `with Program(wine, exe) as p:`."""

    def __init__(self, wine, exe, debug=None):
        self.wine, self.exe, self.debug = wine, exe, debug
        self.classname = "^" + re.escape(os.path.basename(exe)) + "$"
        self.notes = []  # Wine's notes on the debug channels given

    def __enter__(self):
        self.log = WindowLog()
        self.process = self.wine.start(self.exe, debug=self.debug)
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
