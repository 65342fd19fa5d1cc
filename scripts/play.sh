#!/usr/bin/env bash
# Installs what is missing, builds the desktop game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release -DQUINTET_TESTS=OFF -DQUINTET_BENCH=OFF
cmake --build --preset release -j"$(nproc)" --target quintet
exec ./build/release/platform/sdl/quintet "$@"
