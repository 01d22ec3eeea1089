// SPDX-License-Identifier: GPL-3.0-or-later
#include "install_ranking.h"

#include <algorithm>

namespace vexo {

// Needs a program that can start now (native, or under wine) and a Gladiator folder that holds a
// game module. None and NeedsWine never qualify.
bool canRunMatch(const InstallMarks& m) {
    return (m.program == GameProgramKind::Native || m.program == GameProgramKind::UnderWine) &&
           !m.gladiatorDir.empty();
}

void rankInstalls(std::vector<FoundInstall>& installs) {
    // The stable sort keeps the search order among equals. Installs that can run a match come
    // first, then writable ones: A (writable, no Gladiator) and B (can run a match, not writable)
    // end up as B, A.
    std::stable_sort(installs.begin(), installs.end(),
                     [](const FoundInstall& a, const FoundInstall& b) {
                         const bool ma = canRunMatch(a.marks), mb = canRunMatch(b.marks);
                         if (ma != mb)
                             return ma;
                         return a.marks.baseq2Writable && !b.marks.baseq2Writable;
                     });
}

std::optional<EnteredDirectories> fieldsOfBestInstall(const std::vector<FoundInstall>& installs,
                                                      const PathStyle& style) {
    // Takes the first install in the given order that can run a match, so the list should be
    // ranked first.
    for (const FoundInstall& install : installs) {
        if (!canRunMatch(install.marks))
            continue;
        std::string quake2Dir = install.path;
        // Appends a separator only when missing: "/opt/quake2" becomes "/opt/quake2/" and its
        // Gladiator field "/opt/quake2/gladiator/".
        if (quake2Dir.empty() || !style.isSeparator(quake2Dir.back()))
            quake2Dir += style.separator;
        // Without a tourney folder in the install, the field gets kDefaultTourneyDir.
        const std::string tourney = install.marks.tourneyDir.empty()
                                        ? std::string(kDefaultTourneyDir)
                                        : install.marks.tourneyDir;
        return EnteredDirectories{quake2Dir,
                                  quake2Dir + install.marks.gladiatorDir + style.separator,
                                  quake2Dir + tourney + style.separator};
    }
    // No install can run a match.
    return std::nullopt;
}

} // namespace vexo
