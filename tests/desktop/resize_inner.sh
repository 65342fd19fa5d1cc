#!/usr/bin/env bash
# Runs inside xvfb-run: the home screen of a window opened at 360x640 and grown
# to 540x960, then of one opened at 540x960; each game writes its last frame to
# $work/grown.png and $work/opened.png, and its exit status beside it.
set -euo pipefail
game=$1
work=$2
# shellcheck source=game_run.sh
source "$(dirname "$0")/game_run.sh"

await() {
  for _ in $(seq 200); do
    grep -q -E "$1" "$log" && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  return 1
}

home() {  # $1 the run's name, $2 the window's size at start
  log=$work/$1.log
  "$game" --store "$work/$1.db" --size "$2" --screenshot "$work/$1.png" --watch PlayButton \
    >"$log" 2>&1 &
  pid=$!
  await '^watch PlayButton shown' || true
}

home grown 360x640
win=$(xdotool search --sync --onlyvisible --name '^Quintet$' | head -n1)
xdotool windowsize "$win" 540 960
# The art is cut again on a thread; the frames after it show it.
await '^watch art cut at scale' || true
sleep 0.5
stop_game "$work/grown.status" resize
home opened 540x960
sleep 1.5
stop_game "$work/opened.status" resize
