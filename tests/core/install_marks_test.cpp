// SPDX-License-Identifier: GPL-3.0-or-later
#include "install_marks.h"

#include "folder_access.h"
#include "install_listing.h"
#include "install_ranking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vexo;

// The three helpers differ only in two flags: dir sets the second field, program the third, and
// file neither. The case below where "quake2 is not executable" shows that the third flag marks a
// file that can run.
ListedEntry dir(const char* name) {
    return {name, true, false};
}
ListedEntry file(const char* name) {
    return {name, false, false};
}
ListedEntry program(const char* name) {
    return {name, false, true};
}

// A stock install with its pak, the Gladiator bot and the tourney mod.
FolderListing windowsInstall() {
    // A listing holds the top-level entries and then a map from folder name to that folder's
    // entries; only the folders in the map have contents.
    return {
        {dir("baseq2"), dir("gladiator"), dir("tourney"), file("quake2.exe"), file("ref_gl.dll")},
        {{"baseq2", {file("pak0.pak"), file("config.cfg")}},
         {"gladiator", {file("gamex86.dll"), dir("bots")}},
         {"tourney", {file("gamex86.dll")}}}};
}

// A listing counts as an install only when a folder spelled baseq2 in any letter case holds a file
// spelled pak0.pak in any case. A file named baseq2, or a folder named pak0.pak, is not enough.
// When two spellings exist, the mark names the one that holds the pak.
TEST(ClassifyInstall, NeedsBaseq2Pak0InAnyCase) {
    const struct {
        const char* name;
        FolderListing listing;
        const char* baseq2; // nullptr: not a Quake II directory
    } cases[] = {
        {"stock", windowsInstall(), "baseq2"},
        {"upper case", {{dir("BASEQ2")}, {{"BASEQ2", {file("PAK0.PAK")}}}}, "BASEQ2"},
        {"the second spelling holds it",
         {{dir("baseq2"), dir("BaseQ2")}, {{"baseq2", {}}, {"BaseQ2", {file("pak0.pak")}}}},
         "BaseQ2"},
        {"only pak1", {{dir("baseq2")}, {{"baseq2", {file("pak1.pak")}}}}, nullptr},
        {"pak0.pak is a folder", {{dir("baseq2")}, {{"baseq2", {dir("pak0.pak")}}}}, nullptr},
        {"baseq2 is a file", {{file("baseq2")}, {{"baseq2", {file("pak0.pak")}}}}, nullptr},
        {"the remaster's folder alone", {{dir("rerelease")}, {}}, nullptr},
        {"empty", {}, nullptr},
    };
    for (const auto& c : cases) {
        const auto marks = classifyInstall(c.listing, true, posixPaths());
        if (c.baseq2 == nullptr) {
            EXPECT_FALSE(marks.has_value()) << c.name;
        } else {
            ASSERT_TRUE(marks.has_value()) << c.name;
            EXPECT_EQ(marks->baseq2, c.baseq2) << c.name;
        }
    }
}

// Expected marks are, in order: program kind, program name, baseq2, Gladiator folder, module and
// tourney folder. On POSIX quake2.exe runs under Wine or needs it, depending on the wine flag, and
// on Windows it is native. An executable quake2 wins over Quake2.EXE. A non-executable quake2, or
// an executable spelled Quake2, gives no program. The Gladiator folder is left empty when it holds
// no module, and the tourney folder is left empty when it is a file or absent.
TEST(ClassifyInstall, MarksTheProgramTheGladiatorModuleAndTheTourneyFolder) {
    const struct {
        const char* name;
        FolderListing listing;
        bool wine;
        PathStyle style;
        InstallMarks expected;
    } cases[] = {
        {"Windows game under wine",
         windowsInstall(),
         true,
         posixPaths(),
         {GameProgramKind::UnderWine, "quake2.exe", "baseq2", "gladiator", "gamex86.dll",
          "tourney"}},
        {"Windows game without wine",
         windowsInstall(),
         false,
         posixPaths(),
         {GameProgramKind::NeedsWine, "quake2.exe", "baseq2", "gladiator", "gamex86.dll",
          "tourney"}},
        {"on Windows",
         windowsInstall(),
         false,
         windowsPaths(),
         {GameProgramKind::Native, "quake2.exe", "baseq2", "gladiator", "gamex86.dll", "tourney"}},
        {"native program before quake2.exe, Linux module in any case",
         {{program("quake2"), file("Quake2.EXE"), dir("baseq2"), dir("Gladiator")},
          {{"baseq2", {file("pak0.pak")}}, {"Gladiator", {file("GameI386.so")}}}},
         true,
         posixPaths(),
         {GameProgramKind::Native, "quake2", "baseq2", "Gladiator", "GameI386.so", ""}},
        {"quake2 that is not executable, no module",
         {{file("quake2"), dir("baseq2"), dir("gladiator"), file("tourney")},
          {{"baseq2", {file("pak0.pak")}}, {"gladiator", {file("gladiator.cfg"), dir("game.so")}}}},
         true,
         posixPaths(),
         {GameProgramKind::None, "", "baseq2", "", "", ""}},
        {"a native program must be spelled quake2",
         {{program("Quake2"), dir("baseq2"), dir("gladiator")},
          {{"baseq2", {file("pak0.pak")}}, {"gladiator", {file("gamex86_64.so")}}}},
         true,
         posixPaths(),
         {GameProgramKind::None, "", "baseq2", "gladiator", "gamex86_64.so", ""}},
    };
    for (const auto& c : cases) {
        const auto marks = classifyInstall(c.listing, c.wine, c.style);
        ASSERT_TRUE(marks.has_value()) << c.name;
        EXPECT_EQ(*marks, c.expected) << c.name;
    }
}

