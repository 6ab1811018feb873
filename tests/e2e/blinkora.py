"""Helpers for end-to-end tests of the real program under Wine and Xvfb.

Run inside tests/wine/with-wine, which gives DISPLAY and a fresh WINEPREFIX.
"""

import os
import subprocess
import sys
import time

WINE = "/usr/lib/wine/wine64"
SETTINGS_KEY = r"HKCU\Software\Quillmere\Blinkora"
RUN_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Run"


def wine(*args, check=True, capture=True):
    return subprocess.run([WINE, *args], check=check, text=True,
                          capture_output=capture)


def reg_add(name, kind, data, key=SETTINGS_KEY):
    wine("reg", "add", key, "/v", name, "/t", kind, "/d", data, "/f")


def reg_query(name, key=SETTINGS_KEY):
    """(type, data) of a value as `reg query` prints it, or None."""
    out = wine("reg", "query", key, "/v", name, check=False).stdout
    for line in out.splitlines():
        fields = line.split(None, 2)
        if len(fields) >= 2 and fields[0] == name:
            return fields[1], fields[2] if len(fields) == 3 else ""
    return None


def expect_values(expected, key=SETTINGS_KEY):
    """Each name holds the (type, data) given."""
    for name, value in expected.items():
        got = reg_query(name, key)
        assert got == value, f"{name}: {got} instead of {value}"


def wait_for(predicate, timeout=30.0, step=0.05, what="condition"):
    # Generous by default: a fresh prefix on a loaded machine starts slowly,
    # and a wait that succeeds costs no more for it.
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    raise AssertionError(f"timed out waiting for {what}")


def visible_windows(classname=r"^Blinkora\.exe$"):
    """Ids of the program's visible X windows."""
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname", classname],
                         text=True, capture_output=True).stdout
    return [int(w) for w in out.split()]


def wait_first_popup_over():
    """The first pop-up comes at start and goes about 2 s later."""
    wait_for(visible_windows, what="the first pop-up")
    wait_for(lambda: not visible_windows(), timeout=15, what="the first pop-up to hide")


def visible_windows_named(name):
    """Ids of the visible X windows whose title matches name."""
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name],
                         text=True, capture_output=True).stdout
    return [int(w) for w in out.split()]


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


class Screenshot:
    """The whole screen, read as pixels; also saved as PNG for a look."""

    def __init__(self, png_path=None):
        ppm = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], check=True,
                             capture_output=True).stdout
        if png_path:
            subprocess.run(["convert", "ppm:-", png_path], input=ppm, check=True)
        header, self.width, self.height, offset = _parse_ppm_header(ppm)
        self.pixels = ppm[offset:]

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
    return tokens[0], int(tokens[1]), int(tokens[2]), pos + 1


class Program:
    """Blinkora.exe running under Wine."""

    def __init__(self, exe):
        self.exe = exe
        self.process = subprocess.Popen([WINE, exe], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)

    def running(self):
        return self.process.poll() is None

    def end_session(self, timeout=60):
        """Windows logs off: the program must save and end."""
        wine("wineboot", "--end-session", check=False)
        self.process.wait(timeout=timeout)

    def kill(self):
        if self.running():
            self.process.kill()
            self.process.wait()


def running_copies():
    """{pid: command line} of the Blinkora processes in this test's Wine prefix."""
    prefix = f"WINEPREFIX={os.environ['WINEPREFIX']}".encode()
    copies = {}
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
        if name == b"Blinkora.exe" and prefix in environment:
            copies[int(pid)] = command
    return copies


def tray_windows():
    """Wine's notification area, a window at the top left with no window manager."""
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Wine System Tray$"],
                         text=True, capture_output=True).stdout
    return [int(w) for w in out.split()]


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


def tray_icon_point():
    """Where the program's icon sits: alone, at the notification area's left end."""
    tray = wait_for(tray_windows, what="the notification area")[0]
    left, top, _, height = geometry(tray)
    return left + height // 2, top + height // 2


def open_menu(x, y):
    """Right-clicks the icon and returns the menu's geometry once it is drawn."""
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "3"], check=True)
    menu = wait_for(visible_windows, what="the menu")
    assert len(menu) == 1, f"one menu window expected, got {menu}"
    box = geometry(menu[0])
    left, top, width, _ = box
    wait_for(lambda: Screenshot().pixel(left + width // 2, top + 1) != (0, 0, 0),
             timeout=10, what="the menu drawn")
    return box


def settings_dialogs():
    """Ids of the visible settings dialogs."""
    return visible_windows_named(r"^Blinkora settings$")


def open_settings(x, y):
    """Chooses Settings in the tray menu; returns the dialog's id once shown."""
    open_menu(x, y)
    key("s")
    return wait_for(settings_dialogs, what="the settings dialog")[0]


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)


def move_mouse(x, y):
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y)], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "20", text], check=True)


def output_dir():
    """Where tests leave screenshots for a human to look at."""
    path = os.environ.get("BLINKORA_E2E_OUT", os.path.join(os.getcwd(), "e2e-output"))
    os.makedirs(path, exist_ok=True)
    return path


def main(*tests):
    """Runs each test(exe), in order, with the exe given on the command line;
    exit code 1 on the first failure."""
    exe = sys.argv[1]
    for test in tests:
        try:
            test(exe)
        except AssertionError as e:
            print(f"FAIL: {test.__name__}: {e}")
            sys.exit(1)
        print(f"ok: {test.__name__}")
