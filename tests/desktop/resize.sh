#!/usr/bin/env bash
# A window made larger after the game started draws its art as sharp as one
# opened at that size: the art is cut again for the larger window, not the
# small window's art stretched.
#
#   tests/desktop/resize.sh path/to/quintet
set -euo pipefail
# shellcheck source=in_window.sh
source "$(dirname "$0")/in_window.sh"

in_window resize_inner.sh

fail() { echo "resize: $*" >&2; sed 's/^/  | /' "$work"/*.log >&2 || true; exit 1; }
for run in grown opened; do
  status=$(cat "$work/$run.status")
  [[ "$status" == 0 ]] || fail "the $run window's game exited with status $status"
  [[ -s "$work/$run.png" ]] || fail "the $run window wrote no screenshot"
done
python3 "$here/png_compare.py" "$work/grown.png" "$work/opened.png" ||
  fail "the grown window's home screen differs from the one opened at its size"
echo "1 passed, 0 failed"
