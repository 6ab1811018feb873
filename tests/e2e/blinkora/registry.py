"""The program's keys in the prefix's registry, seeded and read through
`wine reg`."""

import os
import re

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


def _quoted(text):
    """A text as a .reg file writes it between its quotes."""
    return text.replace("\\", "\\\\").replace('"', '\\"')


def _unquoted(text):
    return re.sub(r'\\(.)', r'\1', text)


def _view_option(view):
    """reg's option for a view of HKLM\\Software: /reg:32 or /reg:64."""
    return [f"/reg:{view}"] if view else []


class Registry:
    """The prefix's registry through `wine reg`; a value is (type, data) as
    `reg query` prints it, for example ("REG_DWORD", "0x3"). Under the
    emulator each Wine start takes seconds: a whole key is seeded, and read,
    with one."""

    ROOTS = {"HKCU": "HKEY_CURRENT_USER", "HKLM": "HKEY_LOCAL_MACHINE"}

    def __init__(self, wine):
        self.wine = wine

    def add(self, name, kind, data, key=SETTINGS_KEY, view=None):
        """view: "32" or "64", the view of HKLM\\Software on 64-bit Windows;
        by default reg's own."""
        self.wine.run("reg", "add", key, "/v", name, "/t", kind, "/d", data, "/f",
                      *_view_option(view))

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

    def values(self, key=SETTINGS_KEY, view=None):
        """{name: (type, data)} of the values in the key."""
        return self._values(key, view)[0]

    def _values(self, key, view=None):
        """The values, and what `reg query` said."""
        said = self.wine.run("reg", "query", key, *_view_option(view), check=False)
        found = {}
        for line in said.stdout.splitlines():
            fields = line.split(None, 2)
            if len(fields) >= 2 and fields[1].startswith("REG_"):
                found[fields[0]] = fields[1], fields[2] if len(fields) == 3 else ""
        return found, f"reg query ended with {said.returncode}:\n{said.stdout}{said.stderr}"

    def query(self, name, key=SETTINGS_KEY, view=None):
        """(type, data) of a value, or None."""
        return self.values(key, view).get(name)

    def expect(self, values, key=SETTINGS_KEY):
        """Each name holds the (type, data) given."""
        stored, said = self._values(key)
        for name, value in values.items():
            assert stored.get(name) == value, \
                f"{name}: {stored.get(name)} instead of {value}; {said}"
