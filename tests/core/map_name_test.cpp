// SPDX-License-Identifier: GPL-3.0-or-later
#include "map_name.h"

#include "result_printers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vexo;

TEST(MapName, NamesTheGameLoadsAsTheMap) {
    for (const std::string& name :
         {std::string("q2dm1"), std::string("dm/arena"), std::string("x-1.v2"),
          std::string("x.CIN"), std::string("base1.bsp"), std::string(27, 'm')})
        EXPECT_EQ(checkMapName(name), std::nullopt) << name;
}

// The player's client copies "NAME.bsp" into 32 bytes with its end; an empty name loads nothing; a
// "+" cuts the name, a leading "*" is dropped, and these endings start a cinematic, a demo or a
// picture.
TEST(MapName, RefusesNamesTheGameWouldNotLoadAsTheMap) {
    struct Case {
        std::string name;
        std::string message;
    };
    const Case cases[] = {
        {std::string(28, 'm'), "The map name may be at most 27 characters long."},
        {std::string(55, 'm'), "The map name may be at most 27 characters long."},
        {"", "The map name is empty: the game would load no map. Give the name of a map, such as "
             "q2dm1."},
        {"q2dm1+q2dm2", "The map name \"q2dm1+q2dm2\" holds a \"+\": the game would cut the name "
                        "there."},
        {"*q2dm1", "The map name \"*q2dm1\" begins with \"*\", which the game drops."},
        {"ntro.cin", "The map name \"ntro.cin\" ends in \".cin\": the game would play it as a "
                     "cinematic instead of loading a map."},
        {"demo1.dm2", "The map name \"demo1.dm2\" ends in \".dm2\": the game would play it as a "
                      "demo instead of loading a map."},
        {"title.pcx", "The map name \"title.pcx\" ends in \".pcx\": the game would show it as a "
                      "picture instead of loading a map."},
        {"The Edge", "The map name may hold only letters, digits and printable symbols: no "
                     "blanks, double quotes (\"), semicolons (;), dollar signs ($) or other "
                     "characters."},
        {"q2dm1;quit", "The map name may hold only letters, digits and printable symbols: no "
                       "blanks, double quotes (\"), semicolons (;), dollar signs ($) or other "
                       "characters."},
        {"//x", "The map name may not begin with \"//\": the game would take the rest of the "
                "line for a comment."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(checkMapName(c.name), std::optional<std::string>(c.message));
    }
}

// The name as typed to the map it means: its file ending, in any letter case, comes off once.
TEST(MapName, ANameTypedWithItsFileEndingMeansTheMap) {
    const struct {
        const char* typed;
        const char* map;
    } cases[] = {
        {"q2dm1.bsp", "q2dm1"}, {"Q2DM1.BSP", "Q2DM1"},   {"dm/arena.Bsp", "dm/arena"},
        {"a.bsp.bsp", "a.bsp"}, {"q2dm1", "q2dm1"},       {".bsp", ""},
        {"bsp", "bsp"},         {"q2dm1.bs", "q2dm1.bs"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(typedMapName(c.typed), c.map) << c.typed;
}

// The chooser names a file "a.bsp.bsp" as the map "a.bsp": only a typed name loses its ending.
TEST(MapName, TheChoosersNameIsTheMapAsItIs) {
    EXPECT_EQ(mapOfField("a.bsp", "a.bsp"), "a.bsp");
    EXPECT_EQ(mapOfField("a.bsp", "b"), "a");
    EXPECT_EQ(mapOfField("q2dm1.BSP", ""), "q2dm1");
    EXPECT_EQ(mapOfField("", ""), "");
}

} // namespace
