#!/usr/bin/env bash
# The score server's Debian package as an operator gets it: built by
# scripts/package.sh, unpacked into a scratch root, it holds its files, its unit
# verifies, the install makes a signing key only root may read, and the server
# started from the scratch root as the unit starts it answers on localhost.
#   bash server/package/package_test.sh [--no-build]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
[[ "${1:-}" == "--no-build" ]] || bash "$repo/scripts/package.sh" >/dev/null
deb=$(ls "$repo"/build/package/quintet-server_*.deb)
work=$(mktemp -d)
server=
trap '[[ -n $server ]] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
root=$work/root
failed=0
fail() { echo "server package: $*" >&2; failed=1; }

dpkg -x "$deb" "$root"
dpkg -e "$deb" "$work/control"
for f in /usr/bin/quintet-server /usr/lib/systemd/system/quintet-server.service \
  /usr/share/doc/quintet-server/examples/nginx.conf /usr/share/doc/quintet-server/server.md; do
  [[ -f $root$f ]] || fail "$f is missing"
done
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libcpp-httplib0.11 libpq5 libsqlite3-0 libssl3 zlib1g; do
  tr , '\n' <<<"$depends" | grep -q "^ *$lib\b" || fail "Depends does not name $lib: $depends"
done
unit=$root/usr/lib/systemd/system/quintet-server.service
for line in DynamicUser=yes StateDirectory=quintet-server LoadCredential=key:/etc/quintet-server/key; do
  grep -qx "$line" "$unit" || fail "the unit has no $line"
done
if command -v systemd-analyze >/dev/null; then
  # Checked against the installed binary's place in the scratch root.
  sed "s|/usr/bin/quintet-server|$root/usr/bin/quintet-server|" "$unit" >"$work/quintet-server.service"
  systemd-analyze verify "$work/quintet-server.service" >"$work/verify.log" 2>&1 ||
    fail "the unit does not verify: $(cat "$work/verify.log")"
fi

# The install's key: made once, root's alone, kept by an upgrade.
sed "s|/etc/quintet-server|$root/etc/quintet-server|g" "$work/control/postinst" >"$work/postinst"
sh "$work/postinst" configure
key=$root/etc/quintet-server/key
[[ $(stat -c %a "$key") == 600 ]] || fail "the key's mode is $(stat -c %a "$key"), not 600"
[[ $(tr -d '\n' <"$key" | wc -c) == 64 ]] || fail "the key is not 64 hexadecimal digits"
before=$(cat "$key")
sh "$work/postinst" configure
[[ $(cat "$key") == "$before" ]] || fail "a second configure made a new key"

# Started as the unit starts it: the state directory, the key handed over 0400.
state=$work/state
mkdir -p "$state" "$work/credentials"
install -m 400 "$key" "$work/credentials/key"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
command=$(sed -n 's/^ExecStart=//p' "$unit" | sed -e "s|\${STATE_DIRECTORY}|$state|" \
  -e "s|\${CREDENTIALS_DIRECTORY}|$work/credentials|" -e "s|\$QUINTET_SERVER_OPTIONS||" \
  -e "s|--port 8090|--port $port|" -e "s|^/usr/bin|$root/usr/bin|")
$command >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 100); do
  curl -sf "http://127.0.0.1:$port/healthz" >/dev/null && break
  sleep 0.1
done
curl -sf "http://127.0.0.1:$port/healthz" | grep -q '"ok":true' ||
  fail "the installed server does not answer: $(cat "$work/server.log")"
curl -sf -d '' "http://127.0.0.1:$port/v1/seeds" | grep -q '"ticket"' || fail "no seed issued"
[[ -f $state/scores.db ]] || fail "no scores in the state directory"

if command -v nginx >/dev/null; then
  # The snippet as nginx reads it, with a certificate of the test's own.
  openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=scores.example.org -days 1 \
    -keyout "$work/privkey.pem" -out "$work/fullchain.pem" >/dev/null 2>&1
  sed -e "s|/etc/letsencrypt/live/scores.example.org|$work|" \
    "$root/usr/share/doc/quintet-server/examples/nginx.conf" >"$work/site.conf"
  printf 'pid %s/nginx.pid;\nerror_log %s/error.log;\nevents {}\nhttp {\n include %s/site.conf;\n}\n' \
    "$work" "$work" "$work" >"$work/nginx.conf"
  nginx -t -q -c "$work/nginx.conf" -e "$work/error.log" 2>"$work/nginx.log" ||
    fail "nginx does not take the snippet: $(cat "$work/nginx.log")"
fi
((failed == 0)) && echo "server package: ok ($(basename "$deb"))"
exit "$failed"
