#!/usr/bin/env bash
# The desktop game's window behaves as a desktop window should, under a virtual
# X server with a window manager that draws frames: a --size taller than the
# screen opens whole on it, frame included, keeping its shape; the window shows
# the game's icon; F11 and Alt+Enter toggle full screen and back to the same
# size, and the game does not take Alt+Enter for Enter; the window cannot be
# made smaller than readable; Ctrl+Q quits with the game saved; the next start
# opens where the window was, in full screen if it was closed so, but never off
# every display or from a damaged file.
#
#   tests/desktop/window.sh path/to/quintet path/to/quintet-sim
set -euo pipefail
sim=$(realpath "$2")
# shellcheck source=in_window.sh
source "$(dirname "$0")/in_window.sh"

in_window window_inner.sh

cat "$work/results"
board=$(printf 'start\nstate\n' | "$sim" --store "$work/save.db" | tail -n1 |
  grep -o '"board":\[[0-9,]*\]')
if [[ "$board" =~ [1-9] ]]; then
  echo "ok: the piece dropped before Ctrl+Q is on the saved board"
else
  echo "FAILED: the piece dropped before Ctrl+Q is not on the saved board: $board"
fi >>"$work/results"
failed=$(grep -c "^FAILED" "$work/results" || true)
passed=$(grep -c "^ok" "$work/results" || true)
if ((failed)); then sed 's/^/  | /' "$work"/*.log >&2; fi
echo "$passed passed, $failed failed"
((failed == 0))
