// SPDX-License-Identifier: GPL-3.0-or-later
#include "search_path.h"

#include "map_list.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vexo;

// The places of a match with the Gladiator directory, in the game's order.
SearchPath matchPath(bool windows, std::vector<SearchPlace> places) {
    SearchPath path(windows);
    for (auto& p : places)
        path.add(std::move(p));
    return path;
}

// The bool is true for a pak and false for loose files in a directory; the files are names
// relative to the place.
SearchPlace pakPlace(std::string source, std::vector<std::string> files) {
    return {std::move(source), true, std::move(files)};
}
SearchPlace loosePlace(std::string source, std::vector<std::string> files) {
    return {std::move(source), false, std::move(files)};
}

// name -> where found, in the order loadableMaps gives them.
std::vector<std::pair<std::string, std::string>> listed(const SearchPath& path) {
    // Every test using this helper also expects loadableMaps to raise no notes, so a name that
    // draws one fails here.
    std::vector<FileNote> notes;
    std::vector<std::pair<std::string, std::string>> out;
    // whereFound gives the pak's path for a hit in a pak and the directory joined with the file
    // name for a loose hit.
    for (const auto& m : loadableMaps(path, notes))
        out.emplace_back(m.name, whereFound(path, m.at));
    EXPECT_EQ(notes, std::vector<FileNote>{});
    return out;
}

using Listing = std::vector<std::pair<std::string, std::string>>;

TEST(LoadableMaps, FirstPlaceInTheGamesOrderWinsEachNameOnce) {
    // Each map is listed once, from the first place that has it, by place and then by order inside
    // it: q2dm2 from gladiator's pak hides every later copy, q2dm4 is taken loose from gladiator
    // ahead of baseq2/pak1.pak, and q2dm3 comes from baseq2/pak0.pak ahead of the loose baseq2
    // copy.
    const auto path = matchPath(
        false,
        {pakPlace("gladiator/pak0.pak", {"maps/gbot1.bsp", "maps/q2dm2.bsp"}),
         loosePlace("gladiator", {"maps/q2dm2.bsp", "maps/dm/arena.bsp", "maps/q2dm4.bsp"}),
         pakPlace("baseq2/pak1.pak", {"maps/q2dm1.bsp", "maps/q2dm4.bsp"}),
         pakPlace("baseq2/pak0.pak", {"pics/colormap.pcx", "maps/q2dm1.bsp", "maps/q2dm2.bsp",
                                      "maps/q2dm3.bsp", "maps/q2dm4.bsp", "maps/dm/arena.bsp"}),
         loosePlace("baseq2", {"maps/q2dm3.bsp", "maps/custom.bsp"})});
    EXPECT_EQ(listed(path), (Listing{{"gbot1", "gladiator/pak0.pak"},
                                     {"q2dm2", "gladiator/pak0.pak"},
                                     {"dm/arena", "gladiator/maps/dm/arena.bsp"},
                                     {"q2dm4", "gladiator/maps/q2dm4.bsp"},
                                     {"q2dm1", "baseq2/pak1.pak"},
                                     {"q2dm3", "baseq2/pak0.pak"},
                                     {"custom", "baseq2/maps/custom.bsp"}}));
}

TEST(LoadableMaps, OnlyBspFilesUnderMapsAreMaps) {
    // A map needs the maps/ prefix, a non-empty name and a .bsp ending: the .aas file, the .bsp
    // outside maps/, "maps/.bsp" and ".bsp.txt" are dropped, while a maps/ folder deeper down is
    // part of the name.
    const auto path = matchPath(
        false, {pakPlace("baseq2/pak0.pak",
                         {"maps/q2dm1.bsp", "maps/q2dm1.aas", "q2dm2.bsp", "textures/maps/x.bsp",
                          "maps/.bsp", "maps/q2dm3.bsp.txt", "maps/sub/maps/deep.bsp"})});
    EXPECT_EQ(listed(path),
              (Listing{{"q2dm1", "baseq2/pak0.pak"}, {"sub/maps/deep", "baseq2/pak0.pak"}}));
}

