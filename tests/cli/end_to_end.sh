#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# vexo-cli on a real Quake II tree: the worked free-for-all file, nothing else touched, the game
# started detached with "+exec vexo.cfg" in the Quake II directory.
set -euo pipefail
cli=$1
expected=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
T=$work/q2
mkdir -p "$T/baseq2" "$T/gladiator"
export XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state

fail() { echo "FAIL: $*" >&2; exit 1; }

before=$(cd "$T" && find . | sort)
"$cli" --quake2-dir "$T" --bot "Adrenaline Hunk" --bot Bytebaron --no-launch >"$work/out" 2>"$work/err" \
  || fail "exit status $?"
cmp "$T/baseq2/vexo.cfg" "$expected" || fail "vexo.cfg differs from the worked example"
after=$(cd "$T" && find . | sort)
[ "$after" = "$(printf '%s\n./baseq2/vexo.cfg' "$before" | sort)" ] || fail "other files changed: $after"
grep -q 'q2dm1.aas file has not been found' "$work/err" || fail "no .aas warning"

# The game: records its arguments and working directory, then keeps running for a while so
# that a launcher that waited for it would be noticed; vexo-cli watches it for three seconds.
cat >"$T/quake2" <<'GAME'
#!/bin/sh
printf '%s\n' "$@" > args.txt
pwd > cwd.txt
sleep 10
GAME
chmod +x "$T/quake2"
start=$(date +%s)
"$cli" --quake2-dir "$T" --bot "Adrenaline Hunk" --bot Bytebaron >"$work/out" 2>"$work/err" \
  || fail "launch exit status $?"
[ $(( $(date +%s) - start )) -lt 8 ] || fail "vexo-cli waited for the game"
for _ in $(seq 50); do [ -s "$T/cwd.txt" ] && break; sleep 0.1; done
[ "$(cat "$T/args.txt")" = "$(printf '+exec\nvexo.cfg')" ] || fail "game arguments: $(cat "$T/args.txt")"
[ "$(cat "$T/cwd.txt")" = "$(cd "$T" && pwd -P)" ] || fail "working directory: $(cat "$T/cwd.txt")"

# A missing game program: a clear error, status 1, the file stays written.
rm "$T/quake2" "$T/baseq2/vexo.cfg"
set +e
"$cli" --quake2-dir "$T" --bot Zero >"$work/out" 2>"$work/err"
status=$?
set -e
[ $status -eq 1 ] || fail "missing game: status $status"
grep -q "$T/quake2" "$work/err" || fail "missing game: message does not name the path"
[ -f "$T/baseq2/vexo.cfg" ] || fail "missing game: the file was not kept"
# A Quake II directory whose name is not valid UTF-8: the same folder gets the file and starts the
# game, its name passed to the system as the bytes it is.
L=$work/caf$(printf '\351')
mkdir -p "$L/baseq2"
cat >"$L/quake2" <<'GAME'
#!/bin/sh
pwd -P > cwd.txt
GAME
chmod +x "$L/quake2"
"$cli" --quake2-dir "$L" --bot Zero >"$work/out" 2>"$work/err" || fail "non-UTF-8 folder: status $?"
[ -f "$L/baseq2/vexo.cfg" ] || fail "non-UTF-8 folder: no vexo.cfg"
for _ in $(seq 50); do [ -s "$L/cwd.txt" ] && break; sleep 0.1; done
[ "$(cat "$L/cwd.txt")" = "$(cd "$L" && pwd -P)" ] || fail "non-UTF-8 folder: game started elsewhere"
echo "end to end: ok"
