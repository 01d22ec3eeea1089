// SPDX-License-Identifier: GPL-3.0-or-later
#include "install_checks.h"

#include "result_printers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vexo;

// Builds facts that pass every check: a Quake II folder with pak0, a Gladiator folder holding
// gamex86.dll, a tourney folder, and a command whose program exists and runs. Each fault case
// below starts from these and changes one thing, so a failed mark can only come from that change.
DirectoryFieldFacts allThere() {
    DirectoryFieldFacts f;
    f.quake2IsFolder = f.hasPak0 = f.gladiatorIsFolder = true;
    f.gladiatorModule = "gamex86.dll";
    f.tourneyExists = f.tourneyIsFolder = true;
    // The first test's expected reason shows the program and then its arguments, joined by single
    // spaces; the last field, "/q2/", does not appear in it.
    f.command = LaunchRequest{"/usr/bin/wine", {"quake2.exe", "+exec", "vexo.cfg"}, "/q2/"};
    f.commandProgramExists = f.commandProgramRuns = true;
    return f;
}

// With every fact good, all four marks are ok, and each reason says what its field holds: the
// Gladiator reason names the module found.
TEST(MarkDirectoryFields, AllGoodWithWhatEachHolds) {
    // This call passes no typed directories, only the facts and the path style; later tests pass
    // the typed fields between the two.
    const auto m = markDirectoryFields(allThere(), posixPaths());
    EXPECT_TRUE(m.quake2.ok && m.gladiator.ok && m.tourney.ok && m.command.ok);
    EXPECT_NE(m.gladiator.reason.find("gamex86.dll"), std::string::npos);
    EXPECT_EQ(m.command.reason, "Starts the game as: /usr/bin/wine quake2.exe +exec vexo.cfg");
}

// On Windows the command is shown as Windows reads a command line, ready to paste back.
TEST(MarkDirectoryFields, ShowsTheCommandAsTheSystemWritesIt) {
    auto facts = allThere();
    // The program path has a space, so the expected reason quotes only it: "C:\Games\Quake
    // 2\quake2.exe" +exec vexo.cfg. The "C:\" field is not shown.
    facts.command = LaunchRequest{"C:\\Games\\Quake 2\\quake2.exe", {"+exec", "vexo.cfg"}, "C:\\"};
    const auto marks =
        markDirectoryFields(facts, {"C:\\Games\\Quake 2", "gladiator", "tourney"}, windowsPaths());
    EXPECT_EQ(marks.command.reason,
              "Starts the game as: \"C:\\Games\\Quake 2\\quake2.exe\" +exec vexo.cfg");
}

