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

# The X server picks a free display itself (-displayfd): `xvfb-run -a` can give
# two tests started at once the same display, and one then drives the other's
# windows.
in_window() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  local server=$! status=0
  for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  if [[ ! -s "$work/display" ]]; then
    echo "the virtual X server did not start: $(tr '\n' ' ' <"$work/xvfb.log")" >&2
    kill "$server" 2>/dev/null || true
    return 1
  fi
  DISPLAY=:$(tr -d '\n' <"$work/display") bash "$here/$1" "$game" "$work" || status=$?
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  return "$status"
}
