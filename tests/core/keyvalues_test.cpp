// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyvalues.h"

#include "format_keyvalues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vexo;
using Paths = std::vector<std::string>;

// A parse failure is reported with its message and yields no paths, so a case that should parse
// but does not fails twice over, once here and once at its own comparison.
Paths libraries(std::string_view text) {
    const auto parsed = parseKeyValues(text);
    EXPECT_TRUE(parsed.ok()) << parsed.message();
    return parsed ? steamLibraryPaths(*parsed) : Paths{};
}

// Steam's file in its block form: one numbered block a library, with its apps.
const char* const kLibraryFolders = R"("libraryfolders"
{
	"0"
	{
		"path"		"/home/ann/.local/share/Steam"
		"label"		""
		"contentid"		"4851252957512399520"
		"totalsize"		"0"
		"apps"
		{
			"2320"		"1234567"
		}
	}
	"1"
	{
		"path"		"/mnt/games/Steam Library"
		"label"		"games"
		"apps"
		{
		}
	}
}
)";

// In the block form, each numbered block's path is read in file order. The label, sizes and apps
// inside the block are passed over.
TEST(SteamLibraryPaths, ReadsEachNumberedBlocksPath) {
    EXPECT_EQ(libraries(kLibraryFolders),
              (Paths{"/home/ann/.local/share/Steam", "/mnt/games/Steam Library"}));
}

// In the flat form, each numbered key's value is a path, and non-numeric keys such as the stats
// entries are skipped. Escaped backslashes and quotes come back as single characters. The top key
// is matched in any letter case, as "LibraryFolders" here shows.
TEST(SteamLibraryPaths, ReadsTheOlderFlatFormAndItsWindowsPaths) {
    const char* text = "\"LibraryFolders\"\n{\n"
                       "\t\"TimeNextStatsReport\"\t\t\"1690000000\"\n"
                       "\t\"ContentStatsID\"\t\t\"-123\"\n"
                       "\t\"1\"\t\t\"D:\\\\Games\\\\SteamLibrary\"\n"
                       "\t\"2\"\t\t\"/media/ann/\\\"quoted\\\"\"\n}\n";
    EXPECT_EQ(libraries(text), (Paths{"D:\\Games\\SteamLibrary", "/media/ann/\"quoted\""}));
}

// Each text here parses, yet none gives a path: the top block must be libraryfolders and the keys
// must be numbers. A path counts only directly in a numbered block, and empty or block-valued
// paths are dropped.
TEST(SteamLibraryPaths, IgnoresWhatIsNotALibrary) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"another top block", "\"config\" { \"0\" { \"path\" \"/x\" } }"},
        {"a key that is not a number", "\"libraryfolders\" { \"x1\" { \"path\" \"/x\" } }"},
        {"a path inside a deeper block",
         "\"libraryfolders\" { \"0\" { \"apps\" { \"path\" \"/x\" } } }"},
        {"an empty path", "\"libraryfolders\" { \"0\" { \"path\" \"\" } \"1\" \"\" }"},
        {"a path that is a block", "\"libraryfolders\" { \"0\" { \"path\" { } } }"},
        {"nothing", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(libraries(c.text), Paths{}) << c.name;
}

// A // comment runs to the end of its line even across quotes and braces. Unquoted words work as
// keys and values. A [$...] condition after an entry is dropped. \t and \n become a tab and a
// newline, while the unknown \q stays a backslash and q.
TEST(ParseKeyValues, ReadsCommentsBareWordsAndConditions) {
    const auto parsed = parseKeyValues("// a comment \"x\" {\n"
                                       "libraryfolders // another\n"
                                       "{\n"
                                       "  0 { path /srv/steam [$LINUX] }\n"
                                       "  \"1\" \"tab\\there\\nand\\q\" [$WIN32]\n"
                                       "}");
    ASSERT_TRUE(parsed.ok()) << parsed.message();
    const std::vector<KeyValue> expected{{"libraryfolders",
                                          "",
                                          true,
                                          {{"0", "", true, {{"path", "/srv/steam", false, {}}}},
                                           {"1", "tab\there\nand\\q", false, {}}}}};
    EXPECT_EQ(*parsed, expected);
}

TEST(ParseKeyValues, RefusesBrokenTextWithItsLine) {
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"unterminated quote", "\"a\"\n{\n\"b\" \"c", "line 3: a quoted text is not closed"},
        {"unclosed block", "\"a\" {\n\"b\" \"c\"\n", "line 3: a block is not closed"},
        {"stray closing brace", "\"a\" \"b\"\n}", "line 2: \"}\" closes no block"},
        {"brace for a key", "{ }", "line 1: \"{\" where a key was expected"},
        {"key without a value", "\"a\" {\n \"b\" }", "line 2: the key \"b\" has no value"},
        {"key at the end", "\"a\"", "line 1: the key \"a\" has no value"},
        {"open condition", "\"a\" \"b\" [$X\n", "line 1: a condition \"[\" is not closed"},
        {"too deep", std::string(200, '{'), "line 1: \"{\" where a key was expected"},
    };
    for (const auto& c : cases) {
        const auto parsed = parseKeyValues(c.text);
        ASSERT_FALSE(parsed.ok()) << c.name;
        EXPECT_EQ(parsed.message().rfind(c.message, 0), 0u) << c.name << ": " << parsed.message();
    }
}

// 100000 nested blocks are refused with a depth message, the test's name says without the parser
// going deeper. The second loop builds kKeyValuesMaxDepth - 1 nested blocks, which must still
// parse.
TEST(ParseKeyValues, RefusesNestingDeeperThanTheBoundWithoutRecursingFurther) {
    std::string nested;
    for (int i = 0; i < 100000; ++i)
        nested += "\"k\" { ";
    const auto deep = parseKeyValues(nested);
    ASSERT_FALSE(deep.ok());
    EXPECT_NE(deep.message().find("nested deeper than 16"), std::string::npos) << deep.message();

    std::string bound;
    for (int i = 1; i < kKeyValuesMaxDepth; ++i)
        bound = "\"k\" { " + bound + " }";
    EXPECT_TRUE(parseKeyValues(bound).ok());
}

// Entries meant to trip a writer survive a write and a parse: quotes and backslashes in a key or
// value, an empty key, an empty block, a key that looks like a comment and a value made of braces.
TEST(FormatKeyValues, WritesWhatParsesBackTheSame) {
    const std::vector<KeyValue> entries{
        {"a \"quoted\" key", "back\\slash and \"quote\"", false, {}},
        {"block",
         "",
         true,
         {{"", "", false, {}}, {"inner", "", true, {}}, {"//x", "{}", false, {}}}},
    };
    const auto parsed = parseKeyValues(formatKeyValues(entries));
    ASSERT_TRUE(parsed.ok()) << parsed.message();
    EXPECT_EQ(*parsed, entries);
}

} // namespace
