#!/usr/bin/env bash
# Installs what is missing and builds the desktop game's Debian package,
# build/package/quintet_<version>_<arch>.deb (or BUILD/quintet_...). Run as
# root on Debian 12. Two builds of one commit give the same bytes: the files are
# dated with the commit's time (scripts/source-date.sh).
#   bash scripts/package.sh [BUILD]
# Install it with: apt install ./build/package/quintet_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
source scripts/source-date.sh
build=${1:-build/package}
# The packaged game looks for its data only where it is installed, never in
# this source tree.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DQUINTET_SOURCE_DATA=OFF -DQUINTET_TESTS=OFF -DQUINTET_BENCH=OFF \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
jobs=$(nproc)
((jobs <= 8)) || jobs=8
cmake --build "$build" -j"$jobs" --target quintet quintet-man
rm -f "$build"/quintet_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/quintet_*.deb
