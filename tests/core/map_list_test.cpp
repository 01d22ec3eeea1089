// SPDX-License-Identifier: GPL-3.0-or-later
#include "map_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vexo;

// One map from a pak with its AAS file, and one loose map in a subfolder with no AAS file whose
// title holds quotes and a backslash, to test escaping.
const std::vector<FoundMap> kMaps{
    {"q2dm1", "The Edge", true, "baseq2/pak0.pak"},
    {"dm/odd", "Say \"hi\" \\ back", false, "gladiator/maps/dm/odd.bsp"},
};

// Plain text does no escaping; the AAS column reads "aas" or "-". An empty list gives an empty
// string, with no trailing newline.
TEST(MapList, TextIsOneMapALineSeparatedByTabs) {
    EXPECT_EQ(formatMapsAsText(kMaps),
              "q2dm1\tThe Edge\taas\tbaseq2/pak0.pak\n"
              "dm/odd\tSay \"hi\" \\ back\t-\tgladiator/maps/dm/odd.bsp\n");
    EXPECT_EQ(formatMapsAsText({}), "");
}

TEST(MapList, JsonIsAnArrayOfEscapedObjects) {
    EXPECT_EQ(formatMapsAsJson(kMaps),
              "[\n"
              "  {\"name\": \"q2dm1\", \"title\": \"The Edge\", \"aas\": true, "
              "\"source\": \"baseq2/pak0.pak\"},\n"
              "  {\"name\": \"dm/odd\", \"title\": \"Say \\\"hi\\\" \\\\ back\", \"aas\": false, "
              "\"source\": \"gladiator/maps/dm/odd.bsp\"}\n"
              "]\n");
    EXPECT_EQ(formatMapsAsJson({}), "[]\n");
    // Whatever bytes a name holds, the output stays ASCII JSON.
    EXPECT_EQ(formatMapsAsJson({{"a\tb\x01", "caf\xe9\x7f", false, "x"}}),
              "[\n  {\"name\": \"a\\u0009b\\u0001\", \"title\": \"caf\\u00e9\\u007f\", "
              "\"aas\": false, \"source\": \"x\"}\n]\n");
}

// The comparison ignores letter case but is not numeric, so "q2dm10" comes before "q2dm2". "Base1"
// and "base1", equal but for case, keep the order they came in.
TEST(MapList, SortsByNameWithoutRegardToCase) {
    std::vector<FoundMap> maps{{"q2dm2", "", false, ""},
                               {"Base1", "", false, ""},
                               {"base1", "", false, ""},
                               {"dm/a", "", false, ""},
                               {"q2dm10", "", false, ""}};
    sortMaps(maps);
    std::vector<std::string> names;
    for (const auto& m : maps)
        names.push_back(m.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Base1", "base1", "dm/a", "q2dm10", "q2dm2"}));
}

TEST(MapList, NoteNamesTheFileThenTheReason) {
    EXPECT_EQ(formatNote({"baseq2/pak3.pak", "not a pak (no \"PACK\" at its start)"}),
              "baseq2/pak3.pak: not a pak (no \"PACK\" at its start)");
}

} // namespace
