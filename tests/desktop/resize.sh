#!/usr/bin/env bash
# A window made larger after the game started draws its art as sharp as one
# opened at that size: the art is cut again for the larger window, not the
# small window's art stretched.
#
#   tests/desktop/resize.sh path/to/quintet
set -euo pipefail
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software XDG_DATA_HOME=$work/data

xvfb-run -a -s "-screen 0 1280x1024x24" bash "$here/resize_inner.sh" "$game" "$work"

fail() { echo "resize: $*" >&2; sed 's/^/  | /' "$work"/*.log >&2 || true; exit 1; }
for run in grown opened; do
  [[ "$(cat "$work/$run.status")" == 0 ]] || fail "the $run window's game exited with status $(cat "$work/$run.status")"
  [[ -s "$work/$run.png" ]] || fail "the $run window wrote no screenshot"
done
python3 "$here/png_compare.py" "$work/grown.png" "$work/opened.png" ||
  fail "the grown window's home screen differs from the one opened at its size"
echo "1 passed, 0 failed"
