#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test with a home of its own, as the GoogleTest programs' main does for theirs:
#   scratch_home.sh SCRATCH COMMAND [ARGUMENT]...
# makes a new folder in SCRATCH, sets HOME, the XDG folders and TMPDIR to folders in it, runs the
# command, then removes the folder with whatever the test left in it, and exits with the
# command's status.
set -uo pipefail
mkdir -p "$1" || exit 1
scratch=$(mktemp -d "$1/XXXXXX") || exit 1
shift
for folder in home config state data cache runtime tmp; do
  mkdir -m 700 "$scratch/$folder" || exit 1
done
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_STATE_HOME=$scratch/state \
  XDG_DATA_HOME=$scratch/data XDG_CACHE_HOME=$scratch/cache XDG_RUNTIME_DIR=$scratch/runtime \
  TMPDIR=$scratch/tmp
"$@"
status=$?
chmod -R u+rwX "$scratch" 2>/dev/null
rm -rf "$scratch"
exit $status
