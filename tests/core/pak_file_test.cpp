// SPDX-License-Identifier: GPL-3.0-or-later
#include "map_fixtures.h"
#include "pak_file.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vexo;
using namespace vexo::testing;

TEST(PakDirectory, ListsStockNamesWhereTheirBytesLie) {
    const std::string edge = bspTitled("The Edge");
    const std::string pipe = bspTitled("The Frag Pipe");
    const std::string bytes = pak({{"pics/colormap.pcx", std::string(768, '\x07')},
                                   {"maps/q2dm1.bsp", edge},
                                   {"maps/q2dm3.bsp", pipe}});
    const WatchedSource source(bytes);
    const auto dir = readPakDirectory(source);
    ASSERT_TRUE(dir.ok()) << dir.message();
    ASSERT_EQ(dir->size(), 3u);
    EXPECT_EQ((*dir)[1].name, "maps/q2dm1.bsp");
    EXPECT_EQ((*dir)[2].name, "maps/q2dm3.bsp");
    // Each entry's offset and length must cut out exactly the bytes stored under that name.
    EXPECT_EQ(bytes.substr((*dir)[1].offset, (*dir)[1].length), edge);
    EXPECT_EQ(bytes.substr((*dir)[2].offset, (*dir)[2].length), pipe);
    // The header and the directory, never the files in between.
    const std::uint64_t dirAt = pakEntryAt(bytes, 0);
    // Entries are 64 bytes each, a 56-byte name then a 32-bit offset and length, so three entries
    // are read as one 192-byte range after the 12-byte header; the offset of entry 0 is where the
    // directory starts.
    EXPECT_EQ(source.reads, (std::vector<WatchedSource::Range>{{0, 12}, {dirAt, 3 * 64}}));
}

TEST(PakDirectory, EmptyDirectoryAndPartialEntryAsTheGameReadsThem) {
    const auto empty = readPakDirectory(MemorySource(pak({})));
    ASSERT_TRUE(empty.ok()) << empty.message();
    EXPECT_TRUE(empty->empty());

    // A directory length that is not a whole number of entries: the rest is ignored.
    std::string bytes = pak({{"maps/q2dm1.bsp", "x"}}) + std::string(10, '\0');
    // The directory length field at byte 8 becomes 74, one 64-byte entry plus 10; the 10 appended
    // zero bytes keep the longer directory inside the file, so only the partial entry is at issue.
    put32(bytes, 8, 64 + 10);
    const auto dir = readPakDirectory(MemorySource(bytes));
    ASSERT_TRUE(dir.ok()) << dir.message();
    // The one file starts at 12, just past the header, and holds the single byte "x".
    EXPECT_EQ(*dir, (std::vector<PakEntry>{{"maps/q2dm1.bsp", 12, 1}}));
}

struct Hostile {
    const char* what;
    std::string bytes;
    const char* reason;
};

// gtest prints a failing parameter by its description only, never its raw bytes.
void PrintTo(const Hostile& h, std::ostream* os) {
    *os << h.what;
}

// Copies the pak and overwrites the 32-bit field at byte at; the value is 64-bit so negative and
// large values go through the same call.
std::string withField(std::string bytes, std::size_t at, std::int64_t value) {
    put32(bytes, at, value);
    return bytes;
}

std::vector<Hostile> hostilePaks() {
    const std::string good = pak({{"maps/q2dm1.bsp", bspTitled("The Edge")}});
    const std::size_t entry = pakEntryAt(good, 0);
    // The name holds a control character and the entry gets a length of 1 << 20 so it lies outside
    // the file, forcing the message to show the name escaped.
    std::string control = pak({{"maps/\x1b[2Jq2dm1.bsp", "x"}});
    put32(control, pakEntryAt(control, 0) + 60, 1 << 20);
    std::string noEnd = good;
    // Fills the entry's 56-byte name field with 'a' so no zero byte ends the name.
    noEnd.replace(entry, 56, std::string(56, 'a'));
    // Byte 4 is the directory offset and byte 8 its length in bytes; 4097 * 64 bytes is one entry
    // over the 4096 the message allows, and 0x7fffffc0 / 64 is 33554431 entries.
    return {
        {"empty file", "", "too short for a pak header (0 bytes)"},
        {"truncated header", good.substr(0, 11), "too short for a pak header (11 bytes)"},
        {"wrong magic", "PAK0" + good.substr(4), "not a pak (no \"PACK\" at its start)"},
        {"negative directory offset", withField(good, 4, -64),
         "the directory has a negative offset or length"},
        {"negative directory length", withField(good, 8, -64),
         "the directory has a negative offset or length"},
        {"directory past the end", good.substr(0, good.size() - 1),
         "the directory runs past the end of the file"},
        {"directory offset past the end", withField(good, 4, 0x7fffffff),
         "the directory runs past the end of the file"},
        {"count the game refuses", withField(good, 8, 4097 * 64),
         "the directory lists 4097 files; the game loads at most 4096"},
        {"count needing gigabytes", withField(good, 8, 0x7fffffc0),
         "the directory lists 33554431 files; the game loads at most 4096"},
        {"directory over the header", withField(good, 4, 4), "the directory overlaps the header"},
        {"name without an end", noEnd, "entry 1 has a name without an end"},
        {"entry past the end", withField(good, entry + 60, 1 << 20),
         "\"maps/q2dm1.bsp\" lies outside the file"},
        {"entry offset past the end", withField(good, entry + 56, 0x7ffffff0),
         "\"maps/q2dm1.bsp\" lies outside the file"},
        {"a name read from the file is shown escaped", control,
         "\"maps/\\x1B[2Jq2dm1.bsp\" lies outside the file"},
        {"negative entry offset", withField(good, entry + 56, -1),
         "\"maps/q2dm1.bsp\" lies outside the file"},
        {"negative entry length", withField(good, entry + 60, -1),
         "\"maps/q2dm1.bsp\" lies outside the file"},
    };
}

class HostilePak : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostilePak, IsRefusedWithItsReasonReadingNoMoreThanTheFile) {
    const WatchedSource source(GetParam().bytes);
    const auto dir = readPakDirectory(source);
    ASSERT_FALSE(dir.ok());
    EXPECT_EQ(dir.message(), GetParam().reason);
    // Whatever the refusal, no read may reach past the size of the source.
    for (const auto& r : source.reads)
        EXPECT_LE(r.offset + r.length, source.size()) << "read past the end";
}

INSTANTIATE_TEST_SUITE_P(Paks, HostilePak, ::testing::ValuesIn(hostilePaks()), caseName<Hostile>);

TEST(PakDirectory, AReadThatFailsIsAReason) {
    class Failing : public ByteSource {
    public:
        // Reports 1000 bytes, enough to hold a header, but fails every read, so the first read,
        // the header's, supplies the reason.
        std::uint64_t size() const override { return 1000; }
        std::optional<std::string> read(std::uint64_t, std::size_t) const override {
            return std::nullopt;
        }
    };
    const auto dir = readPakDirectory(Failing());
    ASSERT_FALSE(dir.ok());
    EXPECT_EQ(dir.message(), "the header could not be read");
}

} // namespace
