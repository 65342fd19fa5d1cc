#!/usr/bin/env bash
# scripts/format.sh --check fails, with one line saying why, when it cannot
# list the files to look at: without git on the PATH, and outside a git checkout.
#   tests/scripts/format_check.sh
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every command of the PATH but git.
mkdir "$work/bin" "$work/copy" "$work/copy/scripts"
IFS=: read -ra dirs <<<"$PATH"
for dir in "${dirs[@]}"; do
  for tool in "$dir"/*; do
    name=${tool##*/}
    [[ -x "$tool" && "$name" != git && ! -e "$work/bin/$name" ]] && ln -s "$tool" "$work/bin/$name"
  done
done
cp "$repo/scripts/format.sh" "$work/copy/scripts/"

failed=0
# case: the PATH | the script | what its one line says
cases=(
  "$work/bin|$repo/scripts/format.sh|git is missing"
  "$PATH|$work/copy/scripts/format.sh|cannot be listed: fatal: not a git repository"
)
for c in "${cases[@]}"; do
  IFS='|' read -r path script expected <<<"$c"
  status=0
  (cd "$work" && PATH=$path bash "$script" --check) >"$work/out" 2>"$work/err" || status=$?
  if ((status == 0)) || [[ $(wc -l <"$work/err") != 1 ]] || ! grep -qF "$expected" "$work/err"; then
    echo "format_check: $script --check with PATH=$path exited with $status and said:" \
      "$(cat "$work/out" "$work/err")" >&2
    failed=1
  fi
done
exit $failed
