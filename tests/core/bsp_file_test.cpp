// SPDX-License-Identifier: GPL-3.0-or-later
#include "bsp_file.h"
#include "map_fixtures.h"
#include "result_printers.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vexo;
using namespace vexo::testing;

// One row of the title test: `what` labels the case, entityText is the entity lump that `bsp`
// wraps into a whole map, and title is what readBspTitle must return.
struct TitleCase {
    const char* what;
    std::string entityText;
    std::string title;
};

// gtest prints a parameter through this. Printing only `what` keeps failure output short and
// leaves out long or binary entity text, such as the 9000-byte wad value or the high-bit bytes.
void PrintTo(const TitleCase& c, std::ostream* os) {
    *os << c.what;
}

class BspTitle : public ::testing::TestWithParam<TitleCase> {};

// An empty title still counts as a success here: maps with no message, or a message of only blanks
// and controls, read as "".
TEST_P(BspTitle, IsWorldspawnsMessageAsTheGameShowsIt) {
    const auto title = readBspTitle(MemorySource(bsp(GetParam().entityText)));
    // The assertion stops the case before the result is dereferenced, showing the reader's message
    // instead.
    ASSERT_TRUE(title.ok()) << title.message();
    EXPECT_EQ(*title, GetParam().title);
}

// caseName<TitleCase> is gtest's name generator for these instances. In the backslash row, the
// entity text a\b\\c becomes a\\c: "\b" keeps only its backslash, "\\" gives one backslash, and c
// follows. The 9000-byte wad value pushes the message past the first read, so the reader must read
// on. The 300-character title is cut to its first kMaxTitleLength characters.
INSTANTIATE_TEST_SUITE_P(
    Maps, BspTitle,
    ::testing::Values(
        TitleCase{"stock title", entities("The Edge"), "The Edge"},
        TitleCase{"high-bit characters folded",
                  entities("\xD4\xE8\xE5 \xC5\xE4\xE7\xE5 \xA8\xE2\xF9 \xE9\xE4\xA9"),
                  "The Edge (by id)"},
        TitleCase{"control characters dropped, blanks trimmed",
                  entities("  \x01Lava\x7f\x1b Tomb\t "), "Lava Tomb"},
        TitleCase{"the game's line break escape is a blank", entities("Tokay's Towers\\nby id"),
                  "Tokay's Towers by id"},
        TitleCase{"another backslash keeps only itself", entities("a\\b\\\\c"), "a\\\\c"},
        TitleCase{"no message", entities(""), ""},
        TitleCase{"message of blanks and controls", entities(" \x81\x89 "), ""},
        TitleCase{"key without regard to case, the last one kept",
                  "{ \"Message\" \"first\" \"MESSAGE\" \"WareHouse\" }", "WareHouse"},
        TitleCase{"unquoted words and comments",
                  "// compiled\n{\n// the world\nclassname worldspawn\nmessage Pits\n}", "Pits"},
        TitleCase{"only the first entity counts",
                  "{ \"classname\" \"worldspawn\" }\n{ \"message\" \"not the title\" }", ""},
        TitleCase{"the text ends at a NUL byte",
                  std::string("{ \"message\" \"Hallways\" }") + '\0' + "{ \"message", "Hallways"},
        TitleCase{"a long worldspawn takes more than the first read",
                  "{ \"wad\" \"" + std::string(9000, 'w') + "\" \"message\" \"Slimy Place\" }",
                  "Slimy Place"},
        TitleCase{"a long title is cut", entities(std::string(300, 'x')),
                  std::string(kMaxTitleLength, 'x')}),
    caseName<TitleCase>);

