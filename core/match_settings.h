#pragma once
#include "result.h"
#include "wizard_state.h"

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

// The four-line block of rules, with no line end after the closing quote.
std::string settingsBlock(std::string_view timeLimit, std::string_view fragLimit,
                          std::string_view dmflags, std::string_view mapCycle);

// What page 2 holds when one of its buttons is pressed.
struct MatchChoice {
    std::string timeLimit = "10";
    std::string fragLimit = "20";
    DmflagTicks dmflags = initialDmflagTicks();
    std::string mapCycle;
};

Refusal checkMatchChoice(const MatchChoice& choice);

// "&FFA" and "&Team": the settings block, and for a team match its three bare values. Nothing is
// stored when the choice is refused.
Refusal storeFfaSettings(WizardState& state, const MatchChoice& choice);
Refusal storeTeamSettings(WizardState& state, const MatchChoice& choice);

} // namespace vexo