// Module names match in any letter case but only as whole names: a suffix such as .bak, a prefix
// such as lib, or a bare stem is refused.
TEST(IsGameModule, KnowsTheModulesNames) {
    for (const char* yes :
         {"gamex86.dll", "GAMEX86.DLL", "gamei386.so", "game.so", "gamex86_64.so"})
        EXPECT_TRUE(isGameModule(yes)) << yes;
    for (const char* no : {"game.dll", "gamex86.dll.bak", "libgame.so", ".so", "game", "gamex86"})
        EXPECT_FALSE(isGameModule(no)) << no;
}

// Every install is a Steam find with baseq2 set. Its program is named quake2 when native and
// quake2.exe otherwise, and its tourney folder is left unset.
FoundInstall install(const char* path, GameProgramKind program, const char* gladiator,
                     bool writable) {
    InstallMarks m;
    m.program = program;
    m.programName = program == GameProgramKind::Native ? "quake2" : "quake2.exe";
    m.baseq2 = "baseq2";
    m.gladiatorDir = gladiator;
    m.baseq2Writable = writable;
    return {path, PlaceKind::Steam, m};
}

// As the expected order shows, installs that can start the game and have a Gladiator folder come
// first (e, f), writable before read-only (c). Then come the rest, again writable first (b, d) and
// read-only last (a). Ties keep the order in which they were found.
TEST(RankInstalls, MatchReadyThenWritableThenFoundOrder) {
    std::vector<FoundInstall> found{
        install("/a packaged", GameProgramKind::Native, "", false),
        install("/b no wine", GameProgramKind::NeedsWine, "gladiator", true),
        install("/c wine, read-only", GameProgramKind::UnderWine, "gladiator", false),
        install("/d writable, no module", GameProgramKind::Native, "", true),
        install("/e wine", GameProgramKind::UnderWine, "Gladiator", true),
        install("/f native", GameProgramKind::Native, "gladiator", true),
    };
    rankInstalls(found);
    std::vector<std::string> order;
    for (const auto& f : found)
        order.push_back(f.path);
    EXPECT_EQ(order,
              (std::vector<std::string>{"/e wine", "/f native", "/c wine, read-only", "/b no wine",
                                        "/d writable, no module", "/a packaged"}));
}

// Each install is one line of tab-separated columns: path, program, Gladiator folder, tourney
// folder and writability, with "-" for what is absent. The path escapes a tab, a backslash, a
// newline and the byte 0x01, as \t, \\, \n and \x01, so no path can break a line or a column.
// Under the Windows style, "C:\Quake2" keeps its single backslash.
TEST(FormatInstalls, OneLineEachWithDashesForWhatIsMissing) {
    auto wine = install("/home/ann/.local/share/Steam/steamapps/common/Quake 2",
                        GameProgramKind::UnderWine, "gladiator", true);
    wine.marks.tourneyDir = "Tourney";
    std::vector<FoundInstall> found{
        wine,
        install("/usr/share/games/quake2", GameProgramKind::None, "", false),
        install("/home/ann/odd\tname\\with\nbreaks\x01", GameProgramKind::NeedsWine, "", true),
    };
    EXPECT_EQ(formatInstalls(found, posixPaths()),
              "/home/ann/.local/share/Steam/steamapps/common/Quake 2\twine quake2.exe\tgladiator\t"
              "Tourney\twritable\n"
              "/usr/share/games/quake2\t-\t-\t-\t-\n"
              "/home/ann/odd\\tname\\\\with\\nbreaks\\x01\tquake2.exe (no wine)\t-\t-\twritable\n");
    EXPECT_EQ(formatInstalls({install("C:\\Quake2", GameProgramKind::Native, "gladiator", true)},
                             windowsPaths()),
              "C:\\Quake2\tquake2\tgladiator\t-\twritable\n");
}

// Only the bits of one class count: owner when the user owns the folder, else group when any of
// the user's groups matches, else others. So 0507 refuses its owner. Root gets no exception: root
// is refused a folder it does not own, and a 0555 folder it does. Writing also needs the search
// bit, so 0622 is refused.
TEST(ModeAllowsWriting, ReadsTheBitsThatApplyToTheUser) {
    const struct {
        const char* name;
        FileOwnership folder;
        unsigned user;
        std::vector<unsigned> groups;
        bool writable;
    } cases[] = {
        {"root's packaged folder, as root", {0755, 0, 0}, 0, {0}, true},
        {"read-only for everyone, as root", {0555, 0, 0}, 0, {0}, false},
        {"someone else's folder, as root", {0755, 1000, 1000}, 0, {0}, false},
        {"group-writable, as a member", {0775, 0, 50}, 1000, {1000, 50}, true},
        {"group-writable, not a member", {0775, 0, 50}, 1000, {1000}, false},
        {"owner may not, others may", {0507, 1000, 1000}, 1000, {1000}, false},
        {"others may write and enter", {0777, 0, 0}, 1000, {1000}, true},
        {"write without entering", {0622, 1000, 1000}, 1000, {1000}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modeAllowsWriting(c.folder, c.user, c.groups), c.writable) << c.name;
}

} // namespace
