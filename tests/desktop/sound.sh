#!/usr/bin/env bash
# The desktop game's sound reaches the audio device: played by keys as in
# keys.sh, with SDL's disk audio driver in place of a sound card, the device's
# output holds the drop's clip, whole, in order and at one volume. The keys
# come after a long wait on the silent home screen, in which the device rests
# (closed, which starts its output again when it opens): the drop opens it and
# is heard at once.
#
#   tests/desktop/sound.sh path/to/quintet
set -euo pipefail
# shellcheck source=in_window.sh
source "$(dirname "$0")/in_window.sh"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/sound.raw
export home_wait=7

in_window keys_inner.sh

fail() { echo "sound: $*" >&2; sed 's/^/  | /' "$work/out.log" >&2 || true; exit 1; }
grep -q "^watch PauseButton shown" "$work/out.log" || fail "Enter did not start a game"
[[ -s "$work/sound.raw" ]] || fail "the audio device was never opened"
python3 "$here/heard.py" "$work/sound.raw" "$here/../../assets/sounds/drop.wav" 0.1 ||
  fail "the drop was not heard, or not at once from a rested device"
echo "1 passed, 0 failed"
