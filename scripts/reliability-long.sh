#!/usr/bin/env bash
# The long reliability runs, on the build of scripts/reliability.sh: ten million
# soak frames, a thousand kills, a thousand power cuts, every value of every byte
# of a save file's pages with every cut, and ten minutes of each fuzzer on a third of the cores each. Expect
# well over half an hour on 15 cores.
#
#   scripts/reliability-long.sh [--no-build]
#
# SOAK_FRAMES, SOAK_SEEDS, KILLS, CUTS and FUZZ_SECONDS change the lengths of the runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/reliability
jobs=$(nproc)

export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$root/tools/soak/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

[[ "${1:-}" == "--no-build" ]] || bash "$root/scripts/reliability.sh" --build-only

passed=0 failed=0
step() { echo; echo "== $*"; }
count() { if (($1 == 0)); then passed=$((passed + 1)); else failed=$((failed + 1)); fi; }

step "soak: ${SOAK_FRAMES:-10000000} frames"
status=0
"$build/quintet-soak" --frames "${SOAK_FRAMES:-10000000}" --seeds "${SOAK_SEEDS:-1000}" \
  --first-seed 1001 --jobs "$jobs" || status=$?
count $status

step "kill: ${KILLS:-1000} kills"
status=0
"$build/quintet-kill" --kills "${KILLS:-1000}" --seed 2 --jobs "$jobs" || status=$?
count $status

step "power cuts: ${CUTS:-1000} cuts"
status=0
"$build/quintet-powercut" --cuts "${CUTS:-1000}" --seed 2 || status=$?
count $status

step "damaged save files, every value of every byte"
status=0
(cd "$build" && QUINTET_DAMAGE_EVERY_VALUE=1 ctest -j"$jobs" -V --timeout 14400 \
  -R '^Slice/DamagedStore') >"$build/damaged-long.log" 2>&1 || status=$?
bash "$root/tools/soak/damaged_figures.sh" "$build/damaged-long.log"
count $status

step "fuzzing, ${FUZZ_SECONDS:-600} s each"
status=0
bash "$root/fuzz/run.sh" "$build" "${FUZZ_SECONDS:-600}" "$((jobs / 3 > 1 ? jobs / 3 : 1))" ||
  status=$?
count $status

echo
echo "reliability, long: $passed passed, $failed failed"
((failed == 0))
