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
          std::string("x.CIN"), std::string("base1.bsp"), std::string(54, 'm'), std::string()})
        EXPECT_EQ(checkMapName(name), std::nullopt) << name;
}

// "maps/NAME.bsp" is built in 64 bytes with its end; a "+" cuts the name, a leading "*" is
// dropped, and these endings start a cinematic, a demo or a picture.
TEST(MapName, RefusesNamesTheGameWouldNotLoadAsTheMap) {
    struct Case {
        std::string name;
        std::string message;
    };
    const Case cases[] = {
        {std::string(55, 'm'), "The map name may be at most 54 characters long."},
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

} // namespace
