#!/usr/bin/env bash
# Installs what is missing, builds the browser game with warnings as errors and
# runs its tests in Debian's chromium (playwright-core from tests/web).
#   bash scripts/web-test.sh [test files in tests/web...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash platform/web/build.sh --with-browser -DQUINTET_WERROR=ON
cd tests/web
npm ci --no-audit --no-fund --loglevel=error
if (($#)); then files=("$@"); else files=(*.test.mjs); fi
exec node --test --test-concurrency=1 "${files[@]}"
