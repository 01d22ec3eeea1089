#include "roster.h"

namespace vexo {

void beginLaunch(WizardState& state) {
    state.botCommands.clear();
    state.botCount = 0;
    state.outputText.clear();
    state.rosters = {};
    // The later pages fill their slots again; what a failed launch left there must not leak into
    // this one (a stale TeamModeMarker would turn a free-for-all into a tourney launch).
    state.saveBuffer.clear();
    state.ffaSettings.clear();
    state.teamBotList.clear();
    state.orderBinds.clear();
    state.teamModeMarker.clear();
    state.teamDmflags.clear();
    state.teamFraglimit.clear();
    state.teamTimelimit.clear();
    state.playerTeam.clear();
}

void dealBots(WizardState& state, const BotTicks& ticked) {
    for (const Bot& bot : botCatalogue()) {
        if (!ticked[static_cast<std::size_t>(bot.index - 1)])
            continue;
        state.botCommands += botLine(bot, state.addbotCommand);
        const int k = state.botCount++;
        if (k >= 18)
            continue; // the rosters have no slot for a nineteenth bot
        auto& slot = k % 2 == 0 ? state.rosters.a[static_cast<std::size_t>(k / 2)]
                                : state.rosters.b[static_cast<std::size_t>((k + 1) / 2 - 1)];
        slot = bot.displayName;
    }
}

std::string aasPath(const WizardState& state, const PathStyle& style) {
    return state.quake2Dir + state.gladiatorDir + style.separator + state.mapName + ".aas";
}

std::string aasWarning(std::string_view mapName) {
    return "WARNING: " + std::string(mapName) +
           ".aas file has not been found in you Gladiator directory! Be aware that if Quake 2 "
           "cannot find this file, the game will not start!";
}

} // namespace vexo
