#!/usr/bin/env bash
# Formats the C++ sources as .clang-format says, with clang-format 14 (another
# version lays some lines out differently).
#
#   scripts/format.sh [--check] [--changed] [FILE...]
#
# --check   formats nothing: lists the files whose formatting differs and fails
#           when there is one.
# --changed only the files changed on this branch: since it left main, committed
#           or not, and new files git does not ignore.
# FILE...   only these files; without files and --changed, every C++ file of the tree.
set -euo pipefail
cd "$(dirname "$0")/.."

check=0 changed=0 files=()
for arg in "$@"; do
  case $arg in
    --check) check=1 ;;
    --changed) changed=1 ;;
    -*)
      echo "format: unknown option $arg" >&2
      echo "usage: scripts/format.sh [--check] [--changed] [FILE...]" >&2
      exit 2
      ;;
    *) files+=("$arg") ;;
  esac
done

formatter=clang-format-14
if ! command -v "$formatter" >/dev/null; then
  echo "format: $formatter is missing; bash scripts/install-deps.sh installs it" >&2
  exit 2
fi

sources=('*.cpp' '*.h')
if ((${#files[@]} == 0)); then
  # git lists the files; a check that cannot list them must not pass.
  if ! command -v git >/dev/null; then
    echo "format: git is missing, so the C++ files cannot be listed; bash scripts/install-deps.sh installs it" >&2
    exit 2
  fi
  if ! why=$(git rev-parse --is-inside-work-tree 2>&1 >/dev/null); then
    echo "format: the C++ files of $PWD cannot be listed: ${why%%$'\n'*}" >&2
    exit 2
  fi
  if ((changed)); then
    base=$(git merge-base HEAD main 2>/dev/null || git rev-parse HEAD)
    mapfile -t files < <({
      git diff --name-only --diff-filter=d "$base" -- "${sources[@]}"
      git ls-files --others --exclude-standard -- "${sources[@]}"
    } | sort -u)
  else
    mapfile -t files < <({
      git ls-files -- "${sources[@]}"
      git ls-files --others --exclude-standard -- "${sources[@]}"
    } | sort -u)
  fi
fi
if ((${#files[@]} == 0)); then
  echo "format: no C++ files to look at"
  exit 0
fi

if ((check == 0)); then
  printf '%s\0' "${files[@]}" | xargs -0 -P8 -n16 "$formatter" -i
  echo "format: ${#files[@]} files formatted"
  exit 0
fi

# Each file whose formatted text differs from what it holds.
mapfile -t differ < <(printf '%s\0' "${files[@]}" |
  xargs -0 -P8 -n1 sh -c '"$0" --style=file "$1" | cmp -s - "$1" || echo "$1"' "$formatter" |
  sort)
for f in "${differ[@]}"; do echo "$f"; done
if ((${#differ[@]})); then
  echo "format: ${#differ[@]} of ${#files[@]} files differ from .clang-format;" \
    "scripts/format.sh without --check formats them" >&2
  exit 1
fi
echo "format: ${#files[@]} files match .clang-format"
