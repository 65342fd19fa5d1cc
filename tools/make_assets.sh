#!/usr/bin/env bash
# Redraws assets/ (the art's description, art.txt, which the front ends paint
# when they start, and the sounds), the desktop icons in assets/icons and the
# browser page's icons in platform/web/page/icons too: runs the art tool, then
# shrinks the icons with pngquant and optipng when they are installed (apt-get
# install pngquant optipng), and the browser page's icons with zopflipng
# (apt-get install zopfli); without them the icons are written in full colour and
# are about four times larger. The browser's sounds, as Opus, need opusenc and
# python3 (apt-get install opus-tools python3).
#
#   tools/make_assets.sh [--tool PATH-TO-quintet-art]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tool=""
tmp=""
trap 'rm -rf ${tmp:+"$tmp"}' EXIT
if [[ "${1:-}" == "--tool" ]]; then tool=${2:?"make_assets: --tool needs the path of quintet-art"}; fi
if [[ -z "$tool" ]]; then
  tmp=$(mktemp -d)
  # shellcheck disable=SC2046
  c++ -std=c++20 -O2 -I"$root" "$root"/tools/art/*.cpp -o "$tmp/quintet-art" \
    $(pkg-config --cflags --libs cairo cairo-ft freetype2)
  tool=$tmp/quintet-art
fi
assets=$root/assets
command -v opusenc >/dev/null ||
  { echo "make_assets: opusenc is missing (apt-get install opus-tools)" >&2; exit 1; }
"$tool" --out "$assets"
"$tool" --out "$assets" --icons "$assets/icons" --page-icons "$root/platform/web/page/icons"
# The browser page's icons (the logo alone, larger) keep their ramp in 96
# colours, without dithering.
if command -v pngquant >/dev/null; then
  for f in "$root"/platform/web/page/icons/*.png; do
    pngquant 96 --nofs --speed 1 --strip --force --output "$f" "$f"
  done
else
  echo "make_assets: pngquant is not installed; the icons stay in full colour" >&2
fi
if command -v optipng >/dev/null; then
  (cd "$assets" && optipng -o5 -quiet icons/*.png "$root"/platform/web/page/icons/*.png)
fi
# The browser page's icons are downloaded with the game: zopflipng packs them 8%
# smaller than optipng does, the same pixels (apt-get install zopfli).
if command -v zopflipng >/dev/null; then
  pids=()
  for f in "$root"/platform/web/page/icons/*.png; do
    zopflipng -y -m --filters=01234mep "$f" "$f" >/dev/null &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid"; done
else
  echo "make_assets: zopflipng is not installed; the page's icons stay larger" >&2
fi
# No room kept for tags, and a fixed stream number, so that a redraw of the same
# sounds gives the same files. opusenc always tags its name and options, some 90
# bytes that are a fifth of the shortest clip: the tags' page is written again
# without them, its checksum with it (only its vendor line stays, which a
# decoder may expect).
for f in "$assets"/sounds/*.wav; do
  opusenc --quiet --bitrate 16 --discard-comments --padding 0 --serial 1 "$f" "${f%.wav}.opus"
done
python3 - "$assets"/sounds/*.opus <<'PY'
import struct, sys

def ogg_crc(data):
    c = 0
    for b in data:
        c ^= b << 24
        for _ in range(8):
            c = (c << 1) ^ 0x104C11DB7 if c & 0x80000000 else c << 1
    return c

for path in sys.argv[1:]:
    data = open(path, 'rb').read()
    pages, i = [], 0
    while i < len(data):
        n = data[i + 26]
        end = i + 27 + n + sum(data[i + 27:i + 27 + n])
        pages.append(data[i:end])
        i = end
    page = pages[1]
    n = page[26]
    packet = page[27 + n:]
    if packet[:8] != b'OpusTags' or page[26 + n] == 255:
        sys.exit(f'make_assets: {path} has no tags page of one whole packet')
    vendor = struct.unpack('<I', packet[8:12])[0]
    packet = packet[:12 + vendor] + struct.pack('<I', 0)
    lacing = bytes([255] * (len(packet) // 255) + [len(packet) % 255])
    page = page[:22] + bytes(4) + bytes([len(lacing)]) + lacing + packet
    page = page[:22] + struct.pack('<I', ogg_crc(page)) + page[26:]
    open(path, 'wb').write(pages[0] + page + b''.join(pages[2:]))
PY
# A browser refuses a clip with a page whose checksum is wrong: each must decode
# with its checksums read.
for f in "$assets"/sounds/*.opus; do
  opusdec --quiet "$f" /dev/null || { echo "make_assets: $f does not decode" >&2; exit 1; }
done
for f in "$assets"/art.txt "$assets"/sounds/*.wav \
  "$assets"/sounds/*.opus "$root"/platform/web/page/icons/*.png; do
  printf '%-28s %7d bytes, %7d gzip\n' "${f#"$root"/}" "$(wc -c <"$f")" "$(gzip -9c "$f" | wc -c)"
done
