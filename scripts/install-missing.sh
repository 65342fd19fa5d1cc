#!/usr/bin/env bash
# Installs from Debian's packages those of the named packages that are missing.
# Run as root on Debian 12. An apt that fails, most often because another apt
# holds its lock (an install elsewhere, the daily update), is tried again.
#   bash scripts/install-missing.sh PACKAGE...
set -euo pipefail

missing=()
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]})) || exit 0
if ((EUID != 0)); then
  echo "install-missing: only root can install the missing packages: ${missing[*]}" >&2
  exit 1
fi

echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# A package's service (nginx's) is not started: the tests start their own.
policy=/usr/sbin/policy-rc.d
if [[ ! -e $policy ]]; then
  printf '#!/bin/sh\nexit 101\n' >"$policy"
  chmod +x "$policy"
  trap 'rm -f "$policy"' EXIT
fi
for attempt in 1 2 3 4 5 6; do
  if apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
    exit 0
  fi
  ((attempt < 6)) || break
  echo "install-missing: apt failed or is busy; trying again in 20 s" >&2
  sleep 20
done
echo "install-missing: could not install ${missing[*]}" >&2
exit 1
