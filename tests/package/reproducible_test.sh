#!/usr/bin/env bash
# Two builds of one commit give the same bytes: the Debian package, built twice
# from an empty build folder, and the browser game's tarball, its bundle made
# and packed twice (from the browser build that scripts/web-test.sh leaves).
#
#   tests/package/reproducible_test.sh
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
build=build/reproducible
trap 'rm -rf "$work" "${repo:?}/$build"' EXIT

failed=0
# Says whether the two files are the same bytes.
compare() {
  if cmp -s "$2" "$3"; then
    echo "$1: the two builds are the same $(wc -c <"$2") bytes"
  else
    echo "reproducible: the two builds of $1 differ: $(wc -c <"$2") and $(wc -c <"$3") bytes;" \
      "first at $(cmp "$2" "$3" | sed 's/.*differ: //')" >&2
    failed=1
  fi
}

for i in 1 2; do
  rm -rf "${repo:?}/$build"
  bash "$repo/scripts/package.sh" "$build" >/dev/null
  cp "$repo/$build"/quintet_*.deb "$work/$i.deb"
done
compare "the Debian package" "$work/1.deb" "$work/2.deb"

web=$repo/build/web/platform/web
if [[ -f "$web/site/index.html" ]]; then
  for i in 1 2; do
    ((i == 1)) || sleep 1 # the second bundle's files are written a second later
    node "$repo/platform/web/bundle.mjs" "$web/site" "$work/bundle$i"
    bash "$repo/platform/web/pack.sh" "$work/bundle$i" "$work/web$i.tar.gz"
  done
  compare "the browser game's tarball" "$work/web1.tar.gz" "$work/web2.tar.gz"
else
  echo "reproducible: no browser build in build/web; bash scripts/web-test.sh makes it" >&2
  failed=1
fi

if ((failed)); then
  echo "0 passed, 1 failed"
  exit 1
fi
echo "1 passed, 0 failed"