TEST(LoadableMaps, PaksIgnoreLetterCaseLooseFilesOnlyOnWindows) {
    const std::vector<SearchPlace> places{
        pakPlace("gladiator/pak0.pak", {"MAPS/Q2DM1.BSP"}),
        loosePlace("gladiator", {"maps/Arena.bsp", "maps/Q2DM3.bsp"}),
        pakPlace("baseq2/pak0.pak", {"maps/q2dm1.bsp", "maps/arena.bsp", "maps/q2dm3.bsp"})};
    // The pak's Q2DM1 hides q2dm1 on every system; Arena hides arena only where the file
    // system ignores case.
    EXPECT_EQ(listed(matchPath(false, places)), (Listing{{"Q2DM1", "gladiator/pak0.pak"},
                                                         {"Arena", "gladiator/maps/Arena.bsp"},
                                                         {"Q2DM3", "gladiator/maps/Q2DM3.bsp"},
                                                         {"arena", "baseq2/pak0.pak"},
                                                         {"q2dm3", "baseq2/pak0.pak"}}));
    // On Windows the loose Arena and Q2DM3 hide baseq2's arena and q2dm3, leaving three maps
    // instead of five.
    EXPECT_EQ(listed(matchPath(true, places)), (Listing{{"Q2DM1", "gladiator/pak0.pak"},
                                                        {"Arena", "gladiator/maps/Arena.bsp"},
                                                        {"Q2DM3", "gladiator/maps/Q2DM3.bsp"}}));
    // A loose ".BSP" is a map where the file system ignores case only.
    const std::vector<SearchPlace> upper{loosePlace("baseq2", {"maps/LOUD.BSP"})};
    EXPECT_EQ(listed(matchPath(false, upper)), Listing{});
    EXPECT_EQ(listed(matchPath(true, upper)), (Listing{{"LOUD", "baseq2/maps/LOUD.BSP"}}));
}

TEST(LoadableMaps, InsideOnePakTheFirstEntryWins) {
    // Two entries differing only in letter case name one map inside a pak, and the map found is
    // the first entry, not the later one.
    const auto path =
        matchPath(false, {pakPlace("baseq2/pak0.pak", {"maps/q2dm1.bsp", "maps/Q2DM1.bsp"})});
    std::vector<FileNote> notes;
    const auto maps = loadableMaps(path, notes);
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0].at, (SearchPath::Hit{0, 0}));
}

TEST(LoadableMaps, NamesTheGameOrTheConsoleCannotTakeAreNotes) {
    const std::string longName(59, 'x'); // "maps/" + 59 + ".bsp" is 68 characters
    const auto path = matchPath(
        false, {loosePlace("baseq2", {"maps/" + longName + ".bsp", "maps/my map.bsp",
                                      "maps/" + std::string(27, 'y') + ".bsp",
                                      "maps/" + std::string(28, 'z') + ".bsp", "maps/a+b.bsp",
                                      "maps/intro.cin.bsp"}),
                pakPlace("baseq2/pak0.pak", {"maps/semi;colon.bsp", "maps/caf\xe9.bsp"})});
    std::vector<FileNote> notes;
    const auto maps = loadableMaps(path, notes);
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0].name, std::string(27, 'y')); // the player's client copies no longer one
    const std::string console = "the map name holds blanks, quotes, semicolons or characters "
                                "outside printable ASCII, which the console cannot take";
    // Notes come in place order then file order; a loose file is named by its path, a pak entry by
    // the pak followed by the entry in brackets, and each refused name draws exactly one note.
    ASSERT_EQ(notes, (std::vector<FileNote>{
                         {"baseq2/maps/" + longName + ".bsp",
                          "the game cannot load it: its path is longer than 63 characters"},
                         {"baseq2/maps/my map.bsp", console},
                         {"baseq2/maps/" + std::string(28, 'z') + ".bsp",
                          "The map name may be at most 27 characters long."},
                         {"baseq2/maps/a+b.bsp", "The map name \"a+b\" holds a \"+\": the game "
                                                 "would cut the name there."},
                         {"baseq2/maps/intro.cin.bsp",
                          "The map name \"intro.cin\" ends in \".cin\": the game would play it "
                          "as a cinematic instead of loading a map."},
                         {"baseq2/pak0.pak (maps/semi;colon.bsp)", console},
                         {"baseq2/pak0.pak (maps/caf\xe9.bsp)", console}}));
    // A note shows the name escaped, as every message shows a value.
    EXPECT_EQ(formatNote(notes.back()), "baseq2/pak0.pak (maps/caf\\xE9.bsp): " + console);
}

