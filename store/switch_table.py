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
CHOICE = "choice"
# What a row of each kind has besides its name, kind and texts: "minutes"
# is a number of what it is named, "choice" one of its choices, numbered
# from 1.
KIND_FIELDS = {ON_OFF: {"disabled"}, "minutes": {"range", "default"},
               CHOICE: {"choices", "default"}}
# The loader's reader of each kind (store/Options.cpp).
READERS = {ON_OFF: "OnOff", "minutes": "Within", CHOICE: "Within"}
TEXTS = ("title", "help", "box", "enabled")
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
    box: str
    enabled: str
    disabled: str | None
    windows: str | None
    # A choice's choices, for the numbers from 1 on; none for other kinds.
    choices: tuple[str, ...] = ()

    @property
    def on_off(self):
        return self.kind == ON_OFF

    @property
    def numeric(self):
        """Set to a number of what its kind is named, which its box shows."""
        return self.kind not in (ON_OFF, CHOICE)

    @property
    def access_key(self):
        return self.box[self.box.index("&") + 1].lower()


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
    problems = []
    if missing := required - fields.keys():
        problems.append(f"no {', '.join(sorted(missing))}")
    if unknown := fields.keys() - required - OPTIONAL:
        problems.append(f"{', '.join(sorted(unknown))} not for {kind}")
    words = {"name", *TEXTS, "disabled", "windows"} & fields.keys()
    if not all(isinstance(fields[field], str) for field in words):
        problems.append("a name or text is not a string")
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
    texts = {field: paragraph(fields[field]) for field in (*TEXTS, "disabled", "windows")
             if field in fields}
    choices = tuple(paragraph(c) for c in fields.get("choices", []))
    if fields["kind"] == ON_OFF:
        least = most = default = 1
    elif choices:
        least, most, default = 1, len(choices), fields["default"]
    else:
        (least, most), default = fields["range"], fields["default"]
    return Switch(name=fields["name"], kind=fields["kind"], least=least, most=most,
                  default=default, disabled=texts.pop("disabled", None),
                  windows=texts.pop("windows", None), choices=choices, **texts)


def value_problems(switch):
    problems = []
    if not re.fullmatch(r"[A-Z][A-Za-z0-9]*", switch.name):
        problems.append("its name is not a word of letters and digits")
    if not 1 <= switch.least <= switch.default <= switch.most <= LARGEST:
        problems.append(f"least {switch.least}, default {switch.default} and most "
                        f"{switch.most} are not in order within 1 to {LARGEST}")
    texts = [switch.title, switch.help, switch.box, switch.enabled, switch.disabled or "",
             switch.windows or "", *switch.choices]
    if not all(text.isascii() and text.isprintable() for text in texts):
        problems.append("a text is not plain ASCII, as the .reg files need")
    if not re.fullmatch(r"[^&]*&[A-Za-z][^&]*", switch.box):
        problems.append("its box has no access key: one & before a letter")
    elif switch.access_key in BUTTON_KEYS:
        problems.append(f"its box's access key {switch.access_key} is a button's")
    if ("{n}" in switch.box) != switch.numeric:
        problems.append("{n} belongs in the box of a number, and only there")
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
    # Registry names and the installer's options are matched without regard
    # to case, and so are access keys.
    for what, key in (("name", lambda s: s.name.lower()), ("access key", lambda s: s.access_key)):
        seen = {}
        for switch in switches:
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
