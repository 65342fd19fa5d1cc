#!/usr/bin/env bash
# Installs what is missing, builds the browser game and packs its hostable
# bundle: build/web/platform/web/bundle/quintet, the folder of static files to
# put where a web server's root points (with _headers for hosts that read one),
# quintet.nginx.conf beside it for nginx, and both in build/web/quintet-web.tar.gz.
#   bash scripts/web-bundle.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash platform/web/build.sh
bundle=build/web/platform/web/bundle
bash platform/web/pack.sh "$bundle" build/web/quintet-web.tar.gz
raw=$(find "$bundle/quintet" -type f ! -name '_*' -printf '%s\n' | awk '{s += $1} END {print s}')
gz=$(find "$bundle/quintet" -type f ! -name '_*' -exec sh -c 'gzip -9c "$1" | wc -c' _ {} \; |
  awk '{s += $1} END {print s}')
echo "$bundle/quintet: $(find "$bundle/quintet" -type f | wc -l) files, $raw bytes ($gz gzipped one by one)"
echo "build/web/quintet-web.tar.gz: $(wc -c <build/web/quintet-web.tar.gz) bytes"
