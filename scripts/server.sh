#!/usr/bin/env bash
# Installs what is missing, builds the score server and starts it on localhost
# (127.0.0.1 and ::1), on port 8090 unless one is given. Its scores are kept in
# SQLite in build/server/scores.db, its signing key beside them (made on the first
# start, mode 0600); --db postgresql://... keeps them in PostgreSQL instead. Every
# option after the port goes to quintet-server (--help lists them).
#   bash scripts/server.sh [PORT] [--db postgresql://...] [OPTION VALUE ...]
set -euo pipefail
cd "$(dirname "$0")/.."
port=8090
if [[ $# -gt 0 && $1 =~ ^[0-9]+$ ]]; then
  port=$1
  shift
fi
bash scripts/install-deps.sh
cmake --preset release -DQUINTET_TESTS=OFF -DQUINTET_BENCH=OFF >/dev/null
cmake --build --preset release -j"$(nproc)" --target quintet-server
state=build/server
mkdir -p "$state"
db=$state/scores.db
args=()
while [[ $# -gt 0 ]]; do
  if [[ $1 == --db && $# -gt 1 ]]; then
    db=$2
    shift 2
  else
    args+=("$1")
    shift
  fi
done
key=$state/scores.key
exec ./build/release/server/quintet-server --port "$port" --db "$db" --key-file "$key" "${args[@]}"
