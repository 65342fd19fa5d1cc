#!/usr/bin/env python3
"""Draws the home-screen icons of the browser game into page/icons/: five tiles
in a plus, in the colours of the values 1 to 4 around the shimmering 7.

    python3 platform/web/make_icons.py
"""
import os
import struct
import zlib

BACKGROUND = (0x1B, 0x19, 0x1C)
CENTER = (0xFF, 0xD0, 0x46)
AROUND = [(0xFF, 0xE1, 0x5C), (0x8E, 0xDC, 0x5A), (0xFF, 0x90, 0x40), (0x3A, 0x9A, 0xE8)]


def rounded_box(px, py, cx, cy, half, radius):
    """Coverage of a pixel centre by a rounded square (1 inside, 0 outside)."""
    qx = abs(px - cx) - (half - radius)
    qy = abs(py - cy) - (half - radius)
    outside = (max(qx, 0) ** 2 + max(qy, 0) ** 2) ** 0.5
    distance = outside + min(max(qx, qy), 0) - radius
    return min(1.0, max(0.0, 0.5 - distance))


def draw(size, full_bleed, motif):
    """RGBA rows: a dark plate (rounded, or filling the square) with the plus."""
    s = size / 512.0
    tile = motif * 512 / 3.4 * s
    step = tile * 1.12
    tiles = [(0, 0, CENTER), (0, -1, AROUND[0]), (1, 0, AROUND[1]), (0, 1, AROUND[2]),
             (-1, 0, AROUND[3])]
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            a = 1.0 if full_bleed else rounded_box(px, py, size / 2, size / 2, size / 2, 96 * s)
            r, g, b = BACKGROUND
            for dx, dy, colour in tiles:
                c = rounded_box(px, py, size / 2 + dx * step, size / 2 + dy * step, tile / 2,
                                tile * 0.18)
                if c > 0:
                    r, g, b = (int(r + (k - r) * c) for k, r in zip(colour, (r, g, b)))
            row += bytes((r, g, b, int(round(a * 255))))
        rows.append(bytes(row))
    return rows


def write_png(path, size, rows):
    raw = b"".join(b"\0" + row for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "page", "icons")
    os.makedirs(out, exist_ok=True)
    # A maskable icon may be cut to a circle of 80% of its width: the plus stays
    # inside it.
    for name, size, full_bleed, motif in [("icon-192.png", 192, False, 0.85),
                                          ("icon-512.png", 512, False, 0.85),
                                          ("icon-180.png", 180, True, 0.9),
                                          ("maskable-512.png", 512, True, 0.75)]:
        write_png(os.path.join(out, name), size, draw(size, full_bleed, motif))


if __name__ == "__main__":
    main()
