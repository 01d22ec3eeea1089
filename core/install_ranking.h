// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Quake II installs found, best first, and the directories dialog's fields from the best.
#include "directories.h"
#include "install_marks.h"
#include "install_places.h"
#include "path_style.h"

#include <optional>
#include <string>
#include <vector>

namespace vexo {

struct FoundInstall {
    std::string path;
    PlaceKind kind;
    InstallMarks marks;
};

// A program to start the game, and a Gladiator directory with its module.
bool canRunMatch(const InstallMarks& marks);

// Best first: those that can run the match, then those whose baseq2 is writable, then the order
// in which they were found. Stable.
void rankInstalls(std::vector<FoundInstall>& installs);

// The directories dialog's fields to start with when the user has confirmed none: the first
// install that can run the match, its Gladiator and tourney folders as spelled there (the
// tourney folder's usual name when it has none); nothing when no install can run the match.
std::optional<EnteredDirectories> fieldsOfBestInstall(const std::vector<FoundInstall>& installs,
                                                      const PathStyle& style);

} // namespace vexo
