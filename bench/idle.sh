#!/usr/bin/env bash
# What the game costs while nothing happens, and what the page costs to load:
# the desktop game's CPU share and resident memory under Xvfb with SDL's
# software renderer (home screen; play screen while the player thinks, with a
# one-cell piece, with a two-cell piece whose guide spins, under the pause
# screen, and with the window off the screen), the browser game's main-thread
# share and the whole browser's in headless chromium on the same screens, the
# frames drawn over a merge, the download (gzip) and the first drawn frame.
# A measurement, not a test: it prints a table and passes whatever the figures.
#
#   bench/idle.sh [--game PATH] [--site DIR] [--seconds N] [--loads N] [--desktop]
# Defaults: build/ci/platform/sdl/quintet, build/web/platform/web/site, 5, 9.
# --desktop measures the desktop's rows alone (no browser is started).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=$root/build/ci/platform/sdl/quintet
site=$root/build/web/platform/web/site
seconds=5
loads=9
desktop_only=0

if [[ "${1:-}" == "--desktop-inner" ]]; then
  # Inside xvfb-run: $2 game, $3 work folder, $4 seconds. Writes $3/desktop.
  game=$2 work=$3 seconds=$4
  pid=
  # Starts the game on the save $1; its output goes to $work/$1.log.
  launch() {
    log=$work/$1.log
    "$game" --store "$work/$1.db" --watch PlayButton --watch PauseButton --watch pause \
      >"$log" 2>&1 &
    pid=$!
  }
  await() {
    for _ in $(seq 200); do
      if line=$(grep -m1 -E "$1" "$log"); then echo "$line"; return 0; fi
      sleep 0.1
    done
    echo "idle: the game never printed \"$1\"" >&2
    kill "$pid"
    exit 1
  }
  ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
  # CPU share (percent of one core) over $seconds, resident MB and threads.
  sample() {
    sleep 1
    local t0 t1 w0 w1
    t0=$(ticks) w0=$(date +%s.%N)
    sleep "$seconds"
    t1=$(ticks) w1=$(date +%s.%N)
    local rss threads
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
    threads=$(awk '/^Threads/ {print $2}' "/proc/$pid/status")
    awk -v a="$t0" -v b="$t1" -v w0="$w0" -v w1="$w1" -v hz="$(getconf CLK_TCK)" \
      -v rss="$rss" -v th="$threads" -v name="$1" \
      'BEGIN { printf "%s %.2f %.0f %d\n", name, (b - a) / hz / (w1 - w0) * 100, rss / 1024, th }'
  }
  # From the home screen to the play screen: a click on Play.
  play() {
    local line x y
    line=$(await '^watch PlayButton shown at')
    read -r x y <<<"${line##* at }"
    win=$(xdotool search --sync --onlyvisible --name '^Quintet$' | head -n1)
    xdotool mousemove --window "$win" "$x" "$y" mousedown 1
    sleep 0.1
    xdotool mouseup 1
    await '^watch PauseButton shown' >/dev/null
    sleep 1
  }
  stop() {
    kill -TERM "$pid"
    wait "$pid" || true
  }
  launch one
  await '^watch PlayButton shown at' >/dev/null
  sleep 5  # a home screen left alone: the sound device rests after five silent seconds
  sample home >"$work/desktop"
  play
  sample play >>"$work/desktop"
  stop
  # A two-cell piece: its guide spins; then the pause screen over it, then the
  # window taken off the screen (unmapped: Xvfb has no window manager to
  # minimise it, and the game sees both alike).
  launch two
  play
  sample spin >>"$work/desktop"
  xdotool windowfocus "$win" 2>/dev/null || true
  xdotool key --clearmodifiers p
  await "^watch pause shown" >/dev/null
  sleep 0.5
  sample pause >>"$work/desktop"
  xdotool key --clearmodifiers p
  sleep 0.5
  xdotool windowunmap "$win"
  sample hidden >>"$work/desktop"
  stop
  exit 0
fi

