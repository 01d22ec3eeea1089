#pragma once
#include "directories.h"
#include "launch.h"
#include "machine.h"
#include "path_style.h"
#include "result.h"
#include "wizard_state.h"

#include <string>

namespace vexo::pages {

class TForm1;
class TMap;
class TDirectory;
class TForm2;
class TForm3;
class TForm4;
class TForm5;

// What every page shares: the wizard's state, the machine, and the other forms (created once at
// start-up, in this order, and kept until the program ends).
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

    TForm1* form1 = nullptr;
    TMap* map = nullptr;
    TDirectory* directory = nullptr;
    TForm2* form2 = nullptr;
    TForm3* form3 = nullptr;
    TForm4* form4 = nullptr;
    TForm5* form5 = nullptr;
};

} // namespace vexo::pages
