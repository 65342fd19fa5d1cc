#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Every C++ file laid out as .clang-format says.
bash scripts/format.sh --check
cmake --preset ci
cmake --build --preset ci -j"$(nproc)"
ctest --preset ci -j"$(nproc)" --output-on-failure
# The score server under 64 clients, killed in the middle (a bounded run).
bash server/load_test.sh 2000
# The Debian package, unpacked into a scratch root and started from there.
bash tests/package/package_test.sh
# The score server's package: its unit, its key, and the server it starts.
bash server/package/package_test.sh --no-build
# The browser game in Debian's chromium.
bash scripts/web-test.sh
# Two builds of one commit: the same package and the same browser tarball.
bash tests/package/reproducible_test.sh
# Sanitizers, soak, killed processes, damaged save files and fuzzing.
bash scripts/reliability.sh
