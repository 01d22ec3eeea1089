// SPDX-License-Identifier: GPL-3.0-or-later
#include "install_marks.h"

#include "text.h"

namespace vexo {
namespace {

using text::equalsIgnoringCase;
using text::startsWith;

// Returns the first entry of the wanted kind whose name matches in any letter case, so a folder
// never answers a search for a file. The pointer is into `entries` and lives as long as that
// vector.
const ListedEntry* findEntry(const std::vector<ListedEntry>& entries, std::string_view name,
                             bool directory) {
    for (const auto& e : entries) {
        if (e.directory == directory && equalsIgnoringCase(e.name, name))
            return &e;
    }
    return nullptr;
}

// Compares exactly, because listed subfolders keep the spelling of the entry. Two spellings of
// baseq2 are two separate subfolders.
const std::vector<ListedEntry>* contentsOf(const FolderListing& listing, std::string_view name) {
    for (const auto& sub : listing.subfolders) {
        if (sub.name == name)
            return &sub.entries;
    }
    return nullptr;
}

} // namespace

bool listedBelow(std::string_view folderName) {
    return equalsIgnoringCase(folderName, "baseq2") ||
           equalsIgnoringCase(folderName, "gladiator") || equalsIgnoringCase(folderName, "tourney");
}

// 7 is the length of "game.so", the shortest name the last test accepts. The length check also
// keeps the suffix taken from `f` within its bounds.
bool isGameModule(std::string_view f) {
    if (equalsIgnoringCase(f, "gamex86.dll") || equalsIgnoringCase(f, "gamei386.so"))
        return true;
    return f.size() >= 7 && startsWith(f, "game", true) &&
           equalsIgnoringCase(f.substr(f.size() - 3), ".so");
}

std::optional<InstallMarks> classifyInstall(const FolderListing& listing, bool wineOnPath,
                                            const PathStyle& style) {
    InstallMarks m;
    // On a case-sensitive disk several spellings may sit side by side: take the first that holds
    // what is needed.
    for (const auto& e : listing.entries) {
        // Only folders named baseq2 in some letter case are tried. An empty "BASEQ2" next to a
        // "baseq2" holding pak0.pak is passed over.
        if (!e.directory || !equalsIgnoringCase(e.name, "baseq2"))
            continue;
        const auto* inside = contentsOf(listing, e.name);
        if (inside != nullptr && findEntry(*inside, "pak0.pak", false) != nullptr) {
            m.baseq2 = e.name;
            break;
        }
    }
    if (m.baseq2.empty())
        return std::nullopt;

    // Looked up once. It serves as the native program on Windows and as the wine fallback
    // elsewhere.
    const auto* exe = findEntry(listing.entries, "quake2.exe", false);
    if (style.windows) {
        if (exe != nullptr) {
            m.program = GameProgramKind::Native;
            m.programName = exe->name;
        }
    } else if (const auto* native = findEntry(listing.entries, "quake2", false);
               native != nullptr && native->name == "quake2" && native->executable) {
        // The native program must be spelled exactly "quake2" and be executable. Otherwise
        // quake2.exe is used, if there is one.
        m.program = GameProgramKind::Native;
        m.programName = "quake2";
    } else if (exe != nullptr) {
        // wineOnPath only sets the kind. quake2.exe is recorded either way, so a listing can show
        // it with "(no wine)".
        m.program = wineOnPath ? GameProgramKind::UnderWine : GameProgramKind::NeedsWine;
        m.programName = exe->name;
    }

    for (const auto& e : listing.entries) {
        if (!e.directory)
            continue;
        // Keeps the first match. A gladiator folder with no game module leaves the field empty, so
        // a later spelling of the folder can still be taken.
        if (m.gladiatorDir.empty() && equalsIgnoringCase(e.name, "gladiator")) {
            if (const auto* inside = contentsOf(listing, e.name)) {
                for (const auto& f : *inside) {
                    if (!f.directory && isGameModule(f.name)) {
                        m.gladiatorDir = e.name;
                        m.gladiatorModule = f.name;
                        break;
                    }
                }
            }
        }
        // Unlike Gladiator, a tourney folder is taken whatever it holds.
        if (m.tourneyDir.empty() && equalsIgnoringCase(e.name, "tourney"))
            m.tourneyDir = e.name;
    }
    // baseq2Writable is still false here.
    return m;
}

} // namespace vexo
