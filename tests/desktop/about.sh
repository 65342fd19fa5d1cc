#!/usr/bin/env bash
# What the desktop game says about itself: --version prints one line, the name
# and the version it was built as, which the manual and the software centre's
# metadata also give; and the manual's KEYS section names every key of the
# README's key table.
#
#   tests/desktop/about.sh path/to/quintet VERSION
set -euo pipefail
game=$(realpath "$1")
version=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
share=$root/platform/sdl/share
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0 passed=0
check() {
  if eval "$2"; then
    echo "ok: $1"
    passed=$((passed + 1))
  else
    echo "FAILED: $1${3:+ ($3)}" >&2
    failed=$((failed + 1))
  fi
}

status=0
"$game" --version >"$work/out" 2>"$work/err" || status=$?
check "--version prints \"quintet $version\" alone and exits 0" \
  '[[ $status == 0 && $(cat "$work/out") == "quintet $version" && ! -s "$work/err" ]]' \
  "status $status, printed: $(cat "$work/out" "$work/err")"
check "the manual is of the same version" \
  'grep -q "^\.TH QUINTET 6 \"[^\"]*\" \"Quintet $version\"" "$share/quintet.6"' \
  "$(head -n1 "$share/quintet.6")"
check "the metadata's newest release is the same version" \
  '[[ $(grep -m1 -o "<release version=\"[^\"]*\"" "$share"/*.metainfo.xml) == "<release version=\"$version\"" ]]'

# The keys of the README's table, one a line: its first column, split at "/",
# "or" and ",".
awk '/^\| key \| what it does \|/ {on=1; next} on && !/^\|/ {exit}
  on && !/^\|---/ {split($0, c, "|"); print c[2]}' "$root/README.md" |
  sed -E 's# (/|or) #\n#g; s#, #\n#g' | sed -E 's/^ +| +$//g' | grep . >"$work/keys" || true
# The keys the manual's KEYS section gives as its entries' tags: the line after
# each .TP, without its font macro and the quoted words between the keys.
awk '/^\.SH KEYS/ {on=1; next} on && /^\.SH/ {exit} on && tag {print; tag=0} on && /^\.TP/ {tag=1}' \
  "$share/quintet.6" | sed -E 's/^\.[A-Z]+ //; s/"[^"]*"/ /g' | tr -s ' ' '\n' | grep . >"$work/man-keys" || true
check "the README's table has keys" '(( $(grep -c "" "$work/keys") >= 10 ))' \
  "$(paste -sd' ' "$work/keys")"
missing=$(grep -vxFf "$work/man-keys" "$work/keys" | paste -sd' ' || true)
check "the manual's KEYS section has every key of the README's table" '[[ -z $missing ]]' \
  "missing: $missing"
echo "$passed passed, $failed failed"
((failed == 0))
