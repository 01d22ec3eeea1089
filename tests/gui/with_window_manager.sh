#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a window test under a window manager of its own on the display it is given (run it inside
# under_xvfb.sh), so that windows get frames and title bars as on a desktop. Without openbox (and xprop)
# the test is skipped (exit 77), except in CI, which installs them.
set -euo pipefail
if ! command -v openbox >/dev/null || ! command -v xprop >/dev/null; then
  [ "${CI:-}" = true ] && { echo "openbox or xprop is missing (packages openbox, x11-utils)" >&2; exit 1; }
  echo "skipped: openbox or xprop is missing (packages openbox, x11-utils)"
  exit 77
fi
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
trap 'kill "$manager" 2>/dev/null || true' EXIT
# A window shown before the manager runs would not be framed the way the test expects.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
"$@"
