"""The X display: its windows, screenshots read as pixels, and the user's
keyboard and mouse."""

import ctypes
import subprocess
import threading
from typing import NamedTuple

from .wait import wait_for

TRAY_TITLE = r"^Wine System Tray$"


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


def window_name(window):
    """The title of an X window."""
    return subprocess.run(["xdotool", "getwindowname", str(window)], text=True,
                          capture_output=True, check=True).stdout.rstrip("\n")


def tray_windows():
    """Wine's notification area, a window at the top left with no window manager."""
    return visible_windows(title=TRAY_TITLE)


def icon_colours(shot, tray):
    """The colours in the icon's place: alone, at the notification area's left end."""
    left, top, _, height = geometry(tray)
    return {shot.pixel(left + dx, top + dy) for dx in range(height) for dy in range(height)}


def check_column_dark_pixels(shot, menu, row):
    """Dark pixels in the check-mark column of one of the tray menu's three
    items, in a menu of that geometry."""
    left, top, _, height = menu
    row_height = (height - 2) // 3
    y0 = top + 1 + row * row_height
    return sum(1 for x in range(left + 2, left + 18) for y in range(y0, y0 + row_height)
               if sum(shot.pixel(x, y)) < 200)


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
