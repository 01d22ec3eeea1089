// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Installs as the search reports them, for the suites that hand them to a fake machine.
#include "install_ranking.h"

#include <string>

namespace vexo::testing {

// A Steam install of the Windows game: runnable under Wine with the Gladiator bot, or a folder
// with the base game's data only.
inline FoundInstall steamInstall(const std::string& path, bool canRun) {
    InstallMarks marks;
    marks.program = canRun ? GameProgramKind::UnderWine : GameProgramKind::None;
    marks.programName = "quake2.exe";
    marks.baseq2 = "baseq2";
    marks.gladiatorDir = canRun ? "Gladiator" : "";
    marks.gladiatorModule = canRun ? "gamex86.dll" : "";
    marks.baseq2Writable = true;
    return {path, PlaceKind::Steam, marks};
}

} // namespace vexo::testing
