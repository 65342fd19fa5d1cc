#!/usr/bin/env bash
# The everyday loop: configures the ci build (warnings are errors) when it is not
# yet, builds what changed and runs the unit tests; under a minute on a warm
# build. It installs nothing and leaves out the package, the browser and the
# reliability runs, and the tests labelled `long` (the damaged-store slices):
# scripts/test.sh is the whole test command.
#
#   scripts/check.sh [--format] [CTEST ARGUMENTS...]
#
# --format also checks the formatting of the C++ files changed on this branch
# (scripts/format.sh --check --changed). Other arguments go to ctest, e.g.
# `-R Rules` runs only the tests whose names match. JOBS sets the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

format=0
if [[ "${1:-}" == "--format" ]]; then
  format=1
  shift
fi
jobs=${JOBS:-$(nproc)}

[[ -f build/ci/CMakeCache.txt ]] || cmake --preset ci
cmake --build --preset ci -j"$jobs"
ctest --preset ci -j"$jobs" -LE long "$@"
((format == 0)) || bash scripts/format.sh --check --changed
