#!/usr/bin/env bash
# The reliability runs, short enough for every test run (some minutes on two cores):
# one build with clang, AddressSanitizer and UndefinedBehaviorSanitizer in
# build/reliability; the whole test suite in it (the damaged save files included);
# the soak of seeded random games; the kill test over a real save file; power
# cuts under a playing game; the three fuzzers; and, built with ThreadSanitizer in
# build/threads, eight games played at once on threads of one process, the replay
# corpus verified on eight threads and a short soak on eight.
# scripts/reliability-long.sh runs the
# same tools for much longer.
#
#   scripts/reliability.sh [--no-build | --build-only]
#
# SOAK_FRAMES, SOAK_SEEDS, KILLS, CUTS and FUZZ_SECONDS change the lengths of the runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/reliability
jobs=$(nproc)

soak_frames=${SOAK_FRAMES:-200000}
soak_seeds=${SOAK_SEEDS:-16}
kills=${KILLS:-50}
cuts=${CUTS:-50}
fuzz_seconds=${FUZZ_SECONDS:-60}

export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$root/tools/soak/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

if [[ "${1:-}" != "--no-build" ]]; then
  bash "$root/scripts/install-deps.sh"
  (cd "$root" && cmake --preset sanitize >/dev/null && cmake --build --preset sanitize -j"$jobs")
  (cd "$root" && cmake --preset threads >/dev/null && cmake --build --preset threads -j"$jobs")
fi
[[ "${1:-}" == "--build-only" ]] && exit 0

passed=0 failed=0
step() { echo; echo "== $*"; }
# Counts the run that just ended, by its status.
count() { if (($1 == 0)); then passed=$((passed + 1)); else failed=$((failed + 1)); fi; }

step "the test suite under AddressSanitizer and UndefinedBehaviorSanitizer"
status=0
(cd "$build" && ctest -j"$jobs" --output-on-failure -E '^Slice/DamagedStore') || status=$?
count $status

step "damaged save files"
status=0
(cd "$build" && ctest -j"$jobs" -V -R '^Slice/DamagedStore') >"$build/damaged.log" 2>&1 ||
  status=$?
bash "$root/tools/soak/damaged_figures.sh" "$build/damaged.log"
count $status

step "soak: $soak_frames frames"
status=0
"$build/quintet-soak" --frames "$soak_frames" --seeds "$soak_seeds" --jobs "$jobs" || status=$?
count $status

step "kill: $kills kills"
status=0
"$build/quintet-kill" --kills "$kills" --jobs "$((jobs < 4 ? jobs : 4))" || status=$?
count $status

step "power cuts: $cuts cuts"
status=0
"$build/quintet-powercut" --cuts "$cuts" || status=$?
count $status

step "eight games on eight threads under ThreadSanitizer"
status=0
(cd "$root" && ctest --preset threads) || status=$?
count $status

step "the replay corpus and the soak, each on eight threads of one process, under ThreadSanitizer"
status=0
"$root/build/threads/platform/headless/quintet-sim" --replays "$root/tests/replays" --jobs 8 \
  >"$root/build/threads/replays.log" || status=$?
tail -1 "$root/build/threads/replays.log"
"$root/build/threads/quintet-soak" --frames 100000 --seeds 16 --jobs 8 || status=$?
count $status

step "fuzzing, $fuzz_seconds s each"
status=0
bash "$root/fuzz/run.sh" "$build" "$fuzz_seconds" || status=$?
count $status

echo
echo "reliability: $passed passed, $failed failed"
((failed == 0))
