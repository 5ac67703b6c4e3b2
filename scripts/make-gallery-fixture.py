#!/usr/bin/env python3
"""Writes a data folder with COUNT saved works for the gallery's benchmark and for looking at a
full gallery: SavedWorks/SavedWork<tag>.png (1024 x 1024) and SavedWorks/thumbs/thumb<tag>.png
(256 x 256), tags as the app writes them (00..09, then 10, 11, ..., 100, ...). Each thumbnail is
the same glowing pattern in a colour of its own, so that no two decode to the same picture; the
large images are one picture, written once per work. Pictures are compressed at level 1, as the
app writes them (without its row filter, which would take this script minutes). Nothing else in
DIR is touched.

Usage: scripts/make-gallery-fixture.py DIR [COUNT]   (COUNT defaults to 500)
"""
import math
import os
import struct
import sys
import zlib


def png(width, height, rows):
    """A PNG file (8-bit RGBA) of rows, each width * 4 bytes, top row first."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    raw = b"".join(b"\x00" + row for row in rows)  # no filter: quick to write from here
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 1)) + chunk(b"IEND", b""))


def pattern(side):
    """A mandala-like picture in grey levels, one byte a pixel, top row first."""
    rows = []
    half = side / 2.0
    for y in range(side):
        row = bytearray(side)
        for x in range(side):
            dx, dy = x - half, y - half
            r = math.hypot(dx, dy) / half
            a = math.atan2(dy, dx)
            petal = 0.45 + 0.25 * math.cos(8 * a)
            v = math.exp(-((r - petal) / 0.05) ** 2) + 0.6 * math.exp(-((r - 0.85) / 0.03) ** 2)
            row[x] = min(255, int(20 + 235 * v))
        rows.append(bytes(row))
    return rows


def tinted(grey_rows, tint):
    """RGBA rows of a grey picture in a colour: each channel scaled by tint (0..1)."""
    tables = [bytes(min(255, int(g * t)) for g in range(256)) for t in tint]
    out = []
    for row in grey_rows:
        r, g, b = (row.translate(t) for t in tables)
        rgba = bytearray(len(row) * 4)
        rgba[0::4], rgba[1::4], rgba[2::4] = r, g, b
        rgba[3::4] = b"\xff" * len(row)
        out.append(bytes(rgba))
    return out


def tag(number):
    return "%02d" % number if number < 10 else str(number)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    folder = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) == 3 else 500
    works = os.path.join(folder, "SavedWorks")
    thumbs = os.path.join(works, "thumbs")
    os.makedirs(thumbs, exist_ok=True)
    large = png(1024, 1024, tinted(pattern(1024), (0.9, 0.6, 1.0)))
    grey = pattern(256)
    for n in range(count):
        hue = n * 0.618034 % 1.0
        tint = tuple(0.5 + 0.5 * math.cos(2 * math.pi * (hue + k / 3.0)) for k in range(3))
        with open(os.path.join(thumbs, "thumb%s.png" % tag(n)), "wb") as f:
            f.write(png(256, 256, tinted(grey, tint)))
        with open(os.path.join(works, "SavedWork%s.png" % tag(n)), "wb") as f:
            f.write(large)
    print("%d works in %s" % (count, works))


if __name__ == "__main__":
    main()
