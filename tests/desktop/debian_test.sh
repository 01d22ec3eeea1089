#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian source package speaks of this version: debian/changelog's last entry has the
# project's version and release date, and the package's description fits 80 columns.
set -euo pipefail
debian=$1
version=$2
release_date=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

first=$(head -n 1 "$debian/changelog")
[[ $first == "vexo ($version) "* ]] || fail "debian/changelog begins \"$first\", not version $version"
trailer=$(grep -m 1 '^ -- ' "$debian/changelog")
date=$(LC_ALL=C date -u -d "${trailer#*>  }" +%F) || fail "no date in \"$trailer\""
[ "$date" = "$release_date" ] || fail "debian/changelog is dated $date, the release $release_date"

long=$(sed -n '/^Description:/,/^[A-Z#]/p' "$debian/control" | awk 'length > 80')
[ -z "$long" ] || fail "description lines over 80 columns: $long"
echo "debian: version $version of $release_date"
