#!/usr/bin/env python3
"""The table of switches (store/switches.toml), read and checked: what the
build makes from it (store/make-switches) and the tests that check what
was made read it here.

    switch_table.py

prints the switches' names, one a line.
"""

import pathlib
import re
import sys
import tomllib
from dataclasses import dataclass

TABLE = pathlib.Path(__file__).resolve().with_name("switches.toml")
ON_OFF = "on/off"
MINUTES = "minutes"
CHOICE = "choice"
TIME = "time"
DAYS = "days"
TEXT = "text"
# What a row of each kind has besides its name, kind and texts: "minutes"
# is a number of what it is named, "choice" one of its choices, numbered
# from 1, "time" minutes after midnight, "days" a bit a day, "text" a
# string.
KIND_FIELDS = {ON_OFF: {"disabled"}, MINUTES: {"range", "default"},
               CHOICE: {"choices", "default"}, TIME: {"default"}, DAYS: {"default"},
               TEXT: {"default"}}
# The numbers that a time and days take, whatever the row.
FIXED_RANGES = {TIME: (0, 1439), DAYS: (1, 127)}
DAY_NAMES = ("Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday")
# The loader's reader of each kind and the type of its field (store/Options.cpp);
# a time may be midnight, 0, so a time not set is none.
READERS = {ON_OFF: "OnOff", MINUTES: "Within", CHOICE: "Within", TIME: "Time", DAYS: "Within",
           TEXT: "Text"}
TYPES = {ON_OFF: "bool", TIME: "std::optional<std::int32_t>", TEXT: "std::string"}
# A check box cannot set a text sensibly: the installer leaves a text out.
UNBOXED = {TEXT}
# The kinds whose row may have the box of the row before it set it too.
SHARING = {TIME, DAYS}
TEXTS = ("title", "help", "enabled")
OPTIONAL = {"windows"}
# The installer reads an option of four digits at most.
LARGEST = 9999
# The installer's buttons: Back, Next, Install.
BUTTON_KEYS = "bni"


class TableError(Exception):
    pass


@dataclass(frozen=True)
class Switch:
    name: str
    kind: str
    # What an option or a policy may set besides 0 (off), and what turning
    # the switch on sets; an on/off switch is on at 1 (and at any number
    # but 0 that it finds).
    least: int
    most: int
    default: int
    title: str
    help: str
    # The installer's check box; none for a text, and for a switch that
    # the box of another sets (shares).
    box: str | None
    enabled: str
    disabled: str | None
    windows: str | None
    # A choice's choices, for the numbers from 1 on; none for other kinds.
    choices: tuple[str, ...] = ()
    # The switch whose box sets this one too.
    shares: str | None = None
    # What turning a text on sets; a number's is default.
    text: str | None = None

    @property
    def on_off(self):
        return self.kind == ON_OFF

    @property
    def numeric(self):
        """Set to a number of what its kind is named, which its box shows."""
        return self.kind == MINUTES

    @property
    def decimal(self):
        """Set by the policy editor as a number typed in."""
        return self.kind in (MINUTES, TIME, DAYS)

    @property
    def installed(self):
        """On the installer's pages and among its options."""
        return self.kind not in UNBOXED

    @property
    def offered_least(self):
        """The least number the installer's option takes besides 0, which
        turns any switch off there: a time from 0:01."""
        return max(self.least, 1)

    @property
    def access_key(self):
        return self.box[self.box.index("&") + 1].lower()

    @property
    def on_in_reg(self):
        """What turning it on writes, as the command reg takes and tells it."""
        return ("REG_SZ", self.text) if self.kind == TEXT else ("REG_DWORD", hex(self.default))

    @property
    def on_value(self):
        """What turning it on writes, as a .reg file has it."""
        if self.kind == TEXT:
            return '"' + self.text.replace("\\", "\\\\").replace('"', '\\"') + '"'
        return f"dword:{self.default:08x}"


def clock(minutes):
    """Minutes after midnight as the time of day, 8:00."""
    return f"{minutes // 60}:{minutes % 60:02}"


def day_names(days):
    """The days of a set of days, by name: "Monday to Friday, Sunday"."""
    runs = []
    for bit, name in enumerate(DAY_NAMES):
        if days >> bit & 1:
            if bit and days >> (bit - 1) & 1:
                runs[-1][1] = name
            else:
                runs.append([name, name])
    return ", ".join(first if first == last else
                     f"{first}, {last}" if DAY_NAMES.index(last) - DAY_NAMES.index(first) == 1
                     else f"{first} to {last}" for first, last in runs)


def paragraph(text):
    """A text as one line, however it was wrapped in the table."""
    return " ".join(text.split())


