// SPDX-License-Identifier: GPL-3.0-or-later
#include "launch_run.h"

#include "fake_machine.h"
#include "match_settings.h"
#include "result_printers.h"
#include "scripted_launch.h"
#include "test_support.h"
#include "worked_example.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace vexo;
using vexo::testing::FakeMachine;
using vexo::testing::LoggingUser;
using vexo::testing::ScriptedPages;
using vexo::testing::ticks;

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
    static Refusal freeForAll(WizardState& s) { return vexo::testing::freeForAllPages(s); }
    static Refusal tourney(WizardState& s) { return vexo::testing::tourneyPages(s); }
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

// Page 1's map is refused before anything is said or shown, and nothing changes.
TEST_F(RunLaunch, AMapTheGameWouldNotLoadIsRefusedFirst) {
    state.mapName = "q2dm1+q2dm2";
    machine.existing.clear();
    machine.missingMaps.insert(state.mapName);
    pages.script = freeForAll;
    EXPECT_EQ(launch(ticks({1, 2})), LaunchOutcome::Refused);
    EXPECT_EQ(machine.events, (std::vector<std::string>{
                                  "refuse The map name \"q2dm1+q2dm2\" holds a \"+\": the game "
                                  "would cut the name there."}));
    EXPECT_EQ(state.launch.bots, BotTicks{});
}

// The user may know better than the map scan: the launch says so and goes on.
TEST_F(RunLaunch, AMapTheGameDoesNotFindIsSaidBeforeThePages) {
    state.mapName = "mymap";
    machine.existing.clear();
    machine.missingMaps.insert("mymap");
    pages.script = freeForAll;
    EXPECT_EQ(launch(ticks({1})), LaunchOutcome::Done);
    EXPECT_EQ(machine.events,
              (std::vector<std::string>{
                  "warn " + missingMapWarning("mymap"), "warn " + aasWarning("mymap"), "pages",
                  "write /q2/baseq2/vexo.cfg",
                  "confirm Config file generated. . .\n\nPress \"OK\" to launch Quake2!",
                  "start /q2/quake2", "started /q2/quake2"}));
}

// "set game" receives the Gladiator directory, or the tourney directory in a tourney launch: only
// that one must be a single folder name, and which one is known once the pages have run.
TEST_F(RunLaunch, AGameDirectoryTheGameCannotTakeIsRefusedAfterThePages) {
    machine.navigationEverywhere = true;
    state.directories.gladiatorDir = "mods/gladiator";
    pages.script = freeForAll;
    EXPECT_EQ(launch(ticks({1})), LaunchOutcome::Refused);
    ASSERT_EQ(machine.events.size(), 2u);
    EXPECT_EQ(machine.events[0], "pages");
    EXPECT_EQ(machine.events[1].rfind("refuse The Gladiator directory \"mods/gladiator\"", 0), 0u)
        << machine.events[1];

    pages.script = tourney;
    EXPECT_EQ(launch(ticks({1, 2, 3})), LaunchOutcome::Done);
    state.directories.tourneyDir = "../../elsewhere";
    EXPECT_EQ(launch(ticks({1, 2, 3})), LaunchOutcome::Refused);
    EXPECT_EQ(machine.events.back().rfind("refuse The tourney directory \"../../elsewhere\"", 0),
              0u)
        << machine.events.back();
    ASSERT_EQ(machine.writes.size(), 1u);
    EXPECT_EQ(machine.writes[0][1].path, "/q2/tourney/vexobat.cfg");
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
