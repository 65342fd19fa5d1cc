"""Exits 0 when the PNG at argv[1] shows the logo screen: the logo's dark plate
with its yellow and blue tiles in the middle of a white screen, drawn with the
art (plain shapes, a blank frame or another screen fail).
"""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))
from png_colors import pixels  # noqa: E402

# (where, as fractions of the width and height; what is seen there; the test)
PLACES = [
    ((0.50, 0.12), "white background above the logo", lambda r, g, b: min(r, g, b) > 235),
    ((0.50, 0.70), "white background below the logo", lambda r, g, b: min(r, g, b) > 235),
    ((0.27, 0.37), "the logo's dark plate", lambda r, g, b: max(r, g, b) < 110 and b > g),
    ((0.38, 0.31), "the logo's yellow tile", lambda r, g, b: r > 200 and g > 170 and b < 150),
    ((0.38, 0.43), "the logo's blue tile", lambda r, g, b: b > 180 and b - r > 80),
]


def main():
    path = sys.argv[1]
    with open(path, "rb") as f:
        width, height = struct.unpack(">II", f.read(24)[16:24])
    image = list(pixels(path))
    wrong = []
    for (fx, fy), what, ok in PLACES:
        r, g, b = image[int(fy * height) * width + int(fx * width)]
        if not ok(r, g, b):
            wrong.append(f"{what} at ({fx}, {fy}) is #{r:02x}{g:02x}{b:02x}")
    if len(set(image)) < 40:
        wrong.append(f"only {len(set(image))} colours")
    for line in wrong:
        print(f"{path}: not the logo screen: {line}", file=sys.stderr)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