// Each case changes one fact, names the mark that must fail and a piece of its reason. Every other
// mark must stay ok, so a fault that spilled into another row would fail here.
TEST(MarkDirectoryFields, EachFaultMarksItsFieldWithAReason) {
    const struct {
        const char* name;
        void (*change)(DirectoryFieldFacts&);
        // A pointer to member lets one loop reach whichever of the four marks a case targets and
        // compare it with the mark being checked.
        FieldMark DirectoryFieldMarks::*field;
        const char* reason;
    } cases[] = {
        {"no Quake II folder", [](auto& f) { f.quake2IsFolder = false; },
         &DirectoryFieldMarks::quake2, "no such folder"},
        {"no pak0", [](auto& f) { f.hasPak0 = false; }, &DirectoryFieldMarks::quake2,
         "no baseq2/pak0.pak"},
        {"no Gladiator folder", [](auto& f) { f.gladiatorIsFolder = false; },
         &DirectoryFieldMarks::gladiator, "no such folder"},
        {"no module", [](auto& f) { f.gladiatorModule.clear(); }, &DirectoryFieldMarks::gladiator,
         "No game module"},
        {"no tourney", [](auto& f) { f.tourneyExists = f.tourneyIsFolder = false; },
         &DirectoryFieldMarks::tourney, "tourney mod is not installed"},
        {"tourney is a file", [](auto& f) { f.tourneyIsFolder = false; },
         &DirectoryFieldMarks::tourney, "not a folder"},
        {"command refused",
         [](auto& f) {
             // With the command dropped, the refusal text is all that describes it, and the
             // command mark must carry its "is not on the PATH".
             f.command.reset();
             f.commandRefusal = "The game command's program \"x\" is not on the PATH.";
         },
         &DirectoryFieldMarks::command, "is not on the PATH"},
        {"program missing", [](auto& f) { f.commandProgramExists = f.commandProgramRuns = false; },
         &DirectoryFieldMarks::command, "/usr/bin/wine does not exist"},
        {"program not runnable", [](auto& f) { f.commandProgramRuns = false; },
         &DirectoryFieldMarks::command, "not a program"},
    };
    // All four marks, so each case checks the untouched fields as well as the one it breaks.
    const FieldMark DirectoryFieldMarks::*fields[] = {
        &DirectoryFieldMarks::quake2, &DirectoryFieldMarks::gladiator,
        &DirectoryFieldMarks::tourney, &DirectoryFieldMarks::command};
    // Neighbouring cases split one field's reasons. Tourney absent gives "not installed", but
    // present as a file gives "not a folder". A missing program is named by its path,
    // /usr/bin/wine, while one that exists but does not run gives "not a program".
    for (const auto& c : cases) {
        auto facts = allThere();
        c.change(facts);
        const auto marks = markDirectoryFields(facts, posixPaths());
        for (const auto field : fields) {
            // .* picks from this call's result the mark that the pointer names.
            const FieldMark& mark = marks.*field;
            if (field == c.field) {
                EXPECT_FALSE(mark.ok) << c.name;
                // A search, not an equality, since the case holds only a piece of the full reason.
                EXPECT_NE(mark.reason.find(c.reason), std::string::npos)
                    << c.name << ": " << mark.reason;
            } else {
                EXPECT_TRUE(mark.ok) << c.name << ": " << mark.reason;
            }
        }
    }
}