while (($#)); do
  case $1 in
    --game) game=$(realpath "$2"); shift 2 ;;
    --site) site=$(realpath "$2"); shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --loads) loads=$2; shift 2 ;;
    --desktop) desktop_only=1; shift ;;
    *) echo "usage: bench/idle.sh [--game PATH] [--site DIR] [--seconds N] [--loads N] [--desktop]" >&2; exit 2 ;;
  esac
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The play screen while the player thinks: every cell but the middle one is
# filled, so that the waiting piece is a single cell and nothing spins.
cells="(2,1),(7,1),(10,2),(11,2),(13,3),(14,3),(17,4),(22,4)"
for i in 0 1 3 4 5 6 8 9 15 16 18 19 20 21 23 24; do cells+=",($i,6)"; done
sqlite3 "$work/one.db" "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER) WITHOUT ROWID;
  INSERT INTO prefs SELECT column1, column2 FROM (VALUES $cells);"
# An empty board and a 1 and a 2 waiting: the rotate guide spins around them.
sqlite3 "$work/two.db" "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER) WITHOUT ROWID;
  INSERT INTO prefs VALUES ('piece', 12);"

SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software XDG_DATA_HOME=$work/data \
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --desktop-inner "$game" "$work" "$seconds"
read -r _ home_cpu home_mb home_threads < <(grep '^home' "$work/desktop")
read -r _ play_cpu play_mb play_threads < <(grep '^play' "$work/desktop")
read -r _ spin_cpu _ _ < <(grep '^spin' "$work/desktop")
read -r _ pause_cpu _ _ < <(grep '^pause' "$work/desktop")
read -r _ hidden_cpu _ _ < <(grep '^hidden' "$work/desktop")
desktop_rows() {
  cat <<ROWS
| desktop, home screen, nothing moving (Xvfb, SDL software renderer) | ${home_cpu}% of a core |
| desktop, play screen while the player thinks, a one-cell piece | ${play_cpu}% of a core (${play_threads} threads, ${play_mb} MB resident) |
| desktop, a two-cell piece waiting (the guide spins) | ${spin_cpu}% of a core |
| desktop, the pause screen over a two-cell piece | ${pause_cpu}% of a core |
| desktop, the window off the screen during play (unmapped), two-cell piece | ${hidden_cpu}% of a core |
ROWS
}
if ((desktop_only)); then
  printf '| | measured |\n|---|---|\n'
  desktop_rows
  exit 0
fi

cd "$root/tests/web"
[[ -d node_modules/playwright-core ]] || npm ci --no-audit --no-fund --loglevel=error
web=$(QUINTET_SITE=$site node "$root/bench/idle.mjs" "$seconds" "$loads")
get() { node -e "const r = JSON.parse(process.argv[1]); console.log(eval('r.' + process.argv[2]))" "$web" "$1"; }
pct() { node -e "console.log((+process.argv[1] * 100).toFixed(2))" "$(get "$1")"; }
kb() { node -e "console.log((+process.argv[1] / 1024).toFixed(1))" "$(get "$1")"; }
ms() { node -e "console.log(Math.round(+process.argv[1]))" "$(get "$1")"; }

files=$(node -e "const r = JSON.parse(process.argv[1]); const f = r.files;
  const g = (re) => Object.keys(f).filter((k) => re.test(k)).reduce((t, k) => t + f[k], 0);
  const kb = (n) => (n / 1024).toFixed(1) + ' KB';
  console.log('wasm ' + kb(g(/\.wasm$/)) + ', script with the art ' + kb(g(/\.js$/)) +
    ', sounds ' + kb(g(/^sounds\//)) + ', icons ' + kb(g(/^icons\//)));" "$web")

cat <<TABLE
| | measured |
|---|---|
$(desktop_rows)
| browser, home screen while nothing changes (headless chromium, main-thread task time) | $(pct home)% of a core |
| browser, play screen while the player thinks, a one-cell piece | $(pct play)% of a core; whole browser $(pct playAll)% |
| browser, a two-cell piece waiting (the guide spins) | $(pct spin)% of a core; whole browser $(pct spinAll)% |
| browser, the pause screen over a two-cell piece | $(pct pause)% of a core; whole browser $(pct pauseAll)% |
| browser download, everything, gzip | $(kb gzip) KB ($files) |
| browser first drawn frame, localhost, median of $loads | $(ms firstFrame) ms |
| browser first frame, phone throttled (4x CPU, 1.6 Mbit/s, 150 ms latency) | $(ms firstFrameThrottled) ms |
| browser frames drawn over a merge (a chain of four) | $(get mergeDraws) in $(ms mergeMs) ms, longest gap $(ms mergeGap) ms; score after it $(get afterMerge) |
TABLE
