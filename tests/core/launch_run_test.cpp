// SPDX-License-Identifier: GPL-3.0-or-later
#include "launch_run.h"

#include "case_name.h"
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

// A LaunchSetup that differs from a default one only in its POSIX path style, so tests read paths
// such as "/q2/baseq2/vexo.cfg"; each test changes mode, settings, gameFolder or gameCommand on
// its own copy.
LaunchSetup posixSetup() {
    LaunchSetup setup;
    setup.style = posixPaths();
    return setup;
}

// Each test gets a new machine, pages and user, all logging into the one machine.events vector, so
// a test can check the order of everything said, asked, shown, written and started as one list of
// strings.
class RunLaunch : public ::testing::Test {
protected:
    FakeMachine machine;
    ScriptedPages pages;
    // The user takes machine.events by reference, so machine must be declared above it: members
    // are built in declaration order.
    LoggingUser user{machine.events};
    WizardState state = initialState("/q2/");
    LaunchSetup setup = posixSetup();

    // The machine is given the same path style as the setup, and the pages log into the shared
    // events. The q2dm1.aas file is put in place so the default map raises no AAS warning; tests
    // that want that warning clear machine.existing.
    void SetUp() override {
        machine.style = posixPaths();
        pages.events = &machine.events;
        machine.existing.insert("/q2/gladiator/q2dm1.aas");
    }
    // Every call passes the same fixture state, so a second launch in one test starts from
    // whatever the first one left in it; several tests rely on this to show that nothing carries
    // over.
    LaunchOutcome launch(const BotTicks& bots) {
        return runLaunch(state, bots, pages, machine, user, setup);
    }
    // Static so they can be assigned straight to pages.script and also called from inside a lambda
    // script.
    static Refusal freeForAll(WizardState& s) { return vexo::testing::freeForAllPages(s); }
    static Refusal tourney(WizardState& s) { return vexo::testing::tourneyPages(s); }
};

// With the AAS file gone, the warning comes first. The script checks that ticks 1 and 2 are
// already dealt to rosters a and b when the pages run. A free-for-all writes a single file, hence
// the singular "Config file" in the confirmation.
TEST_F(RunLaunch, WritesThenConfirmsThenStartsTheGame) {
    machine.existing.clear();
    pages.script = [](WizardState& s) {
        EXPECT_EQ(s.launch.rosters.a[0], "Adrenaline Hunk") << "dealt before the pages run";
        EXPECT_EQ(s.launch.rosters.b[0], "Bytebaron");
        return freeForAll(s);
    };
    // Order checked: warning, pages, write, confirmation, start request, then the start itself.
    EXPECT_EQ(launch(ticks({1, 2})), LaunchOutcome::Done);
    EXPECT_EQ(machine.events,
              (std::vector<std::string>{
                  "warn " + aasWarning("q2dm1"), "pages", "write /q2/baseq2/vexo.cfg",
                  "confirm Config file generated. . .\n\nPress \"OK\" to launch Quake2!",
                  "start /q2/quake2", "started /q2/quake2"}));
    ASSERT_EQ(machine.writes.size(), 1u);
    // The one file's text must match the worked example byte for byte.
    EXPECT_EQ(machine.writes[0][0].text, vexo::testing::kWorkedExampleCfg);
}

