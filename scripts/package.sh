#!/usr/bin/env bash
# Installs what is missing and builds the desktop game's Debian package,
# build/package/quintet_<version>_<arch>.deb (or BUILD/quintet_...). Run as
# root on Debian 12. Two builds of one commit give the same bytes: the files are
# dated with the commit's time (scripts/source-date.sh).
#   bash scripts/package.sh [BUILD]
# Install it with: apt install ./build/package/quintet_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
source scripts/source-date.sh
build=${1:-build/package}
# The packaged game looks for its data only where it is installed, never in
# this source tree.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DQUINTET_SOURCE_DATA=OFF -DQUINTET_TESTS=OFF -DQUINTET_BENCH=OFF \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
jobs=$(nproc)
((jobs <= 8)) || jobs=8
cmake --build "$build" -j"$jobs" --target quintet quintet-man
rm -f "$build"/quintet_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/quintet_*.deb

# The score server's package, build/package/quintet-server_<version>_<arch>.deb:
# the server, its systemd unit (a dynamic user, a state directory, the signing key
# made at install in /etc/quintet-server/key) and the nginx snippet that puts TLS
# in front of it.
#   apt install ./build/package/quintet-server_*.deb
cmake --build "$build" -j"$jobs" --target quintet-server
stage=$build/server-package
rm -rf "$stage" "$build"/quintet-server_*.deb
DESTDIR="$PWD/$stage" cmake --install "$build" --component server >/dev/null
install -D -m 644 server/package/quintet-server.service \
  "$stage/usr/lib/systemd/system/quintet-server.service"
install -D -m 644 server/package/nginx.conf "$stage/usr/share/doc/quintet-server/examples/nginx.conf"
install -D -m 644 docs/server.md "$stage/usr/share/doc/quintet-server/server.md"
strip --strip-unneeded "$stage/usr/bin/quintet-server"
mkdir -p "$stage/DEBIAN"
install -m 755 server/package/postinst server/package/prerm server/package/postrm "$stage/DEBIAN/"
version=$(sed -n 's/^project(quintet VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
arch=$(dpkg --print-architecture)
# The libraries it links, as Debian's packages name them.
shlibs=$(mktemp -d)
mkdir -p "$shlibs/debian"
printf 'Source: quintet\n\nPackage: quintet-server\nArchitecture: any\n' >"$shlibs/debian/control"
depends=$(cd "$shlibs" && dpkg-shlibdeps -O "$OLDPWD/$stage/usr/bin/quintet-server" 2>/dev/null |
  sed -n 's/^shlibs:Depends=//p')
rm -rf "$shlibs"
cat >"$stage/DEBIAN/control" <<CONTROL
Package: quintet-server
Version: $version
Architecture: $arch
Maintainer: Quintet developers <dev@quintet.game>
Depends: $depends, systemd
Suggests: nginx, postgresql
Section: games
Priority: optional
Homepage: https://github.com/quintet/quintet
Description: score server of the Quintet puzzle game
 Keeps everyone's scores of Quintet and the daily challenge. Every game is sent
 as its replay and played again by the server, which ranks only the score it
 computed itself. Keeps its scores in SQLite or PostgreSQL.
CONTROL
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
dpkg-deb --root-owner-group -Zxz --build "$stage" \
  "$build/quintet-server_${version}_${arch}.deb" >/dev/null
ls "$build"/quintet-server_*.deb
