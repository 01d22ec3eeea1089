#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Both manual pages render without a warning, and each documents every option its program's
# --help lists. Without groff (package groff-base) the test is skipped, except in CI.
set -euo pipefail
mandir=$1
vexo=$2
cli=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
if ! command -v groff >/dev/null; then
  [ "${CI:-}" = true ] && fail "groff is missing in CI (package groff-base)"
  echo "skipped: groff is missing (package groff-base)"
  exit 77
fi

for page in vexo vexo-cli; do
  warnings=$(groff -man -Tutf8 -ww -z "$mandir/$page.6" 2>&1)
  [ -z "$warnings" ] || fail "$page.6: $warnings"
  if command -v man >/dev/null; then
    warnings=$(MANWIDTH=80 man --warnings -l "$mandir/$page.6" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man -l $page.6: $warnings"
  fi
done

# The options as --help lists them, against the rendered page with its hyphens made plain.
check_options() {
  local page=$1
  shift
  local text options
  text=$(groff -man -Tutf8 -P-cbou "$mandir/$page.6" 2>/dev/null | sed 's/\xe2\x80\x90/-/g')
  options=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" --help |
    grep -oE '(^|[ ,])--?[a-zA-Z][a-zA-Z0-9-]*' | sed 's/^[ ,]//' | sort -u)
  [ -n "$options" ] || fail "$1 --help lists no option"
  for option in $options; do
    grep -qE -- "(^|[^a-z-])$option([^a-z-]|$)" <<<"$text" || fail "$page.6 does not document $option"
  done
  echo "$page.6: $(wc -w <<<"$options") options documented"
}
check_options vexo "$vexo"
check_options vexo-cli "$cli"
