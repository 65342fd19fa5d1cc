#!/usr/bin/env bash
# Redraws assets/, the desktop icons in assets/icons too: runs the art tool, then
# shrinks the atlas with pngquant and optipng when they are installed (apt-get
# install pngquant optipng); without them the atlas is written in full colour and
# is about four times larger. The browser's copies, the atlas as lossless WebP and the sounds as Opus, need
# cwebp and opusenc (apt-get install webp opus-tools).
#
#   tools/make_assets.sh [--tool PATH-TO-quintet-art]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tool=""
if [[ "${1:-}" == "--tool" ]]; then tool=${2:?"make_assets: --tool needs the path of quintet-art"}; fi
if [[ -z "$tool" ]]; then
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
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
"$tool" --out "$assets" --icons "$assets/icons"
if command -v pngquant >/dev/null; then
  # No dithering: flat colours and smooth ramps pack far better without it. 144
  # colours keep the ramps smooth and the atlas, drawn for 3x phones, within the
  # page's download budget.
  pngquant 144 --nofs --speed 1 --strip --force --output "$assets/atlas.png" "$assets/atlas.png"
else
  echo "make_assets: pngquant is not installed; the atlas stays in full colour" >&2
fi
if command -v optipng >/dev/null; then optipng -o5 -quiet "$assets/atlas.png" "$assets"/icons/*.png; fi
# Measured on this art: lossless WebP is a fifth smaller than the PNG (lossy
# WebP of the same quality is larger), and Opus at 20 kbit/s a third of the
# gzipped 8-bit WAV.
cwebp -quiet -lossless -z 9 "$assets/atlas.png" -o "$assets/atlas.webp"
for f in "$assets"/sounds/*.wav; do
  opusenc --quiet --bitrate 20 --discard-comments "$f" "${f%.wav}.opus"
done
for f in "$assets"/atlas.png "$assets"/atlas.webp "$assets"/atlas.txt "$assets"/sounds/*.wav \
  "$assets"/sounds/*.opus; do
  printf '%-28s %7d bytes, %7d gzip\n' "${f#"$root"/}" "$(wc -c <"$f")" "$(gzip -9c "$f" | wc -c)"
done
