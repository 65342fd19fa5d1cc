#!/usr/bin/env bash
# Replays verified a second on one core when each is a process of its own: runs
# `quintet-sim --replay FILE` RUNS times one after another on one replay and
# prints the rate, beside the rate of `--replays` on the same replay in one
# process. A measurement, not a test: it prints the figures whatever they are.
#
#   bench/replays_per_process.sh [--sim PATH] [--replay FILE] [--runs N]
# Defaults: build/ci/platform/headless/quintet-sim, the corpus's bot-boosters-016
# (a finished game of 1,024 frames), 200.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sim=$root/build/ci/platform/headless/quintet-sim
replay=$root/tests/replays/bot-boosters-016.replay
runs=200
while (($# > 0)); do
  case $1 in
    --sim) sim=$2 ;;
    --replay) replay=$2 ;;
    --runs) runs=$2 ;;
    *) echo "usage: $0 [--sim PATH] [--replay FILE] [--runs N]" >&2; exit 2 ;;
  esac
  shift 2
done

now() { date +%s.%N; }
start=$(now)
for ((i = 0; i < runs; ++i)); do
  "$sim" --replay "$replay" >/dev/null
done
end=$(now)
awk -v n="$runs" -v s="$start" -v e="$end" \
  'BEGIN { printf "a process per replay: %d replays in %.2f s, %.1f ms each, %.0f a second\n", n, e - s, 1000 * (e - s) / n, n / (e - s) }'

# The same number of copies of the replay, verified in one process on one thread.
if "$sim" --help | grep -q -- --replays; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  for ((i = 0; i < runs; ++i)); do ln -s "$replay" "$work/$i.replay"; done
  "$sim" --replays "$work" --jobs 1 | tail -1 | sed 's/^/one process, one thread: /'
fi
