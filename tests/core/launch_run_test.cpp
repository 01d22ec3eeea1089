#include "launch_run.h"

#include "fake_machine.h"
#include "match_settings.h"
#include "test_support.h"
#include "worked_example.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace vexo;
using vexo::testing::FakeMachine;
using vexo::testing::ticks;

// The pages as a test scripts them.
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

// Everything the launch says, in the order it says it, in the machine's log.
class LoggingUser : public User {
public:
    explicit LoggingUser(std::vector<std::string>& events) : events_(events) {}
    bool goOn = true; // the answer to the confirmation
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

LaunchSetup posixSetup() {
    LaunchSetup setup;
    setup.style = posixPaths();
    return setup;
}

class RunLaunch : public ::testing::Test {
protected:
    FakeMachine machine;
    ScriptedPages pages;
    LoggingUser user{machine.events};
    WizardState state = initialState("/q2/");
    LaunchSetup setup = posixSetup();

    void SetUp() override {
        machine.style = posixPaths();
        pages.events = &machine.events;
        machine.existing.insert("/q2/gladiator/q2dm1.aas");
    }
    LaunchOutcome launch(const BotTicks& bots) {
        return runLaunch(state, bots, pages, machine, user, setup);
    }
    static Refusal freeForAll(WizardState& s) {
        s.launch.rules = matchRules(MatchChoice{}, MatchKind::FreeForAll).value();
        return std::nullopt;
    }
    // "&Team", the skins, the roster page's "&Next" and "Launch!" with the tourney option.
    static Refusal tourney(WizardState& s) {
        s.launch.rules = matchRules(MatchChoice{}, MatchKind::Team).value();
        TeamMatch team;
        team.skins = {"male/grunt", "female/venus"};
        team.player = Side::B;
        team.joinOrder = joinOrder(s.launch.rosters, Side::B);
        team.orders.tourney = true;
        s.launch.team = team;
        return std::nullopt;
    }
};

TEST_F(RunLaunch, WritesThenConfirmsThenStartsTheGame) {
    machine.existing.clear();
    pages.script = [](WizardState& s) {
        EXPECT_EQ(s.launch.rosters.a[0], "Adrenaline Hunk") << "dealt before the pages run";
        EXPECT_EQ(s.launch.rosters.b[0], "Bytebaron");
        return freeForAll(s);
    };
    EXPECT_EQ(launch(ticks({1, 2})), LaunchOutcome::Done);
    EXPECT_EQ(machine.events,
              (std::vector<std::string>{
                  "warn " + aasWarning("q2dm1"), "pages", "write /q2/baseq2/vexo.cfg",
                  "confirm Config file generated. . .\n\nPress \"OK\" to launch Quake2!",
                  "start /q2/quake2", "started /q2/quake2"}));
    ASSERT_EQ(machine.writes.size(), 1u);
    EXPECT_EQ(machine.writes[0][0].text, vexo::testing::kWorkedExampleCfg);
}

TEST_F(RunLaunch, EveryNextStartsFromAFreshLaunch) {
    // A tourney launch whose files could not be written; then "&FFA" with fewer bots.
    pages.script = tourney;
    machine.writeFailures.push_back("Cannot write the file /q2/tourney/gbot.cfg: Disk full");
    EXPECT_EQ(launch(ticks({1, 2, 3})), LaunchOutcome::Failed);
    EXPECT_TRUE(machine.starts.empty());

    pages.script = [](WizardState& s) {
        EXPECT_FALSE(s.launch.team) << "nothing of the abandoned launch is left";
        EXPECT_FALSE(s.launch.rules);
        EXPECT_EQ(s.launch.rosters.a[1], "") << "the rosters are dealt anew";
        return freeForAll(s);
    };
    EXPECT_EQ(launch(ticks({1, 2})), LaunchOutcome::Done);
    ASSERT_EQ(machine.writes.size(), 1u);
    ASSERT_EQ(machine.writes[0].size(), 1u);
    EXPECT_EQ(machine.writes[0][0].text, vexo::testing::kWorkedExampleCfg);
}

TEST_F(RunLaunch, ASecondTryGivesTheSameFilesAsTheFirst) {
    pages.script = tourney;
    machine.writeFailures.push_back("Cannot write the file /q2/baseq2/vexo.cfg: Read-only");
    EXPECT_EQ(launch(ticks({1, 2, 3})), LaunchOutcome::Failed);
    EXPECT_EQ(launch(ticks({1, 2, 3})), LaunchOutcome::Done);
    ASSERT_EQ(machine.writes.size(), 1u);
    WizardState fresh = initialState("/q2/");
    fresh.launch.bots = ticks({1, 2, 3});
    fresh.launch.rosters = dealBots(fresh.launch.bots);
    tourney(fresh);
    EXPECT_EQ(machine.writes[0], assembleLaunch(fresh, TourneySettings{}, posixPaths())->files);
}

TEST_F(RunLaunch, ARefusalWritesNothing) {
    pages.script = [](WizardState&) { return Refusal("The frag limit may not hold ..."); };
    EXPECT_EQ(launch(ticks({1})), LaunchOutcome::Refused);
    EXPECT_EQ(machine.events,
              (std::vector<std::string>{"pages", "refuse The frag limit may not hold ..."}));
}

TEST_F(RunLaunch, ACancelledPageWritesNothingAndSaysNothing) {
    pages.script = tourney;
    pages.cancel = true;
    EXPECT_EQ(launch(ticks({1, 2})), LaunchOutcome::Cancelled);
    EXPECT_EQ(machine.events, (std::vector<std::string>{"pages"}));
    EXPECT_EQ(machine.writeAttempts, 0);
}

TEST_F(RunLaunch, AClosedConfirmationLeavesTheFilesAndStartsNothing) {
    pages.script = tourney;
    user.goOn = false;
    EXPECT_EQ(launch(ticks({1, 2})), LaunchOutcome::Cancelled);
    ASSERT_EQ(machine.writes.size(), 1u);
    EXPECT_TRUE(machine.starts.empty());
    EXPECT_EQ(machine.events.back(),
              "confirm Config files generated. . .\n\nPress \"OK\" to launch Quake2!");
}

TEST(NotStartedMessage, NamesEveryFileWritten) {
    LaunchPlan plan;
    plan.files = {{"/q2/baseq2/vexo.cfg", "", false}};
    EXPECT_EQ(notStartedMessage(plan),
              "Quake II was not started. The config file is written:\n/q2/baseq2/vexo.cfg");
    plan.files.push_back({"/q2/tourney/vexobat.cfg", "", true});
    plan.files.push_back({"/q2/tourney/gbot.cfg", "", false});
    EXPECT_EQ(notStartedMessage(plan),
              "Quake II was not started. The config files are written:\n/q2/baseq2/vexo.cfg\n"
              "/q2/tourney/vexobat.cfg\n/q2/tourney/gbot.cfg");
}

TEST_F(RunLaunch, UnreadableSettingsRefuseOnlyATourneyMatch) {
    setup.settings = Result<TourneySettings>::refused("vexo.ini: tourney/password was cut");
    pages.script = freeForAll;
    EXPECT_EQ(launch(ticks({1})), LaunchOutcome::Done);

    pages.script = tourney;
    EXPECT_EQ(launch(ticks({1, 2, 3})), LaunchOutcome::Refused);
    EXPECT_EQ(machine.events.back(), "refuse vexo.ini: tourney/password was cut");
    EXPECT_EQ(machine.writes.size(), 1u);
}

TEST_F(RunLaunch, ADryRunPreviewsWithThePasswordHidden) {
    setup.mode = LaunchMode::DryRun;
    setup.settings = TourneySettings{"s3cret", ""};
    pages.script = tourney;
    EXPECT_EQ(launch(ticks({1, 2, 3})), LaunchOutcome::Done);
    EXPECT_TRUE(machine.writes.empty());
    EXPECT_TRUE(machine.starts.empty());
    std::string shown;
    for (const auto& e : machine.events)
        shown += e;
    EXPECT_EQ(shown.find("s3cret"), std::string::npos);
    EXPECT_NE(shown.find("set rcon_password ********\n"), std::string::npos);
}

TEST_F(RunLaunch, WriteOnlyAndAGameThatCannotStart) {
    pages.script = freeForAll;
    setup.mode = LaunchMode::WriteOnly;
    EXPECT_EQ(launch(ticks({1})), LaunchOutcome::Done);
    EXPECT_EQ(machine.writes.size(), 1u);
    EXPECT_TRUE(machine.starts.empty());

    setup.mode = LaunchMode::StartGame;
    machine.startFailures.push_back("Cannot start the game /q2/quake2: missing");
    EXPECT_EQ(launch(ticks({1})), LaunchOutcome::Failed);
    EXPECT_EQ(machine.writes.size(), 2u) << "the files stay written";
    EXPECT_EQ(machine.events.back(), "fail Cannot start the game /q2/quake2: missing");
}

} // namespace
