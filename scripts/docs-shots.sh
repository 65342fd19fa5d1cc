#!/usr/bin/env bash
# Redraws the README's contact sheets: every screen on a 360x640-point phone at
# 1x, 2x and 3x, in 8-bit colour to keep them small. docs/screens-{1,2,3}x.png
# are drawn by the desktop renderer through the headless driver of BUILD_DIR;
# docs/browser-screens-{1,2,3}x.png are the browser game played in chromium
# (tests/web/shots.mjs), on the bundle that platform/web/build.sh builds first.
# Also docs/home.png, play.png and gameover.png, the store listing's screenshots.
#   bash scripts/docs-shots.sh [BUILD_DIR]     (default build/ci)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/ci}
sim=$build/platform/headless/quintet-sim
sheet=$build/platform/headless/quintet-sheet
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
screens=(logo home play pause notenough shop gameover)

# Packs the shots of one density side by side into docs/NAME-DENSITYx.png.
pack() {
  local d=$2 dir=$3 out="docs/$1-$2x.png" files=() s
  for s in "${screens[@]}"; do files+=("$dir/$s-$d.png"); done
  "$sheet" "$out" "${files[@]}"
  pngquant 128 --nofs --speed 1 --strip --force --output "$out" "$out"
  printf '%s %d bytes\n' "$out" "$(wc -c <"$out")"
}

drop() {  # the piece from its home to the logical pixel X Y (the finger's place)
  printf '%s\n' "down 540 321.6" frame "move $1 $2" "frames 10" "up $1 $2" frame "run ${3:-0.5}"
}

# Every screen at density $1 into $2, in the look the store lines "${look[@]}" set
# (with the settings dialog over the pause screen when they set one).
desktop_shots() {
  local d=$1 into=$2
  local k
  k=$(awk "BEGIN{print $d/3}")
  shot() { echo "shot $into/$1-$d.png $k"; }
  {
    # No video to be had: the shop shows its hint.
    printf '%s\n' "${look[@]}"
    echo "store set bestScore 120"; echo "store set diamond 10"; echo "random queue 50 1 2"
    echo "ads fill rewarded off"
    echo start; echo "frame 0.5"; shot logo; echo "frame 0.5"; shot home
    echo "click buttons/ShopButton"; echo frame; echo "click AdsButton"; echo frame; shot shop
    echo "click shopDialog/CloseButton"; echo frame
    echo "click PlayButton"; echo "frames 40"; shot play
    echo "click PauseButton"; echo frame; shot pause
    if ((${#look[@]})); then
      echo "click SettingsButton"; echo frame; shot settings; echo "click SettingsDialog/CloseButton"
      echo frame
    fi
    echo "click ResumeButton"; echo frame; echo "click BoompButton"; echo frame; shot notenough
  } | "$sim" >/dev/null
  {
    # A chain of merges, then four drops that fill the board: a new best.
    for i in $(seq 0 24); do
      v=$(( (i % 5 + i / 5) % 2 == 0 ? 5 : 6 ))
      case $i in 11|12) continue ;; 6|7) v=2 ;; 13|17) v=3 ;; esac
      echo "store set $i $v"
    done
    printf '%s\n' "${look[@]}"
    echo "store set diamond 123400"; echo "random queue 50 1 2 1 2"
    echo start; echo "frame 1"; echo "click PlayButton"; echo "frames 30"
    drop 456 888 2; drop 372 720; drop 540 720; drop 708 888; drop 540 1056
    echo "run 0.5"; shot gameover
  } | "$sim" >/dev/null
}

look=()
for d in 1 2 3; do
  desktop_shots "$d" "$tmp"
  pack screens "$d" "$tmp"
done
# The light look with the tiles' shape marks, and the settings dialog.
look=("store set theme 1" "store set marks 1")
mkdir "$tmp/light"
screens=(logo home play pause settings notenough shop gameover)
for d in 1 2 3; do
  desktop_shots "$d" "$tmp/light"
  pack screens-light "$d" "$tmp/light"
done
screens=(logo home play pause notenough shop gameover)
# The store listing's screenshots (the metainfo file names them): three screens
# at the logical size, 1080 by 1920.
for s in home play gameover; do
  pngquant 128 --nofs --speed 1 --strip --force --output "docs/$s.png" "$tmp/$s-3.png"
  printf '%s %d bytes\n' "docs/$s.png" "$(wc -c <"docs/$s.png")"
done

bash platform/web/build.sh --with-browser >/dev/null
[[ -d tests/web/node_modules ]] || (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
mkdir "$tmp/browser"
node tests/web/shots.mjs "$tmp/browser"
for d in 1 2 3; do pack browser-screens "$d" "$tmp/browser"; done