// No bot ticked is asked once, after what page 1 is told and before the pages: a no goes back to
// page 1 with nothing written; a yes writes a match without bots.
TEST_F(RunLaunch, WithoutBotsAsksOnceBeforeThePages) {
    // With no bots ticked and the user answering no, the pages never run, so only the question is
    // logged and no write is even tried.
    pages.script = freeForAll;
    user.goOnWithoutBots_ = false;
    EXPECT_EQ(launch(BotTicks{}), LaunchOutcome::Cancelled);
    EXPECT_EQ(machine.events, (std::vector<std::string>{"ask without bots"}));
    EXPECT_EQ(machine.writeAttempts, 0);

    // Only the events are cleared. The writes of the first run were none, so the size check below
    // counts only this run.
    machine.events.clear();
    user.goOnWithoutBots_ = true;
    EXPECT_EQ(launch(BotTicks{}), LaunchOutcome::Done);
    EXPECT_EQ(machine.events,
              (std::vector<std::string>{
                  "ask without bots", "pages", "write /q2/baseq2/vexo.cfg",
                  "confirm Config file generated. . .\n\nPress \"OK\" to launch Quake2!",
                  "start /q2/quake2", "started /q2/quake2"}));
    ASSERT_EQ(machine.writes.size(), 1u);
    // A yes still writes a config, but one with no addbot line.
    EXPECT_EQ(machine.writes[0][0].text.find("addbot"), std::string::npos);
}

// Page 1's map is refused before anything is said or shown, and nothing changes.
TEST_F(RunLaunch, AMapTheGameWouldNotLoadIsRefusedFirst) {
    // The map is also marked missing and its AAS file absent. Only the refusal is logged, so the
    // "+" check comes before both warnings.
    state.mapName = "q2dm1+q2dm2";
    machine.existing.clear();
    machine.missingMaps.insert(state.mapName);
    pages.script = freeForAll;
    EXPECT_EQ(launch(ticks({1, 2})), LaunchOutcome::Refused);
    EXPECT_EQ(machine.events, (std::vector<std::string>{
                                  "refuse The map name \"q2dm1+q2dm2\" holds a \"+\": the game "
                                  "would cut the name there."}));
    // The ticks passed in are not stored into the state when the map is refused.
    EXPECT_EQ(state.launch.bots, BotTicks{});
}

// "map" alone loads nothing: an empty name is refused before anything is said.
TEST_F(RunLaunch, AnEmptyMapIsRefused) {
    pages.script = freeForAll;
    // An empty name needs no missing-map setup: it is refused before any lookup.
    state.mapName = "";
    EXPECT_EQ(launch(ticks({1})), LaunchOutcome::Refused);
    EXPECT_EQ(machine.events,
              (std::vector<std::string>{"refuse The map name is empty: the game would load no map. "
                                        "Give the name of a map, such as q2dm1."}));
    EXPECT_EQ(machine.writeAttempts, 0);
}

// The user may know better than the map scan: the launch says so, in one message for the one map,
// and goes on.
TEST_F(RunLaunch, AMapTheGameDoesNotFindIsSaidBeforeThePages) {
    // The missing-map and AAS warnings are joined by a newline into one "warn" event, not logged
    // as two.
    state.mapName = "mymap";
    machine.existing.clear();
    machine.missingMaps.insert("mymap");
    pages.script = freeForAll;
    EXPECT_EQ(launch(ticks({1})), LaunchOutcome::Done);
    EXPECT_EQ(machine.events,
              (std::vector<std::string>{
                  "warn " + missingMapWarning("mymap") + "\n" + aasWarning("mymap"), "pages",
                  "write /q2/baseq2/vexo.cfg",
                  "confirm Config file generated. . .\n\nPress \"OK\" to launch Quake2!",
                  "start /q2/quake2", "started /q2/quake2"}));
}

// What is said follows the fields: a Quake II directory without baseq2 is refused before the map
// is looked at, and what is found of the Gladiator directory comes before the map's warning.
TEST_F(RunLaunch, WhatIsSaidFollowsTheFields) {
    machine.existing.clear();
    // Without baseq2 the launch stops at once. Existing files were cleared, yet no AAS warning is
    // logged, because the folder check comes first.
    machine.launch.baseq2Exists = false;
    pages.script = freeForAll;
    EXPECT_EQ(launch(ticks({1})), LaunchOutcome::Refused);
    ASSERT_EQ(machine.events.size(), 1u);
    // rfind with position 0 returning 0 means the event starts with the given text.
    EXPECT_EQ(machine.events[0].rfind("refuse There is no folder /q2/baseq2", 0), 0u);

    machine.events.clear();
    // everythingThere() restores every launch field, so only the Gladiator folder is missing now.
    // Its warning, event 0, comes before the AAS warning, event 1, and both come before the pages.
    machine.launch = FakeMachine::everythingThere();
    machine.launch.gladiatorIsFolder = false;
    EXPECT_EQ(launch(ticks({1})), LaunchOutcome::Done);
    ASSERT_GE(machine.events.size(), 3u);
    EXPECT_EQ(machine.events[0].rfind("warn WARNING: there is no Gladiator directory", 0), 0u);
    EXPECT_EQ(machine.events[1], "warn " + aasWarning("q2dm1"));
    EXPECT_EQ(machine.events[2], "pages");
}

