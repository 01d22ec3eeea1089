#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `cmake --install` into an empty prefix installs exactly the expected files, the programs
# executable, each PNG icon at the size its folder names. The programs' folder is the build's
# CMAKE_INSTALL_BINDIR (bin, or games in the Debian package) in place of the list's bin/.
set -euo pipefail
build=$1
expected=$2
bindir=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
actual=$(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort)
if ! diff <(sed "s|^bin/|$bindir/|" "$expected" | LC_ALL=C sort) <(echo "$actual"); then
  fail "installed files differ from $expected (< expected, > installed)"
fi
for p in "$bindir/vexo" "$bindir/vexo-cli"; do
  [ -x "$prefix/$p" ] || fail "$p is not executable"
done
for png in "$prefix"/share/icons/hicolor/*x*/apps/*.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  # The PNG header holds width and height as big-endian 32-bit numbers at bytes 16 and 20.
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "${w}x${h}" = "$size" ] || fail "$png is ${w}x${h}"
done
echo "install: $(echo "$actual" | wc -l) files, as expected"
