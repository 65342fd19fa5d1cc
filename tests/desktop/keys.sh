#!/usr/bin/env bash
# The desktop game played with the keyboard alone, in a real window under a
# virtual X server: Enter on the focused play button starts a game, Escape skips
# the guide that a first start shows, an arrow
# carries the piece onto the board and Enter drops it there, P pauses. The saved
# board, read back by the driver, holds the dropped piece.
#
#   tests/desktop/keys.sh path/to/quintet path/to/quintet-sim
set -euo pipefail
sim=$(realpath "$2")
# shellcheck source=in_window.sh
source "$(dirname "$0")/in_window.sh"

in_window keys_inner.sh

fail() { echo "keys: $*" >&2; sed 's/^/  | /' "$work/out.log" >&2 || true; exit 1; }
grep -q "^watch PauseButton shown" "$work/out.log" || fail "Enter did not start a game"
grep -q "^watch Guide shown" "$work/out.log" || fail "the first start showed no guide"
[[ "$(grep '^watch Guide' "$work/out.log" | tail -n1)" == "watch Guide hidden" ]] ||
  fail "Escape did not skip the guide"
grep -q "^watch HomeButton shown" "$work/out.log" || fail "P did not open the pause screen"
[[ "$(cat "$work/status")" == 0 ]] || fail "the game exited with status $(cat "$work/status")"
board=$(printf 'start\nstate\n' | "$sim" --store "$work/save.db" | tail -n1 |
  grep -o '"board":\[[0-9,]*\]')
[[ "$board" =~ [1-9] ]] || fail "the dropped piece is not on the saved board: $board"
if [[ -n "${QUINTET_KEYS_SHOT:-}" ]]; then cp "$work/shot.png" "$QUINTET_KEYS_SHOT"; fi
echo "keys: $board"
echo "1 passed, 0 failed"
