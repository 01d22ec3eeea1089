// SPDX-License-Identifier: GPL-3.0-or-later
#include "install_marks.h"

#include "console_text.h"
#include "text.h"

#include <algorithm>

namespace vexo {
namespace {

using text::equalsIgnoringCase;
using text::startsWith;

const ListedEntry* findEntry(const std::vector<ListedEntry>& entries, std::string_view name,
                             bool directory) {
    for (const auto& e : entries) {
        if (e.directory == directory && equalsIgnoringCase(e.name, name))
            return &e;
    }
    return nullptr;
}

const std::vector<ListedEntry>* contentsOf(const FolderListing& listing, std::string_view name) {
    for (const auto& sub : listing.subfolders) {
        if (sub.name == name)
            return &sub.entries;
    }
    return nullptr;
}

// A path as the listing's first column: shown by the rule of every shown value, after a POSIX
// path's backslashes are doubled, so that a backslash in a name cannot pass for an escape.
std::string listedPath(std::string_view path, const PathStyle& style) {
    std::string out;
    for (const char c : path) {
        out += c;
        if (c == '\\' && !style.windows)
            out += c;
    }
    return shownValue(out);
}

std::string programColumn(const InstallMarks& m) {
    switch (m.program) {
    case GameProgramKind::None:
        return "-";
    case GameProgramKind::Native:
        return m.programName;
    case GameProgramKind::UnderWine:
        return "wine " + m.programName;
    case GameProgramKind::NeedsWine:
        return m.programName + " (no wine)";
    }
    return "-";
}

std::string orDash(const std::string& s) {
    return s.empty() ? "-" : s;
}

} // namespace

bool listedBelow(std::string_view folderName) {
    return equalsIgnoringCase(folderName, "baseq2") ||
           equalsIgnoringCase(folderName, "gladiator") || equalsIgnoringCase(folderName, "tourney");
}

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

    const auto* exe = findEntry(listing.entries, "quake2.exe", false);
    if (style.windows) {
        if (exe != nullptr) {
            m.program = GameProgramKind::Native;
            m.programName = exe->name;
        }
    } else if (const auto* native = findEntry(listing.entries, "quake2", false);
               native != nullptr && native->name == "quake2" && native->executable) {
        m.program = GameProgramKind::Native;
        m.programName = "quake2";
    } else if (exe != nullptr) {
        m.program = wineOnPath ? GameProgramKind::UnderWine : GameProgramKind::NeedsWine;
        m.programName = exe->name;
    }

    for (const auto& e : listing.entries) {
        if (!e.directory)
            continue;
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
        if (m.tourneyDir.empty() && equalsIgnoringCase(e.name, "tourney"))
            m.tourneyDir = e.name;
    }
    return m;
}

bool canRunMatch(const InstallMarks& m) {
    return (m.program == GameProgramKind::Native || m.program == GameProgramKind::UnderWine) &&
           !m.gladiatorDir.empty();
}

void rankInstalls(std::vector<FoundInstall>& installs) {
    std::stable_sort(installs.begin(), installs.end(),
                     [](const FoundInstall& a, const FoundInstall& b) {
                         const bool ma = canRunMatch(a.marks), mb = canRunMatch(b.marks);
                         if (ma != mb)
                             return ma;
                         return a.marks.baseq2Writable && !b.marks.baseq2Writable;
                     });
}

std::string formatInstalls(const std::vector<FoundInstall>& installs, const PathStyle& style) {
    std::string out;
    for (const auto& i : installs) {
        out += listedPath(i.path, style);
        out += '\t' + programColumn(i.marks) + '\t' + orDash(i.marks.gladiatorDir) + '\t' +
               orDash(i.marks.tourneyDir) + '\t' + (i.marks.baseq2Writable ? "writable" : "-") +
               '\n';
    }
    return out;
}

bool modeAllowsWriting(const FileOwnership& folder, unsigned user,
                       const std::vector<unsigned>& groups) {
    constexpr unsigned kWrite = 02, kEnter = 01;
    unsigned bits = folder.mode;
    if (folder.owner == user)
        bits >>= 6;
    else if (std::find(groups.begin(), groups.end(), folder.group) != groups.end())
        bits >>= 3;
    return (bits & kWrite) != 0 && (bits & kEnter) != 0;
}

std::optional<EnteredDirectories> fieldsOfBestInstall(const std::vector<FoundInstall>& installs,
                                                      const PathStyle& style) {
    for (const FoundInstall& install : installs) {
        if (!canRunMatch(install.marks))
            continue;
        std::string quake2Dir = install.path;
        if (quake2Dir.empty() || !style.isSeparator(quake2Dir.back()))
            quake2Dir += style.separator;
        const std::string tourney =
            install.marks.tourneyDir.empty() ? "tourney" : install.marks.tourneyDir;
        return EnteredDirectories{quake2Dir,
                                  quake2Dir + install.marks.gladiatorDir + style.separator,
                                  quake2Dir + tourney + style.separator};
    }
    return std::nullopt;
}

} // namespace vexo
