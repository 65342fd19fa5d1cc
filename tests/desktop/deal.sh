#!/usr/bin/env bash
# Every start of the desktop game deals its own pieces, and --seed N deals the
# same ones every time and writes its seed to the game's log. Runs without a
# display: the pieces are printed by --deal, as the delete booster deals them.
#
#   tests/desktop/deal.sh path/to/quintet
set -euo pipefail
game=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
export XDG_DATA_HOME=$work/data
log=$work/data/Quintet/Quintet/quintet.log

failed=0
check() {
  if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1" >&2; failed=$((failed + 1)); fi
}
# One or two-cell pieces at 1 in 5 and 4 in 5: twenty of them hardly ever repeat.
deals() { "$game" --deal 20 "$@" | paste -sd/ || true; }

first=$(deals) second=$(deals)
check "a start is dealt twenty pieces ($first)" '[[ $(tr / "\n" <<<"$first" | grep -c "^1") == 20 ]]'
check "two fresh starts are dealt different pieces" '[[ $first != "$second" ]]'
seeded=$(deals --seed 42)
check "--seed 42 deals the same pieces twice" '[[ $seeded == "$(deals --seed 42)" ]]'
check "--seed 43 deals others" '[[ $seeded != "$(deals --seed 43)" ]]'
check "the game's log holds the seed of each start" \
  '[[ $(grep -cE "Z random seed [0-9]*$" "$log") == 5 && $(grep -c "Z random seed 42$" "$log") == 2 ]]'
((failed == 0)) || exit 1
