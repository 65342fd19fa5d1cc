# Sourced by the scripts that run inside xvfb-run, once the game runs as $pid
# with its log in $log.

# Asks the game to quit as closing its window does (SDL turns SIGTERM into the
# same quit event), waits for it, and writes its exit status to $1. $2 names the
# test in the log line of a game that would not exit.
stop_game() {
  sleep 0.5
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    echo "$2: the game did not exit on its own" >>"$log"
  fi
  local status=0
  wait "$pid" || status=$?
  echo "$status" >"$1"
}