// A game directory that a launch would refuse for "set game" is marked with the reason, whatever
// the disk holds; the other fields keep their marks.
TEST(MarkDirectoryFields, AGameDirectoryThatIsNotOneFolderName) {
    // Each case holds the fields as typed and the path style to judge them with. It also gives the
    // expected ok of the Gladiator and tourney marks. In every case at most one of the two is
    // refused.
    struct Case {
        const char* what;
        PathStyle style;
        EnteredDirectories typed;
        bool gladiator;
        bool tourney;
        const char* reason; // a part of the refused field's tooltip
    };
    // Worked cases: "/q2/tourney/" names the tourney folder inside /q2 and is accepted, and
    // "/q2/mods/gl/" is refused as a folder below another. "../../elsewhere" is refused for
    // tourney. On Windows an empty tourney field is refused but an empty Gladiator field is
    // accepted. "c:\quake2\a\b" is refused as "a\b", and "d:\glad" as outside the tree.
    const Case cases[] = {
        {"inside, by name", posixPaths(), {"/q2", "gladiator", "/q2/tourney/"}, true, true, ""},
        {"a folder below another",
         posixPaths(),
         {"/q2/", "/q2/mods/gl/", "tourney"},
         false,
         true,
         "is not one folder directly inside the Quake II directory"},
        {"outside the tree",
         posixPaths(),
         {"/q2/", "gladiator", "../../elsewhere"},
         true,
         false,
         "would not load the tourney mod"},
        {"an empty tourney directory",
         windowsPaths(),
         {"c:\\quake2\\", "gladiator", ""},
         true,
         false,
         "The tourney directory is empty"},
        {"the bot in baseq2", windowsPaths(), {"c:\\quake2\\", "", "tourney"}, true, true, ""},
        {"a Windows subfolder",
         windowsPaths(),
         {"c:\\quake2\\", "c:\\quake2\\a\\b", "tourney"},
         false,
         true,
         "The Gladiator directory \"a\\b\""},
        {"elsewhere on the disk",
         windowsPaths(),
         {"c:\\quake2\\", "d:\\glad", "tourney"},
         false,
         true,
         "is not inside the Quake II directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The facts all pass, so only the typed fields can refuse a mark.
        const auto marks = markDirectoryFields(allThere(), c.typed, c.style);
        EXPECT_TRUE(marks.quake2.ok && marks.command.ok);
        EXPECT_EQ(marks.gladiator.ok, c.gladiator) << marks.gladiator.reason;
        EXPECT_EQ(marks.tourney.ok, c.tourney) << marks.tourney.reason;
        // When both are expected ok, this picks the tourney mark, which is ok, so no reason is
        // checked.
        const FieldMark& refused = c.gladiator ? marks.tourney : marks.gladiator;
        if (!refused.ok) {
            EXPECT_NE(refused.reason.find(c.reason), std::string::npos) << refused.reason;
        }
    }
}

// With no Quake II folder there is nothing the empty command could find: its row says so, not
// what the rule would want of a folder that is there.
TEST(MarkDirectoryFields, NoQuake2FolderLeavesTheCommandNothingToFind) {
    auto facts = allThere();
    facts.quake2IsFolder = facts.hasPak0 = false;
    // The command is refused with its own text, but the expected reason below is an exact match
    // that holds none of it. It points at the missing Quake II folder instead.
    facts.command.reset();
    facts.commandRefusal = "Cannot start Quake II in /q2/: there is no program /q2/quake2, no "
                           "quake2.exe in it either, and the game command is empty.";
    const auto marks = markDirectoryFields(facts, posixPaths());
    EXPECT_FALSE(marks.command.ok);
    EXPECT_EQ(marks.command.reason,
              "Nothing to start: the Quake II directory above is not a folder. Give the folder "
              "Quake II is installed in first: the game runs there.");
}

// A field that begins with "~" is judged as the folder it names, and its mark says which.
TEST(MarkDirectoryFields, SayWhereAFieldInTheHomeFolderIs) {
    // The fourth argument is the home folder that "~" stands for. Each "~" field's reason begins
    // by naming the folder it expands to. After that, the Gladiator field is judged as "mods/gl"
    // inside the expanded Quake II folder.
    const auto marks = markDirectoryFields(allThere(), {"~/quake2", "~/quake2/mods/gl", "tourney"},
                                           posixPaths(), "/home/ann");
    EXPECT_TRUE(marks.quake2.ok) << marks.quake2.reason;
    EXPECT_EQ(marks.quake2.reason.rfind("~/quake2 is /home/ann/quake2. A Quake II directory", 0),
              0u)
        << marks.quake2.reason;
    EXPECT_FALSE(marks.gladiator.ok);
    EXPECT_EQ(marks.gladiator.reason.rfind("~/quake2/mods/gl is /home/ann/quake2/mods/gl. The "
                                           "Gladiator directory \"mods/gl\" is not one folder",
                                           0),
              0u)
        << marks.gladiator.reason;
    // A field with no "~" gets the bare reason, with no expansion prefix.
    EXPECT_EQ(marks.tourney.reason, "A folder.");
}

// An empty field names no folder, whatever the disk says of it.
TEST(MarkDirectoryFields, AnEmptyQuake2DirectoryField) {
    // The facts say the folder is there with pak0, yet an empty field is refused. Its reason is
    // exactly what checkQuake2Field gives for "", which returns no value for a field it accepts,
    // such as "/q2".
    const auto marks = markDirectoryFields(allThere(), {"", "gladiator", "tourney"}, posixPaths());
    EXPECT_FALSE(marks.quake2.ok);
    EXPECT_EQ(marks.quake2.reason, *checkQuake2Field(""));
    EXPECT_NE(marks.quake2.reason.find("The Quake II directory is empty"), std::string::npos);
    EXPECT_EQ(checkQuake2Field("/q2"), std::nullopt);
}

// Facts where baseq2 exists and is writable, with nothing else set, so a launch check has nothing
// to refuse.
LaunchFacts writableBaseq2() {
    LaunchFacts facts;
    facts.baseq2Exists = facts.baseq2Writable = true;
    return facts;
}

// The refusal names baseq2 joined to the given directory. "/usr/share/games/quake2/" with its
// trailing slash gives ".../quake2/baseq2" with no doubled slash. The Windows case joins with a
// backslash: "c:\quake2\baseq2".
TEST(CheckBeforeLaunch, RefusesAReadOnlyBaseq2NamingIt) {
    const std::string q2 = "/usr/share/games/quake2/";
    LaunchFacts facts = writableBaseq2();
    EXPECT_FALSE(checkBeforeLaunch(facts, q2, false, posixPaths()).refusal.has_value());
    facts.baseq2Writable = false;
    const auto check = checkBeforeLaunch(facts, q2, false, posixPaths());
    ASSERT_TRUE(check.refusal.has_value());
    EXPECT_NE(check.refusal->find("into /usr/share/games/quake2/baseq2:"), std::string::npos)
        << *check.refusal;

    facts.baseq2Exists = false;
    const auto missing = checkBeforeLaunch(facts, "c:\\quake2", false, windowsPaths());
    ASSERT_TRUE(missing.refusal.has_value());
    EXPECT_NE(missing.refusal->find("no folder c:\\quake2\\baseq2 "), std::string::npos)
        << *missing.refusal;
}

// A config that the game reads before Vexo's own is named in one warning for a native launch, and
// the launch is not refused. With the third argument true, which the test's name ties to Wine
// running the game, no warning is given.
TEST(CheckBeforeLaunch, NamesThePerUserConfigThatWinsUnlessWineRunsTheGame) {
    LaunchFacts facts = writableBaseq2();
    facts.earlierConfigs = {"/home/ann/.yq2/baseq2/vexo.cfg"};
    const auto native = checkBeforeLaunch(facts, "/home/ann/quake2", false, posixPaths());
    EXPECT_FALSE(native.refusal.has_value());
    ASSERT_EQ(native.warnings.size(), 1u);
    EXPECT_EQ(native.warnings[0].rfind("The game will read /home/ann/.yq2/baseq2/vexo.cfg, not the "
                                       "vexo.cfg Vexo writes into /home/ann/quake2/baseq2",
                                       0),
              0u)
        << native.warnings[0];

    EXPECT_TRUE(checkBeforeLaunch(facts, "/home/ann/quake2", true, posixPaths()).warnings.empty());
}

// Which game libraries keep the bots depends on the game that starts; a game not known yet takes
// any. No Gladiator directory means the bot is in baseq2, which is not judged.
TEST(GameLibraryWarning, NamesTheLibraryTheGameThatStartsWouldLoad) {
    // Each row holds the libraries found, the game build that starts, and whether a warning is
    // expected. A Windows build accepts gamex86.dll in any case but warns on a .so. A native build
    // accepts gamei386.so or game.so but warns on the .dll. An unknown build accepts any module
    // and warns only when none is found.
    const struct {
        std::vector<std::string> found;
        GameBuild game;
        bool warned;
    } cases[] = {
        {{"gamex86.dll"}, GameBuild::Windows, false}, {{"GAMEX86.DLL"}, GameBuild::Windows, false},
        {{"gamei386.so"}, GameBuild::Windows, true},  {{"gamex86.dll"}, GameBuild::Native, true},
        {{"gamei386.so"}, GameBuild::Native, false},  {{"game.so"}, GameBuild::Native, false},
        {{"gamei386.so"}, GameBuild::Unknown, false}, {{}, GameBuild::Unknown, true},
    };
    LaunchFacts facts;
    facts.gladiatorIsFolder = true;
    const Directories dirs{"/q2/", "gladiator", "tourney"};
    for (const auto& c : cases) {
        // The trace names the libraries and the build as its integer value.
        SCOPED_TRACE(::testing::PrintToString(c.found) + " " + std::to_string(int(c.game)));
        // The same facts are reused, and only the library list changes from case to case.
        facts.gladiatorLibraries = c.found;
        EXPECT_EQ(gameLibraryWarning(facts, dirs, c.game, posixPaths()).has_value(), c.warned);
    }
    // With no Gladiator folder and an empty Gladiator field, even a native build with no libraries
    // gives no warning.
    facts.gladiatorLibraries = {};
    facts.gladiatorIsFolder = false;
    EXPECT_EQ(gameLibraryWarning(facts, {"/q2/", "", "tourney"}, GameBuild::Native, posixPaths()),
              std::nullopt);
}

} // namespace
