/*
 * Builds a team bot file's text: an addbot line for each roster bot, in a join order alternating
 * between the teams, then a "set skin" line for the player, and copies part of the result into the
 * wizard's state. Bots are taken in teamScanOrder into one code queue per team, and each bot's
 * team is marked by its catalogue index. The queues are merged into one join queue, which is read
 * three characters at a time. Each group is matched to a catalogue bot by its code, and the bot is
 * written with its team's skin.
 */
#include "team_bot_file.h"

#include "text.h"

#include <algorithm>

namespace vexo {
namespace {

// Moves the front code of a queue to the join queue; an empty queue gives nothing.
void moveFront(std::string& queue, std::string& joinQueue) {
    const auto p = text::positionOf("/", queue);
    joinQueue += text::subText(queue, 1, p);
    text::deleteFrom(queue, 1, p);
}

} // namespace

TeamBotFile buildTeamBotFile(bool playerOnTeamA, const Rosters& rosters, const TeamSkins& skins,
                             std::string_view addbotCommand) {
    TeamBotFile out;
    const std::string& playerSkin = playerOnTeamA ? skins.a : skins.b;
    // The player counts toward their own team, so the team sizes compared below include the
    // player.
    out.playerTeam = std::string(1, playerOnTeamA ? 'a' : 'b');
    (playerOnTeamA ? out.teamACount : out.teamBCount) += 1;

    // Indexed by bot->index, which is why the array is kBots + 1 long.
    std::array<int, kBots + 1> botTeam{}; // by catalogue index: 0 none, 1 team A, 2 team B
    std::string queueA;
    std::string queueB;
    for (const Bot* bot : teamScanOrder()) {
        if (std::find(rosters.a.begin(), rosters.a.end(), bot->displayName) != rosters.a.end()) {
            ++out.teamACount;
            queueA += bot->code;
            botTeam[static_cast<std::size_t>(bot->index)] = 1;
        } else if (std::find(rosters.b.begin(), rosters.b.end(), bot->displayName) !=
                   rosters.b.end()) {
            ++out.teamBCount;
            queueB += bot->code;
            botTeam[static_cast<std::size_t>(bot->index)] = 2;
        }
    }
    // Example: the player on team A with 2 bots, and 3 bots on team B, gives 3 against 3, so the
    // tourney stays enabled.
    out.tourneyDisabled = out.teamACount != out.teamBCount;

    std::string joinQueue;
    // With the player on team A, a team B bot joins first, and then the teams alternate. Example:
    // A holds a1 and a2, B holds b1, b2 and b3, giving the join order b1, a1, b2, a2, b3.
    if (playerOnTeamA)
        moveFront(queueB, joinQueue);
    while (!queueA.empty() || !queueB.empty()) {
        moveFront(queueA, joinQueue);
        moveFront(queueB, joinQueue);
    }

    for (std::size_t at = 0; at + 3 <= joinQueue.size(); at += 3) {
        const auto code = std::string_view(joinQueue).substr(at, 3);
        const auto bot = std::find_if(botCatalogue().begin(), botCatalogue().end(),
                                      [&](const Bot& b) { return b.code == code; });
        // The skin follows the team recorded by catalogue index, not the queue the code came from.
        const bool onA = botTeam[static_cast<std::size_t>(bot->index)] == 1;
        out.teamBotList += addbotLine(addbotCommand, *bot, onA ? skins.a : skins.b);
    }
    // The player's skin line comes after every addbot line.
    out.teamBotList += "set skin " + playerSkin + "\n";
    out.menuCaptions = playerOnTeamA ? rosters.a : rosters.b;
    return out;
}

void storeTeamBotFile(WizardState& state, const TeamBotFile& file) {
    state.playerTeam = file.playerTeam;
    state.teamBotList = file.teamBotList;
}

} // namespace vexo
