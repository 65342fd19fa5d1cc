#!/usr/bin/env bash
# Runs the three fuzzers side by side for SECONDS each, from the committed seeds, and
# prints what they did. The new inputs they find stay in BUILD/fuzz-work; a crash
# is kept in BUILD/fuzz-crashes with the command that plays it again.
#
#   fuzz/run.sh BUILD SECONDS [PROCESSES-PER-FUZZER]
#
# A run in one process starts from a fixed random seed, so that a short run in the
# test command searches the same way each time; forked runs search afresh.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
seconds=$2
fork=${3:-0}
mkdir -p "$build/fuzz-crashes"

run() {
  local name=$1
  shift
  local work=$build/fuzz-work/$name
  mkdir -p "$work"
  local extra=()
  if ((fork > 0)); then extra+=(-fork="$fork"); else extra+=(-seed=1); fi
  "$build/quintet-fuzz-$name" -max_total_time="$seconds" -print_final_stats=1 -timeout=20 \
    -rss_limit_mb=4096 -artifact_prefix="$build/fuzz-crashes/$name-" "${extra[@]}" "$@" \
    "$work" "$here/corpus/$name" ${more_seeds[$name]:-} >"$build/fuzz-$name.log" 2>&1
}
# The replay fuzzer also starts from the recorded games of the replay corpus.
declare -A more_seeds=([replay]="$here/../tests/replays")

# The command fuzzer plays every input on a game of its own, made for it and
# ended after it, so that leaks are checked at the end of the run rather than
# after each input (they still fail the run). The
# plain power schedule: the entropic one counts every feature of every input
# against its rarest ones, which costs more than the frames it runs, and finds
# no more in the same time.
# Scripts of up to 64 bytes (two to six lines) run faster than longer ones and
# reached as much of the game in our runs; an input that is kept stays as found,
# since cutting kept inputs down writes and deletes a file each time. AddressSanitizer records ten calls
# of each allocation's stack instead of thirty, which still names the caller in
# a report, and keeps no fake stack frames for use after return, which cost
# every call of the game's code.
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}malloc_context_size=10:detect_stack_use_after_return=0 \
  run commands -dict="$here/commands.dict" -max_len=64 -reduce_inputs=0 -detect_leaks=0 \
  -entropic=0 &
commands=$!
run store &
store=$!
# Replays are whole games of a few thousand bytes: the reader's words from the
# commands' dictionary, and inputs as long as the seeds.
run replay -dict="$here/commands.dict" -max_len=16384 &
replay=$!
failed=0
declare -A pids=([commands]=$commands [store]=$store [replay]=$replay)
for name in commands store replay; do
  wait "${pids[$name]}"
  status=$?
  log=$build/fuzz-$name.log
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | awk '{ n += $1 } END { print n + 0 }')
  if ((runs == 0)); then  # forked runs: the parent's last count
    runs=$(sed -nE 's/^#([0-9]+)(:|\s+DONE).*/\1/p' "$log" | tail -1)
  fi
  inputs=$(find "$build/fuzz-work/$name" -type f | wc -l)
  if ((status == 0)); then
    echo "fuzz $name: ${runs:-0} inputs run in ${seconds} s ($(( ${runs:-0} / seconds )) a second)," \
      "$inputs new inputs kept, no failure"
  else
    failed=1
    echo "fuzz $name: FAILED after ${runs:-0} inputs (status $status); the log is $log"
    grep -E 'ERROR|SUMMARY|runtime error|abort|Test unit written' "$log" | head -10
    for crash in "$build/fuzz-crashes/$name-"*; do
      [[ -e $crash ]] || continue
      echo "  again with: $build/quintet-fuzz-$name $crash"
    done
  fi
done
exit $failed
