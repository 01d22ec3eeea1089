// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The launch's two partners as a test plays them: the pages a test scripts, and a user who notes
// everything the launch says.
#include "launch_run.h"
#include "match_settings.h"

#include <functional>
#include <string>
#include <vector>

namespace vexo::testing {

// The pages as a test scripts them; each run is noted in `events`.
class ScriptedPages : public Pages {
public:
    std::function<Refusal(WizardState&)> script = [](WizardState&) { return Refusal{}; };
    bool cancel = false; // the user closes a page after the script
    std::vector<std::string>* events = nullptr;
    Result<PagesEnd> run(WizardState& state) override {
        events->push_back("pages");
        if (auto refusal = script(state))
            return Result<PagesEnd>::refused(*refusal);
        return cancel ? PagesEnd::Cancelled : PagesEnd::Chosen;
    }
};

// Everything the launch says, in the order it says it.
class LoggingUser : public User {
public:
    explicit LoggingUser(std::vector<std::string>& events) : events_(events) {}
    bool goOn = true;             // the answer to the confirmation
    bool goOnWithoutBots_ = true; // and to the question a launch without bots asks
    bool goOnWithoutBots() override {
        events_.push_back("ask without bots");
        return goOnWithoutBots_;
    }
    void warn(const std::string& m) override { events_.push_back("warn " + m); }
    void refuse(const std::string& m) override { events_.push_back("refuse " + m); }
    void fail(const std::string& m) override { events_.push_back("fail " + m); }
    bool confirm(const LaunchPlan& plan) override {
        events_.push_back("confirm " + plan.message);
        return goOn;
    }
    void started(const LaunchRequest& r) override { events_.push_back("started " + r.program); }
    void preview(const LaunchPlan& plan) override {
        for (const auto& f : plan.files)
            events_.push_back("preview " + f.path + "\n" + f.text);
    }

private:
    std::vector<std::string>& events_;
};

// Page 2's "&FFA" with its defaults.
inline Refusal freeForAllPages(WizardState& s) {
    s.launch.rules = matchRules(MatchChoice{}, MatchKind::FreeForAll).value();
    return std::nullopt;
}

// "&Team", the skins, the roster page's "&Next" with the player on team B and "Launch!" with the
// tourney option: the dealt bots as they are, so three bots and the player make even teams.
inline Refusal tourneyPages(WizardState& s) {
    s.launch.rules = matchRules(MatchChoice{}, MatchKind::Team).value();
    TeamMatch team;
    team.skins = {"male/grunt", "female/venus"};
    team.player = Side::B;
    team.joinOrder = joinOrder(s.launch.rosters, Side::B);
    team.orders.tourney = true;
    s.launch.team = team;
    return std::nullopt;
}

} // namespace vexo::testing
