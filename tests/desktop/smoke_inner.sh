#!/usr/bin/env bash
# Runs inside xvfb-run: starts the game, clicks the play button once it is shown,
# waits for the play screen, then asks the game to quit as closing its window
# does (SDL turns SIGTERM into the same quit event). The game's exit status goes
# to $work/status.
set -euo pipefail
game=$1
work=$2
log=$work/out.log

"$game" --store "$work/save.db" --frames 1800 --screenshot "$work/shot.png" \
  --watch PlayButton --watch PauseButton >"$log" 2>&1 &
pid=$!
# shellcheck source=game_run.sh
source "$(dirname "$0")/game_run.sh"

# Waits up to $2 seconds for a line of the log matching $1, and prints it.
await() {
  for _ in $(seq $(($2 * 10))); do
    if line=$(grep -m1 -E "$1" "$log"); then echo "$line"; return 0; fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  return 1
}

if line=$(await '^watch PlayButton shown at' 20); then
  read -r x y <<<"${line##* at }"
  win=$(xdotool search --sync --onlyvisible --name '^Quintet$' | head -n1)
  xdotool mousemove --window "$win" "$x" "$y"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
  await '^watch PauseButton shown' 10 >/dev/null || true
fi
stop_game "$work/status" smoke
