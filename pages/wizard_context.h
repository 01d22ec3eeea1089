// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "directories.h"
#include "launch.h"
#include "machine.h"
#include "path_style.h"
#include "result.h"
#include "wizard_state.h"

#include <string>

namespace vexo::pages {

// What page 1 and its dialogs share: the wizard's state, the machine and the user's settings.
struct WizardContext {
    WizardState state;
    PathStyle style;
    Machine* machine = nullptr;
    // The tourney server's settings, or why the settings file could not give them.
    Result<TourneySettings> settings = TourneySettings{};
    std::string gameCommand; // the game/command setting; empty for the program's own rule
    // The directories dialog's fields to start with: those the user confirmed before, else the
    // best install found, else the defaults; state.directories is what they give.
    EnteredDirectories startingFields;
    std::string workingDirectory;
    std::string home; // the user's home folder, which a leading "~" in a folder field stands for
};

} // namespace vexo::pages