// One lookup case: the places in search order, the map name and the expected whereFound text.
struct NavigationCase {
    const char* what;
    bool windows;
    std::vector<SearchPlace> places;
    const char* map;
    const char* found; // where, or empty when the bot finds none
};

void PrintTo(const NavigationCase& c, std::ostream* os) {
    *os << c.what;
}

class Navigation : public ::testing::TestWithParam<NavigationCase> {};

TEST_P(Navigation, IsNameDotAasThenMapsNameDotAasThroughTheSearchPath) {
    const auto& c = GetParam();
    const auto path = matchPath(c.windows, c.places);
    // findNavigation gives a hit or nothing, and an empty found stands for nothing found.
    const auto hit = findNavigation(path, c.map);
    EXPECT_EQ(hit ? whereFound(path, *hit) : "", c.found);
}

// NAME.aas at the top of any place is preferred to maps/NAME.aas even when the maps/ copy lies in
// an earlier place, as the second case shows; pak entries match in any letter case, loose files
// only on Windows.
INSTANTIATE_TEST_SUITE_P(
    Maps, Navigation,
    ::testing::Values(NavigationCase{"gladiator/maps as the bot's tools put it",
                                     false,
                                     {pakPlace("baseq2/pak0.pak", {"maps/q2dm1.bsp"}),
                                      loosePlace("gladiator", {"maps/q2dm1.aas"})},
                                     "q2dm1",
                                     "gladiator/maps/q2dm1.aas"},
                      NavigationCase{"NAME.aas before maps/NAME.aas",
                                     false,
                                     {loosePlace("gladiator", {"maps/q2dm1.aas"}),
                                      loosePlace("baseq2", {"q2dm1.aas"})},
                                     "q2dm1",
                                     "baseq2/q2dm1.aas"},
                      NavigationCase{"inside a pak",
                                     false,
                                     {loosePlace("gladiator", {}),
                                      pakPlace("baseq2/pak2.pak", {"MAPS/Q2DM8.AAS"})},
                                     "q2dm8",
                                     "baseq2/pak2.pak"},
                      NavigationCase{"nested map name",
                                     false,
                                     {loosePlace("gladiator", {"maps/dm/arena.aas"})},
                                     "dm/arena",
                                     "gladiator/maps/dm/arena.aas"},
                      NavigationCase{"another map's file does not count",
                                     false,
                                     {loosePlace("gladiator", {"maps/q2dm1.aas", "q2dm10.aas"})},
                                     "q2dm2",
                                     ""},
                      NavigationCase{"loose letter case counts outside Windows",
                                     false,
                                     {loosePlace("gladiator", {"maps/Q2DM1.aas"})},
                                     "q2dm1",
                                     ""},
                      NavigationCase{"and not on Windows",
                                     true,
                                     {loosePlace("gladiator", {"maps/Q2DM1.aas"})},
                                     "q2dm1",
                                     "gladiator/maps/Q2DM1.aas"}),
    vexo::testing::caseName<NavigationCase>);

// The game directory comes first and baseq2 last, listed once, so an empty game directory or
// baseq2 itself gives baseq2 alone; on Windows BaseQ2 is the same directory and collapses into
// "baseq2", elsewhere it is searched separately before baseq2.
TEST(SearchedGameDirectories, GameDirectoryBeforeBaseq2Once) {
    EXPECT_EQ(searchedGameDirectories("gladiator", false),
              (std::vector<std::string>{"gladiator", "baseq2"}));
    EXPECT_EQ(searchedGameDirectories("", false), std::vector<std::string>{"baseq2"});
    EXPECT_EQ(searchedGameDirectories("baseq2", false), std::vector<std::string>{"baseq2"});
    EXPECT_EQ(searchedGameDirectories("BaseQ2", true), std::vector<std::string>{"baseq2"});
    EXPECT_EQ(searchedGameDirectories("BaseQ2", false),
              (std::vector<std::string>{"BaseQ2", "baseq2"}));
}

} // namespace
