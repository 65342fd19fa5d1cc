"""Exits 0 when the audio device's output at argv[1] (16-bit mono samples, as
the desktop game opens it) holds the clip of the WAV file at argv[2] (8 or 16
bits, mono, at the same rate) from the output's first sound on: every sample
the clip's times one volume, give or take one step of an 8-bit clip. With
argv[3], the clip must begin within that many seconds of the output's start.
"""
import array
import sys
import wave


def clip(path):
    """The clip's samples as 16-bit values, and its rate."""
    with wave.open(path) as w:
        frames = w.readframes(w.getnframes())
        if w.getsampwidth() == 1:
            return [(b - 128) * 256 for b in frames], w.getframerate()
        return list(array.array("h", frames)), w.getframerate()


def main():
    out = array.array("h", open(sys.argv[1], "rb").read())
    want, rate = clip(sys.argv[2])
    lead = next((i for i, v in enumerate(want) if v), None)
    start = next((i for i, v in enumerate(out) if v), None)
    if lead is None or start is None:
        print("no sound in the output" if start is None else "a silent clip", file=sys.stderr)
        return 1
    if len(sys.argv) > 3 and (start - lead) / rate > float(sys.argv[3]):
        print(f"the clip begins {(start - lead) / rate:.2f} s into the output", file=sys.stderr)
        return 1
    got = out[start - lead:start - lead + len(want)]
    if len(got) < len(want):
        print(f"the output ends {len(want) - len(got)} samples into the clip", file=sys.stderr)
        return 1
    volume = sum(g * w for g, w in zip(got, want)) / sum(w * w for w in want)
    worst = max(abs(g - volume * w) for g, w in zip(got, want))
    print(f"the clip heard at volume {volume:.3f}, off by {worst:.0f} at most")
    return 0 if volume > 0.05 and worst <= 256 else 1


if __name__ == "__main__":
    sys.exit(main())