def shape_problems(fields):
    """What keeps a row from being read: a field missing, or one that its
    kind has not."""
    kind = fields.get("kind")
    if kind not in KIND_FIELDS:
        return [f"kind {kind!r}, not one of {', '.join(KIND_FIELDS)}"]
    required = {"name", "kind", *TEXTS, *KIND_FIELDS[kind]}
    if kind not in UNBOXED:
        required.add("with" if kind in SHARING and "with" in fields else "box")
    problems = []
    if missing := required - fields.keys():
        problems.append(f"no {', '.join(sorted(missing))}")
    if unknown := fields.keys() - required - OPTIONAL:
        problems.append(f"{', '.join(sorted(unknown))} not for {kind}")
    words = {"name", *TEXTS, "box", "with", "disabled", "windows"} & fields.keys()
    if not all(isinstance(fields[field], str) for field in words):
        problems.append("a name or text is not a string")
    if kind == TEXT and not isinstance(fields.get("default"), str):
        problems.append("its default is not a text")
    if kind in FIXED_RANGES and type(fields.get("default")) is not int:
        problems.append("its default is not a whole number")
    numbers = [*fields.get("range", []), fields.get("default")]
    if "range" in required and not (len(numbers) == 3 and all(type(n) is int for n in numbers)):
        problems.append("its range is not two whole numbers, or its default not one")
    choices = fields.get("choices", [])
    if "choices" in required and not (
            isinstance(choices, list) and len(choices) >= 2 and
            all(isinstance(c, str) for c in choices) and type(fields.get("default")) is int):
        problems.append("its choices are not two texts or more, or its default not a number")
    return problems


def read(fields):
    texts = {field: paragraph(fields[field])
             for field in (*TEXTS, "box", "disabled", "windows") if field in fields}
    choices = tuple(paragraph(c) for c in fields.get("choices", []))
    kind, text = fields["kind"], None
    if kind == ON_OFF:
        least = most = default = 1
    elif kind == TEXT:
        least = most = default = 0
        text = fields["default"]
    elif choices:
        least, most, default = 1, len(choices), fields["default"]
    elif kind in FIXED_RANGES:
        (least, most), default = FIXED_RANGES[kind], fields["default"]
    else:
        (least, most), default = fields["range"], fields["default"]
    return Switch(name=fields["name"], kind=kind, least=least, most=most, default=default,
                  box=texts.pop("box", None), disabled=texts.pop("disabled", None),
                  windows=texts.pop("windows", None), choices=choices,
                  shares=fields.get("with"), text=text, **texts)


def value_problems(switch):
    problems = []
    if not re.fullmatch(r"[A-Z][A-Za-z0-9]*", switch.name):
        problems.append("its name is not a word of letters and digits")
    # Midnight is a time.
    lowest = 0 if switch.kind in (TIME, TEXT) else 1
    if not lowest <= switch.least <= switch.default <= switch.most <= LARGEST:
        problems.append(f"least {switch.least}, default {switch.default} and most "
                        f"{switch.most} are not in order within {lowest} to {LARGEST}")
    texts = [switch.title, switch.help, switch.box or "", switch.enabled, switch.disabled or "",
             switch.windows or "", *switch.choices, switch.text or ""]
    if not all(text.isascii() and text.isprintable() for text in texts):
        problems.append("a text is not plain ASCII, as the .reg files need")
    if switch.kind == TEXT and not switch.text:
        problems.append("its default is empty, which is off")
    if switch.box is None:
        return problems
    if not re.fullmatch(r"[^&]*&[A-Za-z][^&]*", switch.box):
        problems.append("its box has no access key: one & before a letter")
    elif switch.access_key in BUTTON_KEYS:
        problems.append(f"its box's access key {switch.access_key} is a button's")
    if ("{n}" in switch.box) != switch.numeric:
        problems.append("{n} belongs in the box of a number of minutes, and only there")
    return problems


def sharing_problems(switches):
    """A switch that another's box sets comes right after that switch, or
    after another that its box sets."""
    problems = []
    for before, switch in zip([None, *switches], switches):
        if switch.shares is None:
            continue
        leader = before and (before.shares or before.name)
        if leader != switch.shares or before.box is None and before.shares is None:
            problems.append(f"{switch.name}: not right after {switch.shares}, whose box it "
                            f"shares")
    return problems


def row(fields):
    name = fields.get("name", "?")
    if problems := shape_problems(fields):
        raise TableError(f"{name}: {'; '.join(problems)}")
    switch = read(fields)
    if problems := value_problems(switch):
        raise TableError(f"{name}: {'; '.join(problems)}")
    return switch


def load(path=TABLE):
    """The switches in the table's order; TableError if the table is wrong."""
    with open(path, "rb") as f:
        try:
            table = tomllib.load(f)
        except tomllib.TOMLDecodeError as error:
            raise TableError(f"{path}: {error}") from None
    if set(table) != {"switch"}:
        raise TableError(f"{path}: only [[switch]] rows belong in it")
    try:
        switches = [row(fields) for fields in table["switch"]]
    except TableError as error:
        raise TableError(f"{path}: {error}") from None
    if problems := sharing_problems(switches):
        raise TableError(f"{path}: {'; '.join(problems)}")
    # Registry names and the installer's options are matched without regard
    # to case, and so are access keys.
    for what, key in (("name", lambda s: s.name.lower()), ("access key", lambda s: s.access_key)):
        seen = {}
        for switch in switches:
            if what == "access key" and switch.box is None:
                continue
            if key(switch) in seen:
                raise TableError(f"{path}: {seen[key(switch)]} and {switch.name} have the same "
                                 f"{what}")
            seen[key(switch)] = switch.name
    return switches


def main():
    try:
        switches = load()
    except TableError as error:
        sys.exit(f"switch_table: {error}")
    for switch in switches:
        print(switch.name)


if __name__ == "__main__":
    main()
