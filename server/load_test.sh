#!/usr/bin/env bash
# The score server under load on localhost, stopping by itself: GAMES recorded
# ranked games (20,000 unless given) sent by 64 clients at once to quintet-server
# on SQLite, the server killed with SIGKILL half way and started again; every game
# answered "accepted" must be kept. The games are played once by the balancing bot
# and kept in build/server-load/games for the next run. Needs the ci build.
#   bash server/load_test.sh [GAMES]
set -euo pipefail
cd "$(dirname "$0")/.."
games=${1:-20000}
build=build/ci/server
dir=build/server-load
"$build/quintet-server-load" --server "$build/quintet-server" --dir "$dir" --games "$games" \
  --clients 64 --workers 6 --kill-at $((games / 2))
