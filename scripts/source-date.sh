# Sourced by the packaging scripts: exports SOURCE_DATE_EPOCH, the date that the
# packed files carry, so that two builds of one commit give the same bytes, and
# a new commit gives its files a new date, which hosts and browsers revalidate
# by. Kept when already set; else the time of the checkout's last commit; else,
# with no git or no checkout, the time now.
if [[ -z "${SOURCE_DATE_EPOCH:-}" ]]; then
  SOURCE_DATE_EPOCH=$(git -C "$(dirname "${BASH_SOURCE[0]}")" log -1 --format=%ct 2>/dev/null) ||
    SOURCE_DATE_EPOCH=
  [[ -n "$SOURCE_DATE_EPOCH" ]] || SOURCE_DATE_EPOCH=$(date +%s)
fi
export SOURCE_DATE_EPOCH
