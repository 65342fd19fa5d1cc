#!/usr/bin/env bash
# Packs a made bundle (the folder quintet and quintet.nginx.conf beside it) into
# a tarball. Every file carries the date of the commit (scripts/source-date.sh):
# two packs of one commit are the same bytes, and a host that serves the files
# of a new release dates them anew, so that a browser's revalidation of the page
# or the service worker (by date, or by an ETag made of date and size) is never
# answered "not modified" with the old release's.
#   bash platform/web/pack.sh BUNDLE OUT.tar.gz
set -euo pipefail
source "$(dirname "$0")/../../scripts/source-date.sh"
tar --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner -C "$1" -cf - \
  quintet quintet.nginx.conf | gzip -9n >"$2"
