#!/usr/bin/env bash
# Redraws assets/, the desktop icons in assets/icons and the browser page's icons
# in platform/web/page/icons too: runs the art tool, then shrinks its pictures
# with pngquant and optipng when they are installed (apt-get install pngquant
# optipng), and the browser page's icons with zopflipng (apt-get install zopfli);
# without them the pictures are written in full colour and are about four times
# larger. The browser's copies, the pictures as lossless WebP and the
# sounds as Opus, need cwebp, opusenc and python3 (apt-get install webp
# opus-tools python3).
#
#   tools/make_assets.sh [--tool PATH-TO-quintet-art]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tool=""
# The browser's copies of the pictures that leave out what the browser composes
# itself (the numbered tiles: a tile and a numeral that it has already).
web=$(mktemp -d)
tmp=""
trap 'rm -rf "$web" ${tmp:+"$tmp"}' EXIT
if [[ "${1:-}" == "--tool" ]]; then tool=${2:?"make_assets: --tool needs the path of quintet-art"}; fi
if [[ -z "$tool" ]]; then
  tmp=$(mktemp -d)
  # shellcheck disable=SC2046
  c++ -std=c++20 -O2 -I"$root" "$root"/tools/art/*.cpp -o "$tmp/quintet-art" \
    $(pkg-config --cflags --libs cairo cairo-ft freetype2)
  tool=$tmp/quintet-art
fi
assets=$root/assets
for t in cwebp opusenc; do
  command -v "$t" >/dev/null ||
    { echo "make_assets: $t is missing (apt-get install webp opus-tools)" >&2; exit 1; }
done
"$tool" --out "$assets"
"$tool" --out "$assets" --icons "$assets/icons" --page-icons "$root/platform/web/page/icons"
# The colours of each picture of the atlas (the art tool's pages), measured on
# this art: no dithering, since flat colours and smooth ramps pack far better
# without it; each picture its own palette, so that the buttons and the pieces
# keep their ramps while the panels, made of few flat colours, take fewer. The
# logo's ramp bands faintly below 80 colours; the browser page's icons (the logo
# alone, larger) take 96. The simulated ads' picture keeps every colour ("all"):
# the white square that they tint must stay white.
declare -A colours=([logo]=80 [atlas]=40 [buttons]=80 [pieces]=88 [ads]=all)
pictures=$(awk '$1 == "atlas" { print $2 }' "$assets/atlas.txt")
if command -v pngquant >/dev/null; then
  for p in $pictures; do
    n=${colours[${p%.png}]:?"make_assets: no colour count for $p"}
    [[ $n == all ]] && continue
    pngquant "$n" --nofs --speed 1 --strip --force --output "$assets/$p" "$assets/$p"
  done
  for f in "$root"/platform/web/page/icons/*.png; do
    pngquant 96 --nofs --speed 1 --strip --force --output "$f" "$f"
  done
else
  echo "make_assets: pngquant is not installed; the pictures stay in full colour" >&2
fi
# shellcheck disable=SC2086
if command -v optipng >/dev/null; then
  (cd "$assets" && optipng -o5 -quiet $pictures icons/*.png "$root"/platform/web/page/icons/*.png)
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
# The browser's copies leave out the images that it composes itself, from the
# same colours.
"$tool" --out "$assets" --browser "$web"
# Measured on this art: lossless WebP is a fifth smaller than the PNG (lossy
# WebP of the same quality is larger), and Opus at 16 kbit/s a third of the
# gzipped 8-bit WAV. cwebp's slowest setting is not always its smallest (the
# logo and the pieces pack smaller with method 3), so each picture is written
# with a few settings and keeps the smallest; all are lossless, the pixels the same.
for p in $pictures; do
  src=$assets/$p
  [[ -f $web/$p ]] && src=$web/$p
  out=$assets/${p%.png}.webp
  cwebp -quiet -lossless -z 9 "$src" -o "$out"
  for setting in "-m 3 -q 100" "-m 3 -q 50"; do
    # shellcheck disable=SC2086
    cwebp -quiet -lossless $setting "$src" -o "$web/try.webp"
    if (($(wc -c <"$web/try.webp") < $(wc -c <"$out"))); then mv "$web/try.webp" "$out"; fi
  done
done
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
for f in "$assets"/*.png "$assets"/*.webp "$assets"/atlas.txt "$assets"/sounds/*.wav \
  "$assets"/sounds/*.opus "$root"/platform/web/page/icons/*.png; do
  printf '%-28s %7d bytes, %7d gzip\n' "${f#"$root"/}" "$(wc -c <"$f")" "$(gzip -9c "$f" | wc -c)"
done
