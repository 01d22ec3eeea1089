#pragma once
#include "catalogue.h"

#include <array>
#include <string>

namespace vexo {

// A team's nine roster slots on the team page, filled slots first.
using Roster = std::array<std::string, 9>;

struct Rosters {
    Roster a;
    Roster b;
    bool operator==(const Rosters&) const = default;
};

struct TeamSkins {
    std::string a;
    std::string b;
};

// Everything the wizard learns from the user, from start to the launch. Writers replace whole
// texts; the launch reads them as they stand.
struct WizardState {
    std::string mapName = "q2dm1";
    std::string addbotCommand{kAddbotCommand};
    std::string quake2Dir;
    std::string gladiatorDir = "gladiator";
    std::string tourneyDir = "tourney";
    std::string botCommands;
    int botCount = 0;
    std::string launchPath;
    std::string aasPath;

    // Results of the later pages, read by the launch.
    std::string saveBuffer;
    std::string ffaSettings;
    std::string teamBotList;
    std::string orderBinds;
    std::string teamModeMarker;
    std::string teamDmflags;
    std::string teamFraglimit;
    std::string teamTimelimit;
    std::string playerTeam;

    // The rosters and skins of the team page: dealt by "&Next" on page 1, moved by
    // "&Change team", skins set by the skins page.
    Rosters rosters;
    TeamSkins skins;

    std::string outputText;
};

WizardState initialState(std::string quake2Dir);

} // namespace vexo
