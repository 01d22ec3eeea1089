#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop entry and the AppStream metadata pass the desktop's own validators. A validator
# that is not installed is skipped (exit 77), except in CI, which installs them.
set -euo pipefail
desktop=$1
metainfo=$2
missing=()
if command -v desktop-file-validate >/dev/null; then
  out=$(desktop-file-validate "$desktop" 2>&1) || { echo "$out"; exit 1; }
  # It also prints hints and warnings with status 0.
  [ -z "$out" ] || { echo "$out"; exit 1; }
  echo "desktop-file-validate: ok"
else
  missing+=(desktop-file-utils)
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo"
else
  missing+=(appstream)
fi
if [ ${#missing[@]} -ne 0 ]; then
  [ "${CI:-}" = true ] && { echo "missing in CI: ${missing[*]}" >&2; exit 1; }
  echo "skipped: not installed: ${missing[*]}"
  exit 77
fi