// "set game" receives the Gladiator directory, or the tourney directory in a tourney launch. Which
// one is known before the pages only to vexo-cli: the wizard's "&Next" refuses either when it is
// not a single folder name, and the launch after the pages refuses the one it would write.
TEST_F(RunLaunch, AGameDirectoryTheGameCannotTakeIsRefusedBeforeThePages) {
    // A "set game" value must be a single folder name. "mods/gladiator" holds a separator and is
    // refused before the pages, with one event logged.
    machine.navigationEverywhere = true;
    pages.script = freeForAll;
    state.directories.gladiatorDir = "mods/gladiator";
    EXPECT_EQ(launch(ticks({1})), LaunchOutcome::Refused);
    ASSERT_EQ(machine.events.size(), 1u);
    EXPECT_EQ(machine.events[0].rfind("refuse The Gladiator directory \"mods/gladiator\"", 0), 0u)
        << machine.events[0];

    state.directories.gladiatorDir = "gladiator";
    // The Gladiator directory is valid again, but the tourney directory climbs out with "..".
    // Without setup.gameFolder the launch cannot tell which directory it will write, so it refuses
    // this one too, even though the pages make a free-for-all.
    state.directories.tourneyDir = "../../elsewhere";
    machine.events.clear();
    EXPECT_EQ(launch(ticks({1})), LaunchOutcome::Refused);
    ASSERT_EQ(machine.events.size(), 1u);
    EXPECT_EQ(machine.events[0].rfind("refuse The tourney directory \"../../elsewhere\"", 0), 0u)
        << machine.events[0];

    // Known to be a free-for-all, the tourney directory is not written.
    setup.gameFolder = GameFolder::Gladiator;
    // Events are not cleared here; the check is that this run produces the only write, into
    // baseq2, despite the bad tourney directory.
    EXPECT_EQ(launch(ticks({1})), LaunchOutcome::Done);
    ASSERT_EQ(machine.writes.size(), 1u);
    EXPECT_EQ(machine.writes[0][0].path, "/q2/baseq2/vexo.cfg");
}

// The pages refuse a tourney the mod cannot play where it is chosen; the launch refuses it all
// the same, whoever ran the pages.
TEST_F(RunLaunch, ATourneyTheModCannotPlayIsRefusedAfterThePages) {
    // The refusal follows "pages": the team check runs on what the pages chose, not before them.
    machine.navigationEverywhere = true;
    pages.script = tourney; // the player on team B
    // Indices 0 to 16 make 17 bots; with the player that is 18 against 16 places, 2 too many, as
    // the message says.
    BotTicks seventeen{};
    for (std::size_t i = 0; i < 17; ++i)
        seventeen[i] = true;
    EXPECT_EQ(launch(seventeen), LaunchOutcome::Refused);
    EXPECT_EQ(machine.events,
              (std::vector<std::string>{
                  "pages", "refuse The tourney server has 16 places, for the player and 15 bots: "
                           "these teams have 18 players, 2 too many. Take 2 bots out of the "
                           "match, or play it without the tourney mod."}));
    machine.events.clear();
    // Two bots with the player on team B give 1 against 2, which the tourney mod refuses as
    // uneven.
    EXPECT_EQ(launch(ticks({1, 2})), LaunchOutcome::Refused);
    EXPECT_EQ(machine.events,
              (std::vector<std::string>{"pages", "refuse The tourney mod needs even teams: team A "
                                                 "has 1 and team B 2 members, the player "
                                                 "included."}));
    // Neither refusal tried a write.
    EXPECT_EQ(machine.writeAttempts, 0);
}

