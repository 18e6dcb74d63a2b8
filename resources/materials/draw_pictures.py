#!/usr/bin/env python3
"""Draws the material pictures that the preview can show behind a label.

Each picture is a light, wide strip (the preview stretches it over the material before, under
and after the label), kept light so that black label text stays easy to read. Written as
small Windows bitmap files of 8 or 4 bits per dot: python3 draw_pictures.py [FOLDER]
"""

import math
import os
import struct
import sys

WIDTH, HEIGHT = 256, 32


def clamp(v):
    return max(0, min(255, int(round(v))))


def tube(base, shine=0.55, edge=0.55):
    """A round tube seen from the side: bright along a line above the middle, dark edges."""

    def dot(x, y):
        t = (y + 0.5) / HEIGHT * 2 - 1  # -1 at the top edge, 1 at the bottom
        light = math.sqrt(max(0.0, 1 - t * t))
        highlight = math.exp(-((t + 0.35) ** 2) / 0.02) * shine
        k = edge + (1 - edge) * light
        return tuple(clamp(c * k + (255 - c * k) * highlight) for c in base)

    return dot


def sleeve():
    return tube((236, 236, 228))


def heat_shrink():
    return tube((250, 226, 120), shine=0.45)


def transparent_tube():
    inner = tube((214, 232, 240), shine=0.7, edge=0.8)

    def dot(x, y):
        r, g, b = inner(x, y)
        # The wall of the tube shows as a thin darker line near each edge.
        if y in (1, HEIGHT - 2):
            return (r - 40, g - 30, b - 20)
        return (r, g, b)

    return dot


def label_sheet():
    """Self-adhesive labels on their backing: cream labels with die-cut gaps."""

    def dot(x, y):
        if y < 2 or y >= HEIGHT - 2:
            return (210, 200, 170)  # backing paper
        if x % 64 in (0, 1):
            return (200, 190, 160)  # the gap between two labels
        return (252, 250, 240)

    return dot


def marker_strip():
    """A 4 mm marker strip: white with a row of small holes along each edge."""

    def dot(x, y):
        for cy in (3, HEIGHT - 4):
            if (x % 16 - 8) ** 2 + (y - cy) ** 2 <= 3:
                return (150, 150, 150)
        shade = 248 - 10 * (y in (0, HEIGHT - 1))
        return (shade, shade, shade)

    return dot


def wrap_label():
    """A wrap-around label: white print field, faint clear tail shown by diagonal lines."""

    def dot(x, y):
        if (x + y) % 12 == 0:
            return (222, 228, 236)
        return (250, 251, 253)

    return dot


def terminal_label():
    """A strip of terminal-block labels: grey plastic with a rib every 5 mm or so."""

    def dot(x, y):
        if x % 20 in (0, 19):
            return (168, 172, 176)
        top = 10 * (y < 2)
        return (232 - top, 234 - top, 236 - top)

    return dot


def write_bmp(path, draw, bits):
    dots = [[draw(x, y) for x in range(WIDTH)] for y in range(HEIGHT)]
    palette = sorted({c for row in dots for c in row})
    if len(palette) > (1 << bits):
        raise SystemExit(f"{path}: {len(palette)} colours do not fit {bits} bits")
    index = {c: i for i, c in enumerate(palette)}
    stride = (WIDTH * bits + 31) // 32 * 4
    pixels = bytearray()
    for row in reversed(dots):  # bottom row first
        line = bytearray()
        if bits == 8:
            line.extend(index[c] for c in row)
        else:
            for x in range(0, WIDTH, 2):
                line.append(index[row[x]] << 4 | index[row[x + 1]])
        pixels += line.ljust(stride, b"\0")
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, bits, 0, len(pixels), 3780, 3780,
                       len(palette), 0)
    offset = 14 + len(info) + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    with open(path, "wb") as f:
        f.write(header + info + table + pixels)


PICTURES = [
    ("taoguan.bmp", sleeve, 8),
    ("resuoguan.bmp", heat_shrink, 8),
    ("biaoqian.bmp", label_sheet, 4),
    ("biaozhitiao.bmp", marker_strip, 4),
    ("toumingguan.bmp", transparent_tube, 8),
    ("chanraobiaoqian.bmp", wrap_label, 4),
    ("duanzipai.bmp", terminal_label, 4),
]

if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, draw, bits in PICTURES:
        write_bmp(os.path.join(folder, name), draw(), bits)
