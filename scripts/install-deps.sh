#!/usr/bin/env bash
# Installs from Debian's packages whatever the build and the tests need and is
# missing. Run as root on Debian 12. (The browser build installs its own tools:
# platform/web/build.sh.)
set -euo pipefail

packages=(cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev sqlite3 nlohmann-json3-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev fonts-dejavu-core libcurl4-openssl-dev
  xvfb xauth xdotool x11-utils openbox python3 clang libclang-rt-14-dev clang-format-14 libcairo2-dev
  git dpkg-dev fakeroot file desktop-file-utils appstream man-db webp opus-tools pngquant optipng zopfli
  libcpp-httplib-dev libpq-dev postgresql-15 libssl-dev zlib1g-dev curl)

bash "$(dirname "$0")/install-missing.sh" "${packages[@]}"
