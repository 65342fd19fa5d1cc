#!/usr/bin/env bash
# Runs inside xvfb-run: starts a window manager, then the game several times on
# one save, and writes a line "ok: ..." or "FAILED: ..." to $work/results for
# each thing it checks.
set -euo pipefail
game=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
results=$work/results
: >"$results"
screen_w=1280 screen_h=1024

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true' EXIT
# A loaded machine can take seconds to start it; without one the checks below
# mean nothing.
for _ in $(seq 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
  echo "FAILED: the window manager did not start in 20 s: $(tr '\n' ' ' <"$work/openbox.log")" >>"$results"
  exit 0
fi

check() {
  if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1 ($3)"; fi >>"$results"
}

# Starts the game on the test's save with the options given; sets pid, log, win.
run=0
start() {
  run=$((run + 1))
  log=$work/run$run.log
  "$game" --store "$work/save.db" --watch PlayButton --watch PauseButton --watch Guide "$@" \
    >"$log" 2>&1 &
  pid=$!
  for _ in $(seq 200); do
    grep -q '^watch PlayButton shown' "$log" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  # Every wait is bounded: a window that never shows is a failed check, not a hang.
  win=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quintet$' | head -n1 || true)
  timeout 10 xdotool windowactivate --sync "$win" 2>/dev/null || true
}

# The window's inside as "x y w h", and its frame as "left right top bottom".
inside() {
  xwininfo -id "$win" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
}
frame() { xprop -id "$win" _NET_FRAME_EXTENTS | grep -o '[0-9, ]*$' | tr -d ,; }
full_screen() { xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }

# Waits up to 3 s for the inside to become $1.
await_inside() {
  for _ in $(seq 30); do
    [[ "$(inside)" == "$1" ]] && return 0
    sleep 0.1
  done
  return 1
}

# The frame and the inside lie on the screen.
on_screen() {
  local x y w h l r t b
  read -r x y w h <<<"$(inside)"
  read -r l r t b <<<"$(frame)"
  ((x - l >= 0 && y - t >= 0 && x + w + r <= screen_w && y + h + b <= screen_h))
}

key() {
  xdotool key --clearmodifiers "$1"
  sleep 0.3
}

# Ctrl+Q: the game ends on its own; its status goes to $1.
quit() {
  key ctrl+q
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  local status=0
  if kill -0 "$pid" 2>/dev/null; then
    status="none: Ctrl+Q did not end the game"
    kill "$pid"
    sleep 2
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" || true
  else
    wait "$pid" || status=$?
  fi
  echo "$status" >"$1"
}

# A first start, asked for a window taller than the screen.
start --size 1080x1920
read -r _ _ w h <<<"$(inside)"
check "--size 1080x1920 opens whole on a ${screen_w}x$screen_h screen, frame included" \
  on_screen "inside $(inside), frame $(frame)"
check "and keeps its shape, 9:16" '(( w < 1080 && (w * 16 - h * 9) ** 2 <= 16 ** 2 ))' "${w}x$h"
xprop -id "$win" -notype -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON >"$work/icon.txt"
check "the window shows the game's icon" \
  'python3 "$here/icon_matches.py" "$work/icon.txt" "$here/../../assets/icons/quintet-64.png"' \
  "$(head -c 80 "$work/icon.txt")"

windowed=$(inside)
for toggle in F11 alt+Return; do
  key "$toggle"
  check "$toggle makes the window full screen" \
    'await_inside "0 0 $screen_w $screen_h" && full_screen' "$(inside)"
  key "$toggle"
  check "$toggle again brings back the window as it was" \
    'await_inside "$windowed" && ! full_screen' "$(inside), not $windowed"
done
check "Alt+Enter did not press Play" '! grep -q "^watch PauseButton shown" "$log"' "a game started"

xdotool windowsize "$win" 100 100
sleep 0.5
read -r _ _ w h <<<"$(inside)"
check "the window is not made smaller than 288x512" '((w >= 288 && h >= 512))' "${w}x$h"

xdotool windowsize "$win" 400 700
xdotool windowmove "$win" 40 60
sleep 0.5
placed=$(inside)
# A piece dropped by keys, past the guide of a first start, then Ctrl+Q: the
# outer script reads the saved board.
key Return
for _ in $(seq 100); do
  grep -q '^watch Guide shown' "$log" && break
  sleep 0.1
done
key Escape
key Right
key Return
sleep 0.5
quit "$work/quit.status"
check "Ctrl+Q ends the game with status 0" '[[ $(cat "$work/quit.status") == 0 ]]' \
  "status $(cat "$work/quit.status")"

start
check "the next start opens where the window was closed" '[[ "$(inside)" == "$placed" ]]' \
  "$(inside), not $placed"
key F11
await_inside "0 0 $screen_w $screen_h" || true
quit "$work/quit2.status"
start
check "a window closed in full screen opens in full screen" \
  'await_inside "0 0 $screen_w $screen_h" && full_screen' "$(inside)"
key F11
check "and leaves it for the place it had" 'await_inside "$placed"' "$(inside), not $placed"
quit "$work/quit3.status"

# A remembered place off every display, and a damaged file: the window opens in
# the middle of the screen.
for case in "off the screen|x = 5000
y = -3000
width = 400
height = 700" "damaged|x = 10
width = 400"; do
  printf '%s\n' "${case#*|}" >"$work/window.conf"
  start
  read -r x y w h <<<"$(inside)"
  check "a window.conf ${case%%|*}: the window opens whole in the middle" \
    'on_screen && (( (2 * x + w - screen_w) ** 2 <= 16 ))' "inside $(inside)"
  quit "$work/case.status"
done
check "the damaged file is named in one error line" \
  '[[ $(grep -c "^quintet: the window.s place in .*window.conf has no y" "$log") == 1 ]]' \
  "$(grep '^quintet:' "$log" || true)"

start --size 100x100
read -r _ _ w h <<<"$(inside)"
check "--size 100x100 opens at least 288x512" '((w >= 288 && h >= 512))' "${w}x$h"
quit "$work/small.status"
