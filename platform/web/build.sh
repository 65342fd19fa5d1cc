#!/usr/bin/env bash
# Installs from Debian's packages what the browser build needs and is missing,
# then builds the browser game into build/web; its static files end up in
# build/web/platform/web/site. Run as root on Debian 12.
#   bash platform/web/build.sh [--with-browser] [extra cmake -D options...]
# --with-browser also installs what the browser tests need (chromium, npm, and
# nginx, which serves two releases in turn).
set -euo pipefail
cd "$(dirname "$0")/../.."

want=(emscripten node-acorn binaryen esbuild cmake make)
if [[ "${1:-}" == "--with-browser" ]]; then
  shift
  want+=(chromium nginx)
fi
command -v node >/dev/null || want+=(nodejs)
# A Node.js from outside Debian brings its own npm, which Debian's npm package
# conflicts with.
if [[ " ${want[*]} " == *" chromium "* ]] && ! command -v npm >/dev/null; then want+=(npm); fi
bash scripts/install-missing.sh "${want[@]}"

# emcc's JavaScript optimizer needs acorn, which Debian installs outside Node's
# default search path.
acorn_dir=$(dirname "$(dpkg -L node-acorn | grep -m1 '/acorn/package.json$')")
export NODE_PATH="$(dirname "$acorn_dir")${NODE_PATH:+:$NODE_PATH}"

emcmake cmake --preset web "$@" >/dev/null
cmake --build --preset web -j"$(nproc)"
