"""Exits 0 when the PNGs at argv[1] and argv[2] have the same size and at most
one pixel in 200 differs by more than 16 in a channel (a blurred edge differs
by more, all along the edge).
"""
import sys

from png_colors import pixels


def main():
    a, b = list(pixels(sys.argv[1])), list(pixels(sys.argv[2]))
    if len(a) != len(b):
        print(f"{len(a)} pixels against {len(b)}", file=sys.stderr)
        return 1
    differ = sum(1 for p, q in zip(a, b) if max(abs(x - y) for x, y in zip(p, q)) > 16)
    print(f"{differ} of {len(a)} pixels differ by more than 16")
    return 0 if differ * 200 <= len(a) else 1


if __name__ == "__main__":
    sys.exit(main())
