#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a window test on the xcb platform under a virtual X server of its own. Without xvfb-run
# the test is skipped (exit 77), except in CI, which installs it.
set -euo pipefail
if ! command -v xvfb-run >/dev/null; then
  [ "${CI:-}" = true ] && { echo "xvfb-run is missing (package xvfb)" >&2; exit 1; }
  echo "skipped: xvfb-run is missing (package xvfb)"
  exit 77
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" env QT_QPA_PLATFORM=xcb "$@"
