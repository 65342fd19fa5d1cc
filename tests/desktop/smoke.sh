#!/usr/bin/env bash
# The desktop game in a real window under a virtual X server: it starts, draws a
# frame that is not blank, and a real mouse click on the play button brings up
# the play screen (the pause button is shown only there).
#
#   tests/desktop/smoke.sh path/to/quintet
set -euo pipefail
# shellcheck source=in_window.sh
source "$(dirname "$0")/in_window.sh"

in_window smoke_inner.sh

fail() { echo "smoke: $*" >&2; sed 's/^/  | /' "$work/out.log" >&2 || true; exit 1; }
grep -q "^first frame shown" "$work/out.log" || fail "the game never showed a frame"
grep -q "^watch PauseButton shown" "$work/out.log" || fail "the click did not open the play screen"
[[ "$(cat "$work/status")" == 0 ]] || fail "the game exited with status $(cat "$work/status")"
[[ -s "$work/shot.png" ]] || fail "no screenshot was written"
if command -v python3 >/dev/null; then
  python3 "$here/png_colors.py" "$work/shot.png" 40 || fail "the screenshot is blank"
else
  # Without python a blank frame still shows: one colour packs to a few kilobytes.
  (($(wc -c <"$work/shot.png") > 20000)) || fail "the screenshot is blank (tiny PNG)"
fi
# A screenshot that cannot be written fails the run.
if SDL_VIDEODRIVER=dummy "$game" --store "$work/save.db" --frames 2 --screenshot /dev/full \
  >"$work/full.log" 2>&1; then
  fail "a screenshot to a full disk counted as written"
fi
grep -q "No space left on device" "$work/full.log" || fail "the full disk was not named"
echo "smoke: $(grep '^first frame shown' "$work/out.log")"
echo "1 passed, 0 failed"
