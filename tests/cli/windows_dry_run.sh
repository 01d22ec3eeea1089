#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# vexo-cli.exe under Wine prints what the Linux vexo-cli prints, byte for byte apart from the path
# separators: its --dry-run for a free-for-all, a team match and a tourney, into an ASCII and a
# non-ASCII Quake II folder, and its exit status and messages; then it writes the same files into
# the non-ASCII folder and starts a game there, and its --help says what holds on Windows.
#   tests/cli/windows_dry_run.sh LINUX_VEXO_CLI WINDOWS_VEXO_CLI_EXE
# Wine runs with the caller's WINEPREFIX.
set -euo pipefail
linux=$1
windows=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

drive_c=$(winepath -u 'C:\' | sed 's:/*$::')
nonascii='Игры'
# The same Quake II tree on both sides: the Linux one in the scratch folder, the Windows one on
# drive C:, each under an ASCII and a non-ASCII name.
tree() {
  mkdir -p "$1/baseq2/players/male" "$1/baseq2/players/female" "$1/gladiator" "$1/tourney"
  touch "$1/baseq2/players/male/grunt.pcx" "$1/baseq2/players/female/venus.pcx"
  # The bot's game library, which each side looks for by its own game's name.
  touch "$1/gladiator/gamex86.dll"
}
tree "$work/Quake2"
tree "$work/$nonascii/Quake2"
rm -rf "$drive_c/Quake2" "$drive_c/$nonascii"
tree "$drive_c/Quake2"
tree "$drive_c/$nonascii/Quake2"
mkdir -p "$work/config"
printf 's3cret\n' >"$work/password"

# One run on each side with the same choices, the Quake II folder given as $Q2 and a skin inside it
# as $Q2/..., compared once each side's folder is written Q2 and, on Windows, "\" is "/".
compare() {
  local name=$1 folder=$2
  shift 2
  local linux_dir="$work/$folder" windows_dir="C:\\${folder//\//\\}"
  local linux_args=() windows_args=() a
  for a in "$@"; do
    linux_args+=("${a//\$Q2/$linux_dir}")
    a=${a//\$Q2/$windows_dir}
    [[ $a == C:\\* ]] && a=${a//\//\\}
    windows_args+=("$a")
  done
  local status=0
  XDG_CONFIG_HOME=$work/config "$linux" "${linux_args[@]}" <"$work/password" \
    >"$work/linux.out" 2>"$work/linux.err" || status=$?
  echo "$status" >>"$work/linux.out"
  status=0
  wine "$windows" "${windows_args[@]}" <"$work/password" \
    >"$work/windows.out" 2>"$work/windows.err" || status=$?
  echo "$status" >>"$work/windows.out"
  for stream in out err; do
    sed "s|$linux_dir|Q2|g" "$work/linux.$stream" >"$work/linux.$stream.seen"
    # Windows' separators as Linux's on the lines that name a path of drive C: (no line of a
    # file holds one).
    sed '/C:\\/s|\\|/|g' "$work/windows.$stream" | sed "s|C:/$folder|Q2|g" >"$work/windows.$stream.seen"
    if ! cmp -s "$work/linux.$stream.seen" "$work/windows.$stream.seen"; then
      diff "$work/linux.$stream.seen" "$work/windows.$stream.seen" >&2 || true
      fail "$name: the std$stream differs"
    fi
  done
  if [[ $name != refused* && " $* " == *" --dry-run "* ]] && ! grep -q '^==> ' "$work/linux.out"; then
    fail "$name: no file printed"
  fi
}

bots=(--bot "Adrenaline Hunk" --bot Bytebaron --bot Zero)
# Even teams of three, as the tourney mod needs.
tourney=(--bot hunk --bot luuzr --bot "Quad Bitch" --bot trash --bot zero --move Zero
  --order "Adrenaline Hunk:defend:Rocket Launcher" --orders-key o --tourney
  --tourney-password-file - --master master.example)
team=(--team --skin-a '$Q2/baseq2/players/male/grunt.pcx' --skin-b '$Q2/baseq2/players/female/venus.pcx')
for folder in Quake2 "$nonascii/Quake2"; do
  compare "free-for-all in $folder" "$folder" --quake2-dir '$Q2' "${bots[@]}" --map q2dm3 \
    --timelimit 7.5 --fraglimit '' --dmflag "Weapon Stay" --cycle q2dm2 --cycle q2dm5 --dry-run
  compare "team in $folder" "$folder" --quake2-dir '$Q2' "${team[@]}" "${bots[@]}" --move Zero \
    --order "Adrenaline Hunk:defend:Rocket Launcher" --orders-key o --dry-run
  compare "tourney in $folder" "$folder" --quake2-dir '$Q2' "${team[@]}" "${tourney[@]}" --dry-run
  compare "refused choice in $folder" "$folder" --quake2-dir '$Q2' --bot Nobody --dry-run
done

# The files themselves, written into the non-ASCII folder on both sides.
compare "written tourney" "$nonascii/Quake2" --quake2-dir '$Q2' "${team[@]}" "${tourney[@]}" \
  --no-launch
for file in baseq2/vexo.cfg tourney/vexobat.cfg tourney/gbot.cfg; do
  cmp "$work/$nonascii/Quake2/$file" "$drive_c/$nonascii/Quake2/$file" ||
    fail "the written $file differs"
done

# And started there: a game (a batch file) that writes what it was started with into the folder it
# runs in, which must be the Quake II folder.
game="$drive_c/$nonascii/Quake2/quake2.bat"
printf '@echo off\r\necho %%* > started-with.txt\r\n' >"$game"
wine "$windows" --quake2-dir "C:\\$nonascii\\Quake2" --game-command "C:\\$nonascii\\Quake2\\quake2.bat" \
  "${bots[@]}" --wait >"$work/started.out" 2>&1 || fail "the game was not started: $(cat "$work/started.out")"
started="$drive_c/$nonascii/Quake2/started-with.txt"
[ -f "$started" ] || fail "the game did not run in the Quake II folder"
grep -q '+exec vexo.cfg' "$started" || fail "the game was started with $(cat "$started")"

help=$(wine "$windows" --help)
[[ $help == *'else c:\quake2\)'* ]] || fail "--help does not name Windows' default folder"
[[ $help != *'~/quake2'* && $help != *Wine* ]] || fail "--help speaks of Linux's folders or Wine"
echo "windows dry run: ok"
