#include "match_settings.h"

#include "catalogue.h"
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

std::string settingsBlock(const MatchRules& rules) {
    return "set timelimit " + rules.timeLimit + "\nset fraglimit " + rules.fragLimit +
           "\nset dmflags " + std::to_string(rules.dmflags) + "\nsv_maplist \"" + rules.mapCycle +
           "\"";
}

Result<MatchRules> matchRules(const MatchChoice& choice, MatchKind kind) {
    if (auto r = checkConsoleValue("The time limit", choice.timeLimit, kMaxLimit))
        return Result<MatchRules>::refused(*r);
    if (auto r = checkConsoleValue("The frag limit", choice.fragLimit, kMaxLimit))
        return Result<MatchRules>::refused(*r);
    return MatchRules{choice.timeLimit, choice.fragLimit,
                      dmflagsSum(choice.dmflags, kind == MatchKind::Team), choice.mapCycle};
}

} // namespace vexo
