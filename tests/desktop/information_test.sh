#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# vexo and vexo-cli answer --help and --version without a display: no DISPLAY, no Qt platform
# chosen, exit status 0, the version of the CMake project.
set -euo pipefail
vexo=$1
cli=$2
version=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
bare() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }

for flag in --version -V; do
  [ "$(bare "$vexo" $flag)" = "vexo $version" ] || fail "vexo $flag: $(bare "$vexo" $flag 2>&1)"
  [ "$(bare "$cli" $flag)" = "vexo-cli $version" ] || fail "vexo-cli $flag"
done
for flag in --help -h; do
  help=$(bare "$vexo" $flag) || fail "vexo $flag: status $?"
  grep -q -- '--no-splash' <<<"$help" || fail "vexo $flag does not list --no-splash"
  help=$(bare "$cli" $flag) || fail "vexo-cli $flag: status $?"
  grep -q -- '--quake2-dir' <<<"$help" || fail "vexo-cli $flag does not list --quake2-dir"
done

# A command line the wizard cannot take: a message on stderr, status 2, no window.
set +e
err=$(bare QT_QPA_PLATFORM=offscreen "$vexo" --no-splash=S3CRET 2>&1 >/dev/null)
status=$?
set -e
[ $status -eq 2 ] || fail "vexo --no-splash=S3CRET: status $status"
grep -q -- 'no-splash' <<<"$err" || fail "vexo names no option: $err"
! grep -q S3CRET <<<"$err" || fail "vexo shows the value: $err"

# Told before any window system is opened: an unknown option, or no display to open. Qt's own
# options are still taken.
refused() {
  local want=$1
  shift
  set +e
  err=$(bare "$@" 2>&1 >/dev/null)
  status=$?
  set -e
  [ $status -eq 2 ] || fail "$*: status $status: $err"
  grep -q -- "$want" <<<"$err" || fail "$*: says [$err], not $want"
  ! grep -qi 'plugin' <<<"$err" || fail "$*: Qt's plugin message: $err"
}
refused "Unknown option '--bogus'" "$vexo" --bogus
refused "Unknown option '--bogus'" "$vexo" -platform offscreen -style fusion --bogus
refused "Unknown option '--bogus'" "$vexo" -style=fusion --bogus
refused "DISPLAY" "$vexo"
refused "xvfb-run" "$vexo" --no-splash
refused "DISPLAY" "$vexo" -style fusion
# A display named that no X server answers: said as such, not as Qt's abort.
refused "the display :73 cannot be reached" env DISPLAY=:73 "$vexo" --no-splash
refused "xvfb-run" env DISPLAY=:73 "$vexo"

# The usage line names the program, not the path it was started by.
usage=$(bare "$vexo" --help | head -n 1)
[ "$usage" = "Usage: vexo [options]" ] || fail "vexo --help begins: $usage"
echo "information options: ok"
