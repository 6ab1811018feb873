#!/usr/bin/env python3
"""Turns the text pixel maps of res/ into the pictures the resource script
names: the left eye as a 16-colour BMP, its exact mirror image as the right
eye, and the application icon as a 16-colour ICO with an image for each of
the maps in its file.

    mkres.py EYE_MAP ICON_MAP OUT_DIR
"""

import struct
import sys
from pathlib import Path

# The standard 16-colour palette as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (128, 128, 128),
    (192, 192, 192), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]

# Letters of the maps -> palette index; "-" is a transparent icon pixel.
LETTERS = {"K": 0, "G": 2, "T": 6, ".": 8, "B": 12, "W": 15}
TRANSPARENT = "-"


def read_rows(path):
    rows = [line.rstrip("\n") for line in Path(path).read_text().splitlines()
            if line.strip() and not line.startswith("#")]
    allowed = set(LETTERS) | {TRANSPARENT}
    for y, row in enumerate(rows):
        for x, letter in enumerate(row):
            if letter not in allowed:
                sys.exit(f"{path}:{y}:{x}: unknown pixel {letter!r}")
    return rows


def read_map(path, size):
    rows = read_rows(path)
    if len(rows) != size or any(len(row) != size for row in rows):
        sys.exit(f"{path}: expected {size} rows of {size} pixels")
    return rows


def read_maps(path):
    """The square maps of the file, one after another: a map of N pixels is
    the next N rows of N letters."""
    maps = []
    for row in read_rows(path):
        if maps and len(maps[-1]) < len(maps[-1][0]) == len(row):
            maps[-1].append(row)
        else:
            maps.append([row])
    for rows in maps:
        if len(rows) != len(rows[0]):
            sys.exit(f"{path}: the map of {len(rows[0])} pixels has {len(rows)} rows")
    if len({len(rows) for rows in maps}) != len(maps):
        sys.exit(f"{path}: two maps of one size")
    return maps


def info_header(width, height, image_size):
    # BITMAPINFOHEADER, 4 bits per pixel, uncompressed, 16 colours.
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, image_size, 0, 0, 16, 16)


def palette_bytes():
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)


def pad(row):
    return row + b"\0" * (-len(row) % 4)


def colour_rows(rows):
    """4-bit pixel rows, bottom row first, each padded to 4 bytes."""
    out = []
    for row in reversed(rows):
        indices = [LETTERS.get(letter, 0) for letter in row]
        if len(indices) % 2:
            indices.append(0)
        out.append(pad(bytes(a << 4 | b for a, b in zip(indices[::2], indices[1::2]))))
    return b"".join(out)


def mask_rows(rows):
    """1-bit AND mask rows, bottom row first: 1 where transparent."""
    out = []
    for row in reversed(rows):
        bits = 0
        for letter in row:
            bits = bits << 1 | (letter == TRANSPARENT)
        bits <<= -len(row) % 8
        out.append(pad(bits.to_bytes((len(row) + 7) // 8, "big")))
    return b"".join(out)


def bmp(rows):
    size = len(rows)
    pixels = colour_rows(rows)
    offset = 14 + 40 + 16 * 4
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return file_header + info_header(size, size, len(pixels)) + palette_bytes() + pixels


def icon_image(rows):
    size = len(rows)
    image = colour_rows(rows) + mask_rows(rows)
    # An icon's header counts both the colour and the mask rows in its height.
    return info_header(size, 2 * size, len(image)) + palette_bytes() + image


def ico(maps):
    images = [icon_image(rows) for rows in maps]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for rows, image in zip(maps, images):
        entries += struct.pack("<BBBBHHII", len(rows), len(rows), 16, 0, 1, 4, len(image), offset)
        offset += len(image)
    return directory + entries + b"".join(images)


def main():
    eye_map, icon_map, out_dir = sys.argv[1:4]
    out = Path(out_dir)
    out.mkdir(parents=True, exist_ok=True)
    left = read_map(eye_map, 28)
    if TRANSPARENT in "".join(left):
        sys.exit(f"{eye_map}: the eye pictures are opaque")
    (out / "eyeleft.bmp").write_bytes(bmp(left))
    (out / "eyeright.bmp").write_bytes(bmp([row[::-1] for row in left]))
    (out / "mainicon.ico").write_bytes(ico(read_maps(icon_map)))


if __name__ == "__main__":
    main()
