#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every tracked source file names its licence in its first lines, as an SPDX line in a comment:
#   SPDX-License-Identifier: GPL-3.0-or-later
# The AppStream metadata names CC0-1.0, the licence its own <metadata_license> gives it.
# Source files are those a comment can go in: C++ sources and headers, Designer forms and
# resource files, CMake files, shell and Python scripts (and every file starting with "#!"), the
# configured templates (*.in), the bash completion, and debian/control and debian/rules. Data
# files are not: test fixtures, fuzzing corpora and dictionaries, pictures, the documentation,
# and the Debian files that hold no comment (changelog, copyright, source/format).
set -euo pipefail
source_dir=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
# The tracked files, as git lists them: without git, or outside a git checkout (a source package),
# the test says which and is skipped, except in CI, which installs git and works in a clone.
skip() {
  [ "${CI:-}" = true ] && fail "$1"
  echo "skipped: $1"
  exit 77
}
command -v git >/dev/null || skip "git is missing (package git): it lists the tracked files"
files=$(git -C "$source_dir" ls-files 2>/dev/null) || skip "$source_dir is not a git checkout"

counted() {
  case $1 in
  *.cpp | *.h | *.ui | *.qrc | CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh | *.py | *.in | \
    *.bash-completion | debian/control | debian/rules) return 0 ;;
  esac
  [ "$(head -c 2 "$source_dir/$1" | tr -d '\0')" = '#!' ]
}

missing=()
checked=0
while IFS= read -r file; do
  [ -f "$source_dir/$file" ] || continue
  counted "$file" || continue
  checked=$((checked + 1))
  licence=GPL-3.0-or-later
  [[ $file == *.metainfo.xml.in ]] && licence=CC0-1.0
  head -n 3 "$source_dir/$file" | grep -q "SPDX-License-Identifier: $licence\b" || missing+=("$file")
done <<<"$files"

if [ ${#missing[@]} -ne 0 ]; then
  echo "These ${#missing[@]} of $checked source files lack the line" \
    "\"SPDX-License-Identifier: GPL-3.0-or-later\" (CC0-1.0 for the metadata) in their first lines:"
  printf '  %s\n' "${missing[@]}"
  exit 1
fi
echo "licence lines: $checked source files, each with its SPDX line"