// WatchedSource counts the bytes asked for. The lump here is about 600 KB of blanks after a short
// first entity, so passing requires the reader to stop after the header plus kFirstEntityRead
// bytes rather than load the whole lump.
TEST(BspTitle, ReadsTheHeaderAndOnlyAsMuchOfTheEntitiesAsItNeeds) {
    // A large entity lump whose first entity is short.
    const std::string text = entities("The Edge") + std::string(600'000, ' ') + "{ }";
    const WatchedSource source(bsp(text));
    ASSERT_TRUE(readBspTitle(source).ok());
    EXPECT_LE(source.bytesRead(), kBspHeaderSize + kFirstEntityRead);

    // A first entity that never ends is read up to the cap and no further.
    const WatchedSource endless(bsp("{ \"wad\" \"a\" " + std::string(3 << 20, ' ')));
    // The brace opened here never closes within the 3 MiB of blanks that follow (3 << 20). The
    // read must fail, yet take no more than the header plus kMaxEntityRead bytes.
    EXPECT_FALSE(readBspTitle(endless).ok());
    EXPECT_LE(endless.bytesRead(), kBspHeaderSize + kMaxEntityRead);
    // Each recorded read must end at or before the file's size, even when the reader keeps reading
    // to find the end of the entity.
    for (const auto& r : endless.reads)
        EXPECT_LE(r.offset + r.length, endless.size());
}

// A malformed file and the exact message readBspTitle must refuse it with.
struct Hostile {
    const char* what;
    std::string bytes;
    std::string reason;
};

void PrintTo(const Hostile& h, std::ostream* os) {
    *os << h.what;
}

// Returns a copy of the map with the 32-bit field at byte `at` overwritten by `value`, so each
// hostile case breaks one header field of an otherwise good map.
std::string withField(std::string bytes, std::size_t at, std::int64_t value) {
    put32(bytes, at, value);
    return bytes;
}

std::vector<Hostile> hostileMaps() {
    const std::string good = bspTitled("The Edge");
    // A length equal to the whole file's size cannot fit once the lump starts after the header, so
    // it must be reported as outside the file.
    const auto size = static_cast<std::int64_t>(good.size());
    const std::size_t entityOffset = lumpField(0);
    // lumpField(0) is where lump 0's offset field sits; its length field is the next 4 bytes.
    const std::size_t entityLength = lumpField(0) + 4;
    // 0x7fffffff is the largest positive 32-bit length. It must be refused as outside the file,
    // and the read bounds in the test check that the reader requests nothing past the end.
    return {
        {"empty file", "", "too short for a map header (0 bytes)"},
        {"truncated header", good.substr(0, 159), "too short for a map header (159 bytes)"},
        {"wrong magic", "IBSQ" + good.substr(4), "not a Quake II map (no \"IBSP\" at its start)"},
        {"Quake map version", bsp(entities("x"), 29), "map version 29, not Quake II's 38"},
        {"entities past the end", withField(good, entityLength, size),
         "lump 0 lies outside the file"},
        {"entities length needing gigabytes", withField(good, entityLength, 0x7fffffff),
         "lump 0 lies outside the file"},
        {"negative entity offset", withField(good, entityOffset, -8),
         "lump 0 has a negative offset or length"},
        {"negative entity length", withField(good, entityLength, -1),
         "lump 0 has a negative offset or length"},
        {"another lump outside", withField(good, lumpField(7), size),
         "lump 7 lies outside the file"},
        {"lumps overlap", withField(good, lumpField(3), 8 + 19 * 8 + 12), "lumps 2 and 3 overlap"},
        {"lump over the header", withField(good, lumpField(5), 100), "lump 5 overlaps the header"},
        {"no entities", bsp(""), "the map has no entities"},
        {"only blanks and a comment", bsp(" \n// nothing\n"), "the map has no entities"},
        {"entities do not begin with a brace", bsp("\"classname\" \"worldspawn\""),
         "the entities do not begin with \"{\""},
        {"unclosed quote", bsp("{ \"message\" \"The Edge }"),
         "the entities hold a quote that is never closed"},
        {"quote ended by a NUL", bsp(std::string("{ \"message\" \"Edge") + '\0' + "\" }"),
         "the entities hold a quote that is never closed"},
        {"unclosed brace", bsp("{ \"message\" \"The Edge\""),
         "the first entity is never closed with \"}\""},
        {"key without a value", bsp("{ \"message\" }"),
         "the key \"message\" of the first entity has no value"},
        {"first entity longer than the cap", bsp("{ \"a\" \"b\"" + std::string(2 << 20, '\n')),
         "the first entity does not end within the first 1 MiB of the entities"},
    };
}

class HostileMap : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileMap, IsRefusedWithItsReasonReadingNoMoreThanTheFile) {
    const WatchedSource source(GetParam().bytes);
    const auto title = readBspTitle(source);
    // The streamed title is only evaluated when this assertion fails, that is, when a hostile map
    // was wrongly accepted.
    ASSERT_FALSE(title.ok()) << "title \"" << *title << "\"";
    EXPECT_EQ(title.message(), GetParam().reason);
    for (const auto& r : source.reads)
        EXPECT_LE(r.offset + r.length, source.size()) << "read past the end";
}

INSTANTIATE_TEST_SUITE_P(Maps, HostileMap, ::testing::ValuesIn(hostileMaps()), caseName<Hostile>);

} // namespace
