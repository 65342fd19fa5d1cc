#!/usr/bin/env bash
# Adds up the figures that the slices of the damaged-store test print, from the
# verbose ctest log given, and shows the first failures.
#
#   tools/soak/damaged_figures.sh LOG
set -euo pipefail
log=$1
grep -E '^[0-9]+: (byte [0-9]+ set to|cut to [0-9]+ bytes)' "$log" | sed 's/^[0-9]*: //' | head -40 || true
sed -nE 's/^[0-9]+: damaged store, slice [0-9]+ of [0-9]+: ([0-9]+) files \([^)]*\); ([0-9]+) moved aside, ([0-9]+) read with rows left out, ([0-9]+) read as written, ([0-9]+) read with values changed that no check can see; ([0-9]+) failures$/\1 \2 \3 \4 \5 \6/p' \
  "$log" | awk '
  { for (i = 1; i <= 6; i++) sum[i] += $i; parts++ }
  END { printf "damaged store: %d damaged files in %d slices; %d moved aside, %d read with rows " \
        "left out, %d read as written, %d read with values changed that no check can see; " \
        "%d failures\n", sum[1], parts, sum[2], sum[3], sum[4], sum[5], sum[6] }'