// The first run makes the tourney pages fill in launch.team and launch.rules and deal three
// rosters, then fails while writing. The second run's script checks that none of this is left
// before its own pages run.
TEST_F(RunLaunch, EveryNextStartsFromAFreshLaunch) {
    // A tourney launch whose files could not be written; then "&FFA" with fewer bots.
    pages.script = tourney;
    // The queued failure makes the next write fail with this message; the outcome is Failed and
    // nothing is started.
    machine.writeFailures.push_back("Cannot write the file /q2/tourney/gbot.cfg: Disk full");
    EXPECT_EQ(launch(ticks({1, 2, 3})), LaunchOutcome::Failed);
    EXPECT_TRUE(machine.starts.empty());

    pages.script = [](WizardState& s) {
        EXPECT_FALSE(s.launch.team) << "nothing of the abandoned launch is left";
        EXPECT_FALSE(s.launch.rules);
        // With only ticks 1 and 2, roster a holds one bot, so slot a[1] is empty if the rosters
        // were dealt again rather than kept from the three-bot run.
        EXPECT_EQ(s.launch.rosters.a[1], "") << "the rosters are dealt anew";
        return freeForAll(s);
    };
    EXPECT_EQ(launch(ticks({1, 2})), LaunchOutcome::Done);
    // The failed write is not counted in machine.writes, so the one entry is the free-for-all's
    // single file.
    ASSERT_EQ(machine.writes.size(), 1u);
    ASSERT_EQ(machine.writes[0].size(), 1u);
    EXPECT_EQ(machine.writes[0][0].text, vexo::testing::kWorkedExampleCfg);
}

// The first write fails; the retry with the same ticks must write exactly what a brand-new state
// would give.
TEST_F(RunLaunch, ASecondTryGivesTheSameFilesAsTheFirst) {
    pages.script = tourney;
    machine.writeFailures.push_back("Cannot write the file /q2/baseq2/vexo.cfg: Read-only");
    EXPECT_EQ(launch(ticks({1, 2, 3})), LaunchOutcome::Failed);
    EXPECT_EQ(launch(ticks({1, 2, 3})), LaunchOutcome::Done);
    ASSERT_EQ(machine.writes.size(), 1u);
    // Rebuilds the expected files by hand: a new state, the same ticks dealt into rosters, the
    // tourney pages, then assembleLaunch with default TourneySettings and the POSIX style. Its
    // result is compared to the retry's write.
    WizardState fresh = initialState("/q2/");
    fresh.launch.bots = ticks({1, 2, 3});
    fresh.launch.rosters = dealBots(fresh.launch.bots);
    tourney(fresh);
    EXPECT_EQ(machine.writes[0], assembleLaunch(fresh, TourneySettings{}, posixPaths())->files);
}

TEST_F(RunLaunch, ARefusalWritesNothing) {
    // A refusal from the pages is logged after "pages", and the launch ends as Refused.
    pages.script = [](WizardState&) { return Refusal("The frag limit may not hold ..."); };
    EXPECT_EQ(launch(ticks({1})), LaunchOutcome::Refused);
    EXPECT_EQ(machine.events,
              (std::vector<std::string>{"pages", "refuse The frag limit may not hold ..."}));
}

TEST_F(RunLaunch, ACancelledPageWritesNothingAndSaysNothing) {
    pages.script = tourney;
    // A cancelled page logs only "pages": no refusal message and no write attempt.
    pages.cancel = true;
    EXPECT_EQ(launch(ticks({1, 2})), LaunchOutcome::Cancelled);
    EXPECT_EQ(machine.events, (std::vector<std::string>{"pages"}));
    EXPECT_EQ(machine.writeAttempts, 0);
}

