#!/usr/bin/env bash
# Runs the test command as a new player would on a fresh Debian 12: makes a
# minimal Debian 12 root with debootstrap (minbase), gives it only this
# machine's apt sources (and apt proxy settings), its certificates and the
# standard /etc/hosts, clones this checkout's HEAD into it and runs
# `bash scripts/test.sh` there. Not part of the everyday tests: it takes a
# chroot, a network and some minutes. Run as root.
#
#   scripts/fresh-root-test.sh [--keep]
#
# --keep   leaves the root in place (its path is printed) instead of removing it.
# The root is made under $TMPDIR (default /tmp); CPUS=N runs the tests on N
# processors (the test command uses as many jobs as it sees).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
keep=0
for arg in "$@"; do
  case $arg in
    --keep) keep=1 ;;
    *)
      echo "fresh-root-test: unknown argument $arg" >&2
      echo "usage: scripts/fresh-root-test.sh [--keep]" >&2
      exit 2
      ;;
  esac
done
if ((EUID != 0)); then
  echo "fresh-root-test: debootstrap and chroot need root" >&2
  exit 1
fi
bash "$repo/scripts/install-missing.sh" debootstrap git
start=$SECONDS

# The Debian mirror that the machine's own sources name for bookworm.
shopt -s nullglob
sources=()
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  if [[ -f "$f" ]]; then sources+=("$f"); fi
done
mirror=$(cat "${sources[@]}" | awk '
  /^deb / { for (i = 2; i <= NF; ++i) if ($i !~ /^\[/ && $i !~ /\]$/) { if ($(i + 1) == "bookworm") { print $i; exit } break } }
  /^URIs:/ { uri = $2 }
  /^Suites:/ { for (i = 2; i <= NF; ++i) if ($i == "bookworm") { print uri; exit } }')
if [[ -z "$mirror" ]]; then
  echo "fresh-root-test: the apt sources name no mirror for bookworm" >&2
  exit 1
fi

root=$(mktemp -d "${TMPDIR:-/tmp}/quintet-fresh-root.XXXXXX")
chmod 755 "$root" # the root's /, which every user goes through
mounted=()
# Unmounts what was mounted, innermost first, and removes the root unless it is
# kept; never removes a root that still has something mounted in it.
cleanup() {
  local status=$? i
  for ((i = ${#mounted[@]} - 1; i >= 0; --i)); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" ||
      echo "fresh-root-test: could not unmount ${mounted[i]}" >&2
  done
  if grep -q " $root/" /proc/mounts; then
    echo "fresh-root-test: something is still mounted in $root; it is left there" >&2
  elif ((keep)); then
    echo "fresh-root-test: the root is kept in $root"
  else
    rm -rf --one-file-system "$root"
  fi
  exit $status
}
trap cleanup EXIT
trap 'exit 130' INT TERM

echo "fresh-root-test: debootstrap bookworm from $mirror into $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 || {
  tail -20 "$root.debootstrap.log" >&2
  exit 1
}
rm -f "$root.debootstrap.log"

# The machine's environment: apt sources, apt proxy settings, certificates, hosts.
rm -f "$root/etc/apt/sources.list"
for f in "${sources[@]}"; do cp "$f" "$root$f"; done
for f in /etc/apt/apt.conf /etc/apt/apt.conf.d/*; do
  if [[ -f "$f" ]] && grep -qi 'proxy' "$f"; then cp "$f" "$root$f"; fi
done
mkdir -p "$root/etc/ssl" "$root/usr/local/share"
cp -rL /etc/ssl/certs "$root/etc/ssl/"
[[ ! -d /usr/local/share/ca-certificates ]] || cp -r /usr/local/share/ca-certificates "$root/usr/local/share/"
cat >"$root/etc/hosts" <<'EOF'
127.0.0.1 localhost
::1 localhost ip6-localhost ip6-loopback
EOF
cp /etc/resolv.conf "$root/etc/resolv.conf"

mount_in() {
  mkdir -p "$root$2"
  mount "${@:3}" "$1" "$root$2"
  mounted+=("$root$2")
}
mount_in proc /proc -t proc
mount_in sysfs /sys -t sysfs
mount_in /dev /dev --bind
mount_in /dev/pts /dev/pts --bind
mount_in shm /dev/shm -t tmpfs

git clone --quiet "$repo" "$root/root/quintet"
echo "fresh-root-test: $(git -C "$root/root/quintet" log -1 --format='%h %s' | cut -c1-100)"

# A clean environment, as a new root login has, with the proxy settings kept.
exports="export HOME=/root LANG=C.UTF-8 PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin"
for name in http_proxy https_proxy no_proxy HTTP_PROXY HTTPS_PROXY NO_PROXY; do
  [[ -z "${!name:-}" ]] || exports+=" $name=$(printf %q "${!name}")"
done
pin=()
[[ -z "${CPUS:-}" ]] || pin=(taskset -c "0-$((CPUS - 1))")
status=0
(exec -c "${pin[@]}" "$(command -v chroot)" "$root" /bin/bash -c \
  "$exports; cd /root/quintet && bash scripts/test.sh") || status=$?

minutes=$(((SECONDS - start) / 60)) seconds=$(((SECONDS - start) % 60))
if ((status == 0)); then
  echo "fresh-root-test: the test command passed in the fresh root, ${minutes} min ${seconds} s"
else
  echo "fresh-root-test: the test command failed in the fresh root (status $status)," \
    "${minutes} min ${seconds} s" >&2
fi
exit $status
