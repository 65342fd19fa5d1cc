#!/usr/bin/env bash
# Redraws assets/, the desktop icons in assets/icons too: runs the art tool,
# then shrinks the atlas with pngquant and optipng when they are installed
# (apt-get install pngquant optipng); without them the atlas is written in full
# colour and is about four times larger.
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
"$tool" --out "$assets"
"$tool" --out "$assets" --icons "$assets/icons"
if command -v pngquant >/dev/null; then
  # No dithering: flat colours and smooth ramps pack far better without it.
  pngquant --nofs --speed 1 --strip --force --output "$assets/atlas.png" "$assets/atlas.png"
else
  echo "make_assets: pngquant is not installed; the atlas stays in full colour" >&2
fi
if command -v optipng >/dev/null; then optipng -o5 -quiet "$assets/atlas.png" "$assets"/icons/*.png; fi
for f in "$assets"/atlas.png "$assets"/atlas.txt "$assets"/sounds/*.wav; do
  printf '%-28s %7d bytes, %7d gzip\n' "${f#"$root"/}" "$(wc -c <"$f")" "$(gzip -9c "$f" | wc -c)"
done
