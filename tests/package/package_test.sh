#!/usr/bin/env bash
# The Debian package as a player gets it: built by scripts/package.sh, unpacked
# into a scratch root, it holds the expected files, its menu entry and software
# centre metadata validate, its manual names every option, and the installed
# game, started from the scratch root under a virtual X server, draws the logo
# screen and keeps its save in the user's data folder.
#
#   tests/package/package_test.sh [--no-build]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
[[ "${1:-}" == "--no-build" ]] || bash "$repo/scripts/package.sh" >/dev/null
deb=$(ls "$repo"/build/package/quintet_*.deb)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root

failed=0
fail() { echo "package: $*" >&2; failed=1; }

dpkg -x "$deb" "$root"

# The files, against the list.
(cd "$root" && find . -type f -o -type l) | sed 's/^\.//' | sort >"$work/files"
grep -v '^#' "$here/files.txt" | sort >"$work/expected"
diff -u "$work/expected" "$work/files" >"$work/files.diff" ||
  fail "the package's files differ from tests/package/files.txt (- missing, + unexpected):
$(tail -n +3 "$work/files.diff")"

# The dependencies computed from the linked libraries.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libcairo2 libsqlite3-0; do
  tr , '\n' <<<"$depends" | grep -q "^ *$lib (" || fail "Depends does not name $lib: $depends"
done

# The menu entry and the metadata, and what they point at.
share=$root/usr/share
desktop=$share/applications/quintet.desktop
metainfo=$(ls "$share"/metainfo/*.metainfo.xml)
desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
  fail "the metadata does not validate: $(cat "$work/appstream.log")"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[[ -x "$root/usr/bin/$exec_name" ]] || fail "the menu's command $exec_name is not in /usr/bin"
for size in 16 32 48 64 128 256; do
  [[ -f "$share/icons/hicolor/${size}x${size}/apps/$icon_name.png" ]] ||
    fail "no ${size}x${size} icon named $icon_name"
done
grep -q "<launchable type=\"desktop-id\">quintet.desktop</launchable>" "$metainfo" ||
  fail "the metadata does not launch quintet.desktop"

# The manual: formats without warnings and names every option of --help.
man_page=$share/man/man6/quintet.6.gz
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$man_page" 2>&1 >"$work/man.txt")
[[ -z "$warnings" ]] || fail "the manual has formatting warnings: $warnings"
for option in $("$root/usr/bin/quintet" --help | grep -o -- '--[a-z-]*' | sort -u); do
  grep -q -- "^ *$option\b" "$work/man.txt" || fail "the manual does not describe $option"
done

# The installed game, run from outside the source tree.
cd "$work"
export SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software XDG_DATA_HOME=$work/data
status=0
xvfb-run -a -s "-screen 0 1280x1024x24" "$root/usr/bin/quintet" --frames 1 --size 540x960 \
  --screenshot "$work/shot.png" >"$work/out.log" 2>&1 || status=$?
((status == 0)) || fail "the installed game exited with status $status: $(cat "$work/out.log")"
if grep "^quintet: " "$work/out.log" >"$work/errors.log"; then
  fail "the installed game reported: $(cat "$work/errors.log")"
fi
if [[ -f "$work/shot.png" ]]; then
  python3 "$here/logo_screen.py" "$work/shot.png" || fail "the first frame is not the logo screen"
else
  fail "the installed game wrote no screenshot"
fi
[[ -s "$XDG_DATA_HOME/Quintet/Quintet/quintet.db" ]] ||
  fail "no save in the user's data folder ($XDG_DATA_HOME/Quintet/Quintet/quintet.db)"

if ((failed)); then
  echo "0 passed, 1 failed"
  exit 1
fi
echo "package: $(basename "$deb"), $(wc -c <"$deb") bytes, $(wc -l <"$work/files") files"
echo "1 passed, 0 failed"
