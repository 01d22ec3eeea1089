// SPDX-License-Identifier: GPL-3.0-or-later
#include "match_settings.h"

#include "catalogue.h"
#include "console_text.h"

#include <algorithm>

namespace vexo {
namespace {

// Box numbers run 1 to 19 and give each flag's slot at box - 1 in DmflagTicks. The values are
// distinct powers of two, so a sum of them is a bit mask; no box has 65536. Instant Powerups,
// Force Respawn and Quad Drop start ticked, so untouched boxes give 16 + 1024 + 16384 = 17424 for
// a free-for-all.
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

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits, and optionally a point and more digits, with blanks before and after: what the game
// reads as the number shown. "10 min" is two words to "set", "abc" reads as 0, "-5" ends the
// level at once.
bool isLimitNumber(std::string_view value) {
    // An empty or all-blank value is refused here; checkLimit lets an empty field through before
    // it gets this far.
    const auto first = value.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return false;
    // Only spaces are trimmed, at both ends: " 7.5 " becomes "7.5", but a tab stays and is refused
    // as a non-digit.
    const auto number = value.substr(first, value.find_last_not_of(' ') + 1 - first);
    const auto point = number.find('.');
    const auto whole = number.substr(0, point);
    // With no point, the fraction stands in as "0", so only the whole part is tested. "7." leaves
    // an empty fraction and ".5" an empty whole, so both are refused. "1.2.3" is refused because
    // its fraction "2.3" holds a point.
    const auto fraction =
        point == std::string_view::npos ? std::string_view("0") : number.substr(point + 1);
    const auto digits = [](std::string_view part) {
        return !part.empty() && std::all_of(part.begin(), part.end(), isDigit);
    };
    return digits(whole) && digits(fraction);
}

// An empty limit is no limit: the game keeps its own.
Refusal checkLimit(std::string_view field, std::string_view value) {
    // An empty value skips the number test but still goes through checkConsoleValue with
    // kMaxLimit, like any other value.
    if (!value.empty() && !isLimitNumber(value))
        return std::string(field) + " " + quotedValue(value) +
               " is not a number: give digits, such as 10 or 7.5, or leave the field empty for no "
               "limit.";
    return checkConsoleValue(field, value, kMaxLimit);
}

} // namespace

const std::array<Dmflag, kDmflagBoxes>& dmflagTable() {
    return kDmflags;
}

// The search is exact and case-sensitive over the captions, and returns the first match or
// nullptr.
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
    // A hidden box never adds, even when its slot is ticked, so the team bit is added once, below,
    // and not counted twice. The defaults give 17424 for a free-for-all and 17424 + 64 = 17488 for
    // a team match.
    for (const auto& f : kDmflags)
        if (f.visible && ticked[static_cast<std::size_t>(f.box - 1)])
            sum += f.value;
    return team ? sum + kTeamSkinFlag : sum;
}

std::string mapCycleList(const CycleTicks& ticked) {
    std::string list;
    // Box i names catalogue map i + 1, and every name gets a trailing blank: boxes 0 and 2 give
    // "NAME1 NAME3 ", and no ticks give "".
    for (int i = 0; i < kCycleMaps; ++i)
        if (ticked[static_cast<std::size_t>(i)])
            list.append(mapByIndex(i + 1).name).append(" ");
    return list;
}

std::string settingsBlock(const MatchRules& rules) {
    // The limits go in as typed, blanks included. For example, {"10", "20", 17424, "q2dm1 "} gives
    // four lines, ending in sv_maplist "q2dm1 ". An empty limit leaves "set timelimit " with
    // nothing after it.
    return "set timelimit " + rules.timeLimit + "\nset fraglimit " + rules.fragLimit +
           "\nset dmflags " + std::to_string(rules.dmflags) + "\nsv_maplist \"" + rules.mapCycle +
           "\"";
}

Result<MatchRules> matchRules(const MatchChoice& choice, MatchKind kind) {
    // The time limit is checked first, and only the first refusal is returned.
    if (auto r = checkLimit("The time limit", choice.timeLimit))
        return Result<MatchRules>::refused(*r);
    if (auto r = checkLimit("The frag limit", choice.fragLimit))
        return Result<MatchRules>::refused(*r);
    return MatchRules{choice.timeLimit, choice.fragLimit,
                      dmflagsSum(choice.dmflags, kind == MatchKind::Team), choice.mapCycle};
}

} // namespace vexo
