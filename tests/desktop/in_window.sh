# Sourced by the desktop tests that open a real window, with the game's path as
# $1: sets `game`, `here` (this folder) and `work` (a folder removed on exit),
# and the environment of a game under a virtual X server drawn by SDL's software
# renderer, with no sound device. `in_window SCRIPT` runs SCRIPT of this folder
# inside the X server with the game and the work folder as its arguments.
game=$(realpath "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software XDG_DATA_HOME=$work/data

in_window() {
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$here/$1" "$game" "$work"
}
