#!/usr/bin/env bash
# The desktop game's log is the file quintet.log beside the saved game: its plain
# lines go there and not to the terminal, its errors go to both (the sound
# library's own error lines only to the file), each line begins with the time it
# was written, and the file is kept within 1 MB with its newest lines.
#
#   tests/desktop/log_file.sh path/to/quintet path/to/quintet-sim
set -euo pipefail
game=$(realpath "$1")
sim=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
export XDG_DATA_HOME=$work/data

failed=0
check() {
  if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1" >&2; failed=$((failed + 1)); fi
}
# The time each line of the log begins with, in UTC.
t='[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3}Z'
# Runs the game a few frames on the save in folder $1.
run() { "$game" --store "$1/save.db" --frames 5 >"$1/out" 2>"$1/err"; }

# A saved cell that holds no cell value: the game loads it empty with an error line.
mkdir "$work/plain"
printf 'store set 12 99\nquit\n' | "$sim" --store "$work/plain/save.db" >/dev/null
run "$work/plain"
f=$work/plain
check "the plain lines are in the file" \
  'grep -qxE "$t load block" "$f/quintet.log" && grep -qxE "$t loadBanner" "$f/quintet.log"'
check "every line begins with a time" '! grep -qvE "^$t " "$f/quintet.log"'
check "the time is now's, to the second" \
  '(( $(date -u +%s) - $(date -u -d "$(head -c 19 "$f/quintet.log")Z" +%s) < 60 ))'
check "and not on the terminal" '! grep -qE "^(load block|init|loadBanner|random seed)" "$f/out" "$f/err"'
check "an error line is in the file and on stderr" \
  'grep -q "Saved cell \"12\" holds 99" "$f/quintet.log" && grep -q "Saved cell \"12\" holds 99" "$f/err"'

# No sound card: the terminal has the game's one line, and ALSA's own lines are
# in the file.
f=$work/no-card
mkdir "$f"
printf 'pcm.!default { type hw card "nonexistent" }\n' >"$f/asound.conf"
ALSA_CONFIG_PATH=$f/asound.conf SDL_AUDIODRIVER=alsa run "$f"
check "no sound card: one line on the terminal, ALSA's lines in the file" \
  '[[ $(grep -c "" "$f/err") == 1 ]] && grep -q "^quintet: no sound: " "$f/err" && grep -qE "^$t ALSA lib " "$f/quintet.log"'

# A log left over the limit, and one just under it that the run takes past it.
# Old lines are 40 bytes: "old line 0000001" padded with dots.
for case in "over 37500" "under 24999"; do
  read -r name lines <<<"$case"
  f=$work/$name
  mkdir "$f"
  seq -f 'old line %07g.......................' 1 "$lines" >"$f/quintet.log"
  run "$f"
  size=$(wc -c <"$f/quintet.log")
  newest=$(printf 'old line %07d' "$lines")
  check "$name the limit: the log is trimmed to $size bytes, within 1 MB" \
    '((size <= 1000000 && size < $(( lines * 40 ))))'
  check "$name the limit: it starts with a whole line" 'head -n1 "$f/quintet.log" | grep -qE "^old line [0-9]{7}\.+$"'
  check "$name the limit: it keeps the newest old line, then this run's lines" \
    '[[ $(grep -n -m1 "^$newest" "$f/quintet.log" | cut -d: -f1) -lt $(grep -n -m1 -E "^$t random seed" "$f/quintet.log" | cut -d: -f1) ]] && tail -n1 "$f/quintet.log" | grep -qv "^old line"'
done
((failed == 0)) || exit 1
