#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# vexo-cli's bash completion, as bash calls it: options as --help lists them, the names of the
# catalogue, a and b for --player-team, directories and skin files where an option takes a path,
# any file for the password file.
set -uo pipefail
completion=$1
cli=$2
names=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

# shellcheck source=/dev/null
source "$completion"
complete -p vexo-cli >/dev/null || fail "no completion registered for vexo-cli"

# The candidates for a command line whose last word is the one completed, one a line.
candidates() {
  COMP_WORDS=(vexo-cli "$@")
  COMP_CWORD=$#
  COMPREPLY=()
  _vexo_cli
  [ ${#COMPREPLY[@]} -eq 0 ] || printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort
}
expect() {
  local what=$1 want=$2
  shift 2
  local got
  got=$(candidates "$@")
  [ "$got" = "$want" ] || fail "$what: got [$got], want [$want]"
}
sorted() { LC_ALL=C sort; }

help_options=$("$cli" --help | grep -oE '(^|[ ,])--?[a-zA-Z][a-zA-Z0-9-]*' | sed 's/^[ ,]//' | sorted | uniq)
expect "every option of --help" "$help_options" ""
expect "options by prefix" \
  "$(printf '%s\n' --tourney --tourney-dir --tourney-password --tourney-password-file)" --tour

escaped() { sed 's/ /\\ /g' | sorted; }
bots=$("$names" | sed -n 's/^bot //p' | escaped)
maps=$("$names" | sed -n 's/^map //p' | sorted)
dmflags=$("$names" | sed -n 's/^dmflag //p' | escaped)
expect "--bot" "$bots" --bot ""
expect "--move" "$bots" --team --move ""
expect "--bot, two words" 'Adrenaline\ Hunk' --bot Adr
expect "--bot, past the blank" 'Adrenaline\ Hunk' --bot 'Adrenaline\ H'
expect "--bot, after a quote" 'Adrenaline Hunk' --bot '"Adr'
expect "--dmflag, after a quote" 'No CTF Techs' --dmflag "'No C"
expect "--map" "$maps" --map ""
expect "--cycle" "$maps" --cycle q2
expect "--map=" "$maps" --map =
expect "--map=q2dm3" q2dm3 --map = q2dm3
expect "--dmflag" "$dmflags" --dmflag ""
expect "--player-team" "$(printf 'a\nb')" --team --player-team ""
expect "a value to type" "" --timelimit ""
expect "a secret to type" "" --tourney-password ""

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/quake2/baseq2/players/male"
touch "$tree/quake2/notes.txt" "$tree/quake2/baseq2/players/male/grunt.pcx" \
  "$tree/quake2/baseq2/players/male/grunt_i.PCX" "$tree/quake2/baseq2/players/male/grunt.md2"
expect "--quake2-dir" "$tree/quake2" --quake2-dir "$tree/qu"
expect "--gladiator-dir, directories only" "$tree/quake2/baseq2" --gladiator-dir "$tree/quake2/"
expect "--skin-a, skins and directories" \
  "$(printf '%s\n' "$tree/quake2/baseq2/players/male/grunt.pcx" "$tree/quake2/baseq2/players/male/grunt_i.PCX" | sorted)" \
  --team --skin-a "$tree/quake2/baseq2/players/male/g"
expect "--tourney-password-file, any file" "$tree/quake2/notes.txt" \
  --tourney-password-file "$tree/quake2/n"
echo "completion: ok"
