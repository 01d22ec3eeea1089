#include "match_settings.h"

#include "console_text.h"

#include <algorithm>

namespace vexo {
namespace {

constexpr std::array<Dmflag, kDmflagBoxes> kDmflags{{
    {1, "No Health", 1, false, true},           {2, "No Items", 2, false, true},
    {3, "Weapon Stay", 4, false, true},         {4, "No Falling Damage", 8, false, true},
    {5, "Instant Powerups", 16, true, true},    {6, "Stay on Same Level", 32, false, true},
    {7, "Team = Skin", 64, false, false},       {8, "Team = Model", 128, false, false},
    {9, "No Friendly Fire", 256, false, true},  {10, "Spawn Farthest", 512, false, true},
    {11, "Force Respawn", 1024, true, true},    {12, "No Armour", 2048, false, true},
    {13, "Allow Exit", 4096, false, true},      {14, "Infinite Ammo", 8192, false, true},
    {15, "Quad Drop", 16384, true, true},       {16, "Fixed FOV", 32768, false, true},
    {17, "CTF Forcejoin", 131072, false, true}, {18, "Team Armour Protect", 262144, false, true},
    {19, "No CTF Techs", 524288, false, true},
}};

} // namespace

const std::array<Dmflag, kDmflagBoxes>& dmflagTable() {
    return kDmflags;
}

const Dmflag* dmflagByCaption(std::string_view caption) {
    const auto it = std::find_if(kDmflags.begin(), kDmflags.end(),
                                 [&](const Dmflag& f) { return f.caption == caption; });
    return it == kDmflags.end() ? nullptr : &*it;
}

DmflagTicks initialDmflagTicks() {
    DmflagTicks t{};
    for (const auto& f : kDmflags)
        t[static_cast<std::size_t>(f.box - 1)] = f.initiallyTicked;
    return t;
}

int dmflagsSum(const DmflagTicks& ticked, bool team) {
    int sum = 0;
    for (const auto& f : kDmflags)
        if (f.visible && ticked[static_cast<std::size_t>(f.box - 1)])
            sum += f.value;
    return team ? sum + kTeamSkinFlag : sum;
}

std::string mapCycleList(const CycleTicks& ticked) {
    std::string list;
    for (int i = 0; i < kCycleMaps; ++i)
        if (ticked[static_cast<std::size_t>(i)])
            list.append(mapByIndex(i + 1).name).append(" ");
    return list;
}

std::string settingsBlock(std::string_view timeLimit, std::string_view fragLimit,
                          std::string_view dmflags, std::string_view mapCycle) {
    std::string block = "set timelimit ";
    block.append(timeLimit).append("\nset fraglimit ").append(fragLimit);
    block.append("\nset dmflags ").append(dmflags);
    block.append("\nsv_maplist \"").append(mapCycle).append("\"");
    return block;
}

Refusal checkMatchChoice(const MatchChoice& choice) {
    if (auto r = checkConsoleValue("The time limit", choice.timeLimit))
        return r;
    return checkConsoleValue("The frag limit", choice.fragLimit);
}

Refusal storeFfaSettings(WizardState& state, const MatchChoice& choice) {
    if (auto r = checkMatchChoice(choice))
        return r;
    const auto dmflags = std::to_string(dmflagsSum(choice.dmflags, false));
    state.ffaSettings = settingsBlock(choice.timeLimit, choice.fragLimit, dmflags, choice.mapCycle);
    return std::nullopt;
}

Refusal storeTeamSettings(WizardState& state, const MatchChoice& choice) {
    if (auto r = checkMatchChoice(choice))
        return r;
    const auto dmflags = std::to_string(dmflagsSum(choice.dmflags, true));
    state.teamDmflags = dmflags;
    state.teamFraglimit = choice.fragLimit;
    state.teamTimelimit = choice.timeLimit;
    state.ffaSettings = settingsBlock(choice.timeLimit, choice.fragLimit, dmflags, choice.mapCycle);
    return std::nullopt;
}

} // namespace vexo
