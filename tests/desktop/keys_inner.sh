#!/usr/bin/env bash
# Runs inside xvfb-run: starts the game, and once each screen is up presses its
# keys through the X server (xdotool), then asks the game to quit. The game's exit
# status goes to $work/status.
set -euo pipefail
game=$1
work=$2
log=$work/out.log

"$game" --store "$work/save.db" --frames 3600 --screenshot "$work/shot.png" \
  --watch PlayButton --watch PauseButton --watch HomeButton >"$log" 2>&1 &
pid=$!
# shellcheck source=game_run.sh
source "$(dirname "$0")/game_run.sh"

# Waits up to $2 seconds for a line of the log matching $1.
await() {
  for _ in $(seq $(($2 * 10))); do
    grep -q -E "$1" "$log" && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  return 1
}

keys() {
  for k in "$@"; do
    xdotool key --clearmodifiers "$k"
    sleep 0.3
  done
}

if await '^watch PlayButton shown' 20; then
  sleep "${home_wait:-0}"  # seconds on the home screen before the first key
  win=$(xdotool search --sync --onlyvisible --name '^Quintet$' | head -n1)
  xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win" || true
  keys Return
  if await '^watch PauseButton shown' 10; then
    sleep 0.5  # the piece grows in
    keys Right Return
    sleep 1
    keys p
    await '^watch HomeButton shown' 10 || true
  fi
fi
stop_game "$work/status" keys