TEST_F(RunLaunch, AClosedConfirmationLeavesTheFilesAndStartsNothing) {
    pages.script = tourney;
    // Closing the confirmation happens after the write, so the files stay on disk. The tourney
    // writes several, hence the plural "Config files".
    user.goOn = false;
    EXPECT_EQ(launch(ticks({1, 2, 3})), LaunchOutcome::Cancelled);
    ASSERT_EQ(machine.writes.size(), 1u);
    EXPECT_TRUE(machine.starts.empty());
    ASSERT_FALSE(machine.events.empty());
    EXPECT_EQ(machine.events.back(),
              "confirm Config files generated. . .\n\nPress \"OK\" to launch Quake2!");
}

// One file gets the singular wording, more files the plural. Paths are listed one per line in plan
// order; the other fields of a file do not show in the message.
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

// A settings file that could not be read stops only a tourney match, which needs its password:
// as a refusal when a value was written wrong, as a failure when the machine could not read it.
TEST_F(RunLaunch, UnreadableSettingsStopOnlyATourneyMatchByTheirKind) {
    // A refused settings read is a Refusal, a failed read a Failure; each should stop a tourney
    // with that outcome and that logged event.
    const struct {
        Result<TourneySettings> settings;
        LaunchOutcome outcome;
        const char* said;
    } cases[] = {
        {Result<TourneySettings>::refused("vexo.ini: tourney/password was cut"),
         LaunchOutcome::Refused, "refuse vexo.ini: tourney/password was cut"},
        {Result<TourneySettings>::failed("Cannot read the settings file vexo.ini"),
         LaunchOutcome::Failed, "fail Cannot read the settings file vexo.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        // Writes are cleared for each case but events are not, so only the last event is checked.
        // The free-for-all run first shows the bad settings do not stop it, and the single write
        // counted is its own.
        machine.writes.clear();
        setup.settings = c.settings;
        pages.script = freeForAll;
        EXPECT_EQ(launch(ticks({1})), LaunchOutcome::Done);

        pages.script = tourney;
        EXPECT_EQ(launch(ticks({1, 2, 3})), c.outcome);
        ASSERT_FALSE(machine.events.empty());
        EXPECT_EQ(machine.events.back(), c.said);
        EXPECT_EQ(machine.writes.size(), 1u);
    }
}

// What the machine finds is judged by the launch: a baseq2 that cannot take vexo.cfg is refused
// before the pages, a per-user vexo.cfg the game reads first is said (not to a game under wine),
// and the game command follows from the programs there and on the PATH.
struct FoundCase {
    // Names the case in test output.
    const char* what;
    // Changes the machine after SetUp, turning the everything-there default into the case's
    // situation.
    std::function<void(FakeMachine&)> found;
    std::string gameCommand;
    LaunchOutcome outcome;
    std::vector<std::string> said; // the events but the writes and the confirmation
};

// Makes gtest print a case by its what text instead of dumping its bytes.
void PrintTo(const FoundCase& c, std::ostream* os) {
    *os << c.what;
}

// Parameterised cases inherit RunLaunch, so its SetUp, state and launch() apply to each one.
class WhatTheMachineFinds : public RunLaunch, public ::testing::WithParamInterface<FoundCase> {};

// Write and confirmation events are dropped, so each case lists only what was said, the pages and
// the start, which keeps the lists short.
TEST_P(WhatTheMachineFinds, IsJudgedByTheLaunch) {
    const FoundCase& c = GetParam();
    c.found(machine);
    setup.gameCommand = c.gameCommand;
    pages.script = freeForAll;
    EXPECT_EQ(launch(ticks({1})), c.outcome);
    std::vector<std::string> said;
    for (const auto& e : machine.events)
        if (e.rfind("write ", 0) != 0 && e.rfind("confirm ", 0) != 0)
            said.push_back(e);
    EXPECT_EQ(said, c.said);
}

// One path used both as the per-user config found and in the expected warning.
const char* const kYamagi = "/home/u/.yq2/baseq2/vexo.cfg";

// Each case runs a one-bot free-for-all. A "wine quake2.exe" command suppresses the per-user
// warning and starts /usr/bin/wine. With no native program the launch falls back to wine from the
// PATH. Library names are matched whatever their letter case, and an unclosed quote in the command
// fails only after the pages.
INSTANTIATE_TEST_SUITE_P(
    RunLaunch, WhatTheMachineFinds,
    ::testing::Values(
        FoundCase{"everything there",
                  [](FakeMachine&) {},
                  "",
                  LaunchOutcome::Done,
                  {"pages", "start /q2/quake2", "started /q2/quake2"}},
        FoundCase{"a baseq2 Vexo cannot write into",
                  [](FakeMachine& m) { m.launch.baseq2Writable = false; },
                  "",
                  LaunchOutcome::Refused,
                  {"refuse Vexo cannot write vexo.cfg into /q2/baseq2: the folder is not "
                   "writable for you (an install from a package belongs to root). Copy the game "
                   "into a folder of your own, e.g. ~/quake2, and choose that folder as the Quake "
                   "II directory."}},
        FoundCase{"no baseq2",
                  [](FakeMachine& m) { m.launch.baseq2Exists = false; },
                  "",
                  LaunchOutcome::Refused,
                  {"refuse There is no folder /q2/baseq2 for vexo.cfg: choose the Quake II "
                   "directory that holds baseq2."}},
        FoundCase{"a per-user vexo.cfg the game reads first",
                  [](FakeMachine& m) { m.launch.earlierConfigs = {kYamagi}; },
                  "",
                  LaunchOutcome::Done,
                  {std::string("warn The game will read ") + kYamagi +
                       ", not the vexo.cfg Vexo writes into /q2/baseq2: Yamagi Quake II searches "
                       "its per-user game directory first. Delete or rename " +
                       kYamagi + " to play the match you set up.",
                   "pages", "start /q2/quake2", "started /q2/quake2"}},
        FoundCase{"a per-user vexo.cfg, and the game under wine",
                  [](FakeMachine& m) { m.launch.earlierConfigs = {kYamagi}; },
                  "wine quake2.exe",
                  LaunchOutcome::Done,
                  {"pages", "start /usr/bin/wine", "started /usr/bin/wine"}},
        FoundCase{"only the Windows program, and wine",
                  [](FakeMachine& m) {
                      // With no native quake2, the Quake2.EXE found is started through wine.
                      m.launch.programs.native = false;
                      m.launch.programs.windows = "Quake2.EXE";
                  },
                  "",
                  LaunchOutcome::Done,
                  {"pages", "start /usr/bin/wine", "started /usr/bin/wine"}},
        FoundCase{"only the Windows program, without wine",
                  [](FakeMachine& m) {
                      m.launch.programs.native = false;
                      m.launch.programs.windows = "Quake2.EXE";
                      // Without wine as well, no way to start remains: the failure names the
                      // missing program, the missing wine and the empty command.
                      m.wineOnPath = false;
                  },
                  "",
                  LaunchOutcome::Failed,
                  {"pages",
                   "fail Cannot start Quake II in /q2/: there is no program /q2/quake2, its "
                   "Quake2.EXE needs wine, which is not on the PATH, and the game command "
                   "(setting game/command) is empty. Install wine, or set the game command, e.g. "
                   "\"wine quake2.exe\" or \"/usr/lib/yamagi-quake2/quake2\"."}},
        FoundCase{"no Gladiator directory",
                  [](FakeMachine& m) {
                      m.launch.gladiatorIsFolder = false;
                      // No libraries either, so only the missing-folder warning is logged and the
                      // launch still ends as Done.
                      m.launch.gladiatorLibraries = {};
                  },
                  "",
                  LaunchOutcome::Done,
                  {"warn WARNING: there is no Gladiator directory \"/q2/gladiator\". Without the "
                   "Gladiator bot's game library the game loads baseq2's own, which knows no "
                   "bots: the match will run without them.",
                   "pages", "start /q2/quake2", "started /q2/quake2"}},
        FoundCase{"a native game and only the Windows library",
                  [](FakeMachine& m) { m.launch.gladiatorLibraries = {"GAMEX86.DLL"}; },
                  "",
                  LaunchOutcome::Done,
                  {"warn WARNING: the Gladiator directory \"/q2/gladiator\" holds no game "
                   "library a native game loads (game.so, gamei386.so, gamex86_64.so). Without "
                   "the Gladiator bot's game library the game loads baseq2's own, which knows no "
                   "bots: the match will run without them.",
                   "pages", "start /q2/quake2", "started /q2/quake2"}},
        FoundCase{"the game under wine and only a native library",
                  [](FakeMachine& m) { m.launch.gladiatorLibraries = {"gamei386.so"}; },
                  "wine quake2.exe",
                  LaunchOutcome::Done,
                  {"warn WARNING: the Gladiator directory \"/q2/gladiator\" holds no "
                   "gamex86.dll, the game library the Windows game loads. Without the Gladiator "
                   "bot's game library the game loads baseq2's own, which knows no bots: the "
                   "match will run without them.",
                   "pages", "start /usr/bin/wine", "started /usr/bin/wine"}},
        FoundCase{"the game under wine and its library in any letter case",
                  [](FakeMachine& m) { m.launch.gladiatorLibraries = {"GameX86.Dll"}; },
                  "wine quake2.exe",
                  LaunchOutcome::Done,
                  {"pages", "start /usr/bin/wine", "started /usr/bin/wine"}},
        FoundCase{"a game command never closed",
                  [](FakeMachine&) {},
                  "'quake2",
                  LaunchOutcome::Failed,
                  {"pages",
                   "fail The game command (setting game/command) has a single quote (') that is "
                   "never closed."}}),
    vexo::testing::caseName<FoundCase>);

// A dry run logs its preview but writes and starts nothing. The password given in the settings
// must not appear in any event, and the rcon_password line shows eight asterisks in its place.
TEST_F(RunLaunch, ADryRunPreviewsWithThePasswordHidden) {
    setup.mode = LaunchMode::DryRun;
    setup.settings = TourneySettings{"s3cret", ""};
    pages.script = tourney;
    EXPECT_EQ(launch(ticks({1, 2, 3})), LaunchOutcome::Done);
    EXPECT_TRUE(machine.writes.empty());
    EXPECT_TRUE(machine.starts.empty());
    // All events are joined into one string so the search covers every message.
    std::string shown;
    for (const auto& e : machine.events)
        shown += e;
    EXPECT_EQ(shown.find("s3cret"), std::string::npos);
    EXPECT_NE(shown.find("set rcon_password ********\n"), std::string::npos);
}

TEST_F(RunLaunch, WriteOnlyAndAGameThatCannotStart) {
    pages.script = freeForAll;
    // WriteOnly writes the file and stops before starting the game, still reporting Done.
    setup.mode = LaunchMode::WriteOnly;
    EXPECT_EQ(launch(ticks({1})), LaunchOutcome::Done);
    EXPECT_EQ(machine.writes.size(), 1u);
    EXPECT_TRUE(machine.starts.empty());

    setup.mode = LaunchMode::StartGame;
    // A failed start reports Failed. writes now counts both runs, 2, since the file written before
    // the start stays.
    machine.startFailures.push_back("Cannot start the game /q2/quake2: missing");
    EXPECT_EQ(launch(ticks({1})), LaunchOutcome::Failed);
    EXPECT_EQ(machine.writes.size(), 2u) << "the files stay written";
    ASSERT_FALSE(machine.events.empty());
    EXPECT_EQ(machine.events.back(), "fail Cannot start the game /q2/quake2: missing");
}

} // namespace
