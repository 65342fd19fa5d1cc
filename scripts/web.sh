#!/usr/bin/env bash
# Installs what is missing, builds the browser game and serves its bundle (the
# files of scripts/web-bundle.sh, with their headers) on localhost.
#   bash scripts/web.sh [PORT]        (PORT defaults to 8080)
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8080}"
bash platform/web/build.sh
exec node platform/web/serve.mjs build/web/platform/web/bundle/quintet "$port"
