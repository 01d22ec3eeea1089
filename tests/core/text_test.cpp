/*
 * Tests 1-based text helpers. positionOf finds a substring byte by byte. insertAt, deleteFrom and
 * subText work at positions counted from 1 and clamp out-of-range positions and counts, even at
 * the long long limits. endsWith and equalsIgnoringCase compare whole strings.
 */
#include "text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using namespace vexo::text;

TEST(PositionOf, FindsFirstOccurrenceCountingFromOne) {
    EXPECT_EQ(positionOf("a", "abc"), 1);
    EXPECT_EQ(positionOf("bc", "abcbc"), 2);
    EXPECT_EQ(positionOf("abc", "abc"), 1);
    // Bytes 2 to 5 read quote, newline, quote, w, so the first match of quote, newline, quote, a
    // starts at byte 9.
    EXPECT_EQ(positionOf("\"\n\"a", "x\"\n\"wait\"\n\"add"), 9);
}

TEST(PositionOf, GivesZeroWhenAbsent) {
    EXPECT_EQ(positionOf("x", ""), 0);
    EXPECT_EQ(positionOf("abcd", "abc"), 0);
    EXPECT_EQ(positionOf("A", "abc"), 0) << "the search distinguishes letter case";
    EXPECT_EQ(positionOf(".bsp", "Q2DM3.BSP"), 0);
}

TEST(PositionOf, WorksOnBytesOutsideAscii) {
    EXPECT_EQ(positionOf("\xE9", "a\xE9"
                                 "b"),
              2);
    // The string_view lengths keep the NUL bytes, and "\0c" starts at byte 3 of "ab\0c".
    EXPECT_EQ(positionOf(std::string_view("\0c", 2), std::string_view("ab\0c", 4)), 3);
}

struct InsertCase {
    const char* text;
    long long pos;
    const char* expected;
};

// A position below 1 inserts at the front. Position p inserts before the p-th character (3 in
// "abc" gives "abXc"), and any position past the last character appends.
TEST(InsertAt, ClampsPositionsToTheText) {
    const InsertCase cases[] = {
        {"abc", 1, "Xabc"},
        {"abc", 0, "Xabc"},
        {"abc", -5, "Xabc"},
        {"abc", 3, "abXc"},
        {"abc", 4, "abcX"},
        {"abc", 100, "abcX"},
        {"", 1, "X"},
        {"", 0, "X"},
        {"abc", LLONG_MAX, "abcX"},
        {"abc", LLONG_MIN, "Xabc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.pos));
        std::string s = c.text;
        insertAt(s, "X", c.pos);
        EXPECT_EQ(s, c.expected);
    }
}

struct DeleteCase {
    const char* text;
    long long pos;
    long long n;
    const char* expected;
};

// Deletion starts at the pos-th character. A position outside 1..length, or a count of zero or
// less, deletes nothing, and a count running past the end stops there.
TEST(DeleteFrom, RemovesOnlyWhatIsThere) {
    const DeleteCase cases[] = {
        {"abcdef", 2, 3, "aef"},
        {"abcdef", 1, 6, ""},
        {"abcdef", 6, 5, "abcde"},  // fewer than n follow
        {"abcdef", 0, 2, "abcdef"}, // below 1: nothing
        {"abcdef", -1, 2, "abcdef"},
        {"abcdef", 7, 1, "abcdef"}, // past the end: nothing
        {"abcdef", 3, 0, "abcdef"},
        {"abcdef", 3, -2, "abcdef"},
        {"", 1, 1, ""},
        {"abcdef", 2, LLONG_MAX, "a"}, // no overflow on huge counts
        {"abcdef", LLONG_MAX, LLONG_MAX, "abcdef"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " from " + std::to_string(c.pos) + " n " +
                     std::to_string(c.n));
        std::string s = c.text;
        deleteFrom(s, c.pos, c.n);
        EXPECT_EQ(s, c.expected);
    }
}

TEST(SubText, TakesUpToNCharacters) {
    // Reuses the delete cases' fields, with expected holding the extracted text. A position below
    // 1 reads from the first character, whereas deleteFrom deletes nothing.
    const DeleteCase cases[] = {
        {"abcdef", 2, 3, "bcd"},
        {"abcdef", 0, 2, "ab"}, // below 1 counts as 1
        {"abcdef", -3, 2, "ab"},
        {"abcdef", 5, 10, "ef"},
        {"abcdef", 7, 1, ""},  // past the end
        {"abcdef", 1, -1, ""}, // negative n
        {"abcdef", 1, 0, ""},
        {"", 1, 3, ""},
        {"abcdef", 3, LLONG_MAX, "cdef"},
        {"abcdef", LLONG_MIN, 1, "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " from " + std::to_string(c.pos) + " n " +
                     std::to_string(c.n));
        EXPECT_EQ(subText(c.text, c.pos, c.n), c.expected);
    }
}

TEST(TextComparison, EndsWithAndCaseInsensitiveEquality) {
    // endsWith is case-sensitive and true for an empty suffix. equalsIgnoringCase ignores only
    // letter case, so a missing trailing backslash still makes two paths differ.
    EXPECT_TRUE(endsWith("grunt_i", "_i"));
    EXPECT_TRUE(endsWith("abc", ""));
    EXPECT_FALSE(endsWith("i", "_i"));
    EXPECT_FALSE(endsWith("grunt_I", "_i"));

    EXPECT_TRUE(equalsIgnoringCase("C:\\Quake2\\", "c:\\quake2\\"));
    EXPECT_FALSE(equalsIgnoringCase("c:\\quake2", "c:\\quake2\\"));
    EXPECT_FALSE(equalsIgnoringCase("a", "b"));
    EXPECT_TRUE(equalsIgnoringCase("", ""));
}

} // namespace
