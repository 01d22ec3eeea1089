// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "result.h"

#include <array>
#include <string>
#include <string_view>

namespace vexo {

inline constexpr int kDmflagBoxes = 19;
inline constexpr int kCycleMaps = 8;

struct Dmflag {
    int box; // CheckBox1..CheckBox19 of page 2
    std::string_view caption;
    int value;
    bool initiallyTicked;
    bool visible; // "Team = Skin" and "Team = Model" are hidden, disabled and never count
};

const std::array<Dmflag, kDmflagBoxes>& dmflagTable();
const Dmflag* dmflagByCaption(std::string_view caption);

using DmflagTicks = std::array<bool, kDmflagBoxes>;
using CycleTicks = std::array<bool, kCycleMaps>;

DmflagTicks initialDmflagTicks();

// The value "&Team" adds by itself: the hidden "Team = Skin" box.
inline constexpr int kTeamSkinFlag = 64;

int dmflagsSum(const DmflagTicks& ticked, bool team);

// The map-cycle boxes' names in box order, each followed by a blank.
std::string mapCycleList(const CycleTicks& ticked);

// The limits page 2 starts with.
inline constexpr std::string_view kDefaultTimeLimit = "10";
inline constexpr std::string_view kDefaultFragLimit = "20";

// What page 2 holds when one of its buttons is pressed.
struct MatchChoice {
    std::string timeLimit{kDefaultTimeLimit};
    std::string fragLimit{kDefaultFragLimit};
    DmflagTicks dmflags = initialDmflagTicks();
    std::string mapCycle;
};

// The rules of the match as "&FFA" or "&Team" stores them.
struct MatchRules {
    std::string timeLimit;
    std::string fragLimit;
    int dmflags = 0; // with "Team = Skin" for a team match
    std::string mapCycle;
    bool operator==(const MatchRules&) const = default;
};

enum class MatchKind { FreeForAll, Team };

// "&FFA" and "&Team": refused when a limit is not a number (digits, optionally a point and
// digits, blanks around them; an empty field is no limit) or too long for the game.
Result<MatchRules> matchRules(const MatchChoice& choice, MatchKind kind);

// The four-line block of rules, with no line end after the closing quote.
std::string settingsBlock(const MatchRules& rules);

} // namespace vexo
