"""Exits 0 when the window icon that xprop printed to argv[1] (the 32-bit
values of _NET_WM_ICON: width, height, then ARGB pixels) is the PNG at argv[2]:
the same size, and the same colour in every opaque pixel.
"""
import re
import sys

from png_colors import pixels


def main():
    text = open(sys.argv[1]).read()
    values = [int(v) for v in re.findall(r"\d+", text.partition("=")[2])]
    if len(values) < 2:
        print("the window has no icon", file=sys.stderr)
        return 1
    width, height, argb = values[0], values[1], values[2:2 + values[0] * values[1]]
    png = list(pixels(sys.argv[2]))
    if width * height != len(png) or len(argb) != len(png):
        print(f"the icon is {width}x{height}, the art has {len(png)} pixels", file=sys.stderr)
        return 1
    opaque = [(v, p) for v, p in zip(argb, png) if v >> 24 == 255]
    differ = sum(1 for v, p in opaque if bytes([(v >> 16) & 255, (v >> 8) & 255, v & 255]) != p)
    if not opaque or differ:
        print(f"{differ} of {len(opaque)} opaque pixels differ from the art", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
