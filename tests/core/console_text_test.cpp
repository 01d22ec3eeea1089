// SPDX-License-Identifier: GPL-3.0-or-later
#include "console_text.h"

#include "case_name.h"
#include "result_printers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    std::string value;
    bool word;    // may stand unquoted in a console line
    bool valueOk; // may stand in a "set" line or between quotes
};

const Case kCases[] = {
    {"", true, true},
    {"q2dm1", true, true},
    {"maps/dm/x-1", true, true},
    {"a//b", true, true},      // a comment starts only where a token does
    {"//x", false, true},      // the rest of the line would be a comment
    {"The Edge", false, true}, // a second token
    {" 15", false, true},
    {"a\tb", false, false},
    {"q2dm1;quit", false, false}, // a second command
    {"a\"b", false, false},
    {"a\nquit", false, false},
    {"a\rb", false, false},
    {"a\x7f", false, false},
    {"t\xF6urney", false, true}, // the console splits at bytes outside ASCII
    {"pa$$word", false, false},  // "$word" stands for a variable's value
    {"$", false, false},
};

TEST(ConsoleText, WordsAndValues) {
    for (const auto& c : kCases) {
        SCOPED_TRACE("value \"" + c.value + "\"");
        EXPECT_EQ(vexo::isConsoleWord(c.value), c.word);
        EXPECT_EQ(vexo::isConsoleValue(c.value), c.valueOk);
        EXPECT_EQ(vexo::checkConsoleWord("The map name", c.value, 55).has_value(), !c.word);
        EXPECT_EQ(vexo::checkConsoleValue("The time limit", c.value, 16).has_value(), !c.valueOk);
    }
}

TEST(ConsoleText, MessagesNameTheFieldAndNotTheValue) {
    const auto word = vexo::checkConsoleWord("The tourney password", "se cret", 63);
    ASSERT_TRUE(word);
    EXPECT_EQ(word->rfind("The tourney password ", 0), 0u);
    EXPECT_EQ(word->find("se cret"), std::string::npos);
    const auto comment = vexo::checkConsoleWord("The map name", "//x", 55);
    ASSERT_TRUE(comment);
    EXPECT_NE(comment->find("\"//\""), std::string::npos);
    const auto value = vexo::checkConsoleValue("The frag limit", "20;quit", 16);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->rfind("The frag limit ", 0), 0u);
}

TEST(ConsoleText, LengthLimitsNameTheFieldAndTheLimit) {
    EXPECT_FALSE(vexo::checkConsoleWord("The map name", std::string(55, 'm'), 55));
    EXPECT_EQ(vexo::checkConsoleWord("The map name", std::string(56, 'm'), 55),
              "The map name may be at most 55 characters long.");
    EXPECT_FALSE(vexo::checkConsoleValue("The time limit", std::string(16, '1'), 16));
    EXPECT_EQ(vexo::checkConsoleValue("The time limit", std::string(17, '1'), 16),
              "The time limit may be at most 16 characters long.");
    const auto secret = vexo::checkConsoleWord("The tourney password", std::string(64, 's'), 63);
    ASSERT_TRUE(secret);
    EXPECT_EQ(secret->find("sss"), std::string::npos);
}

TEST(ConsoleText, QuotedValuesShowControlCharactersAndStayShort) {
    EXPECT_EQ(vexo::quotedValue("q2dm1"), "\"q2dm1\"");
    EXPECT_EQ(vexo::quotedValue("a\nb\tc\rd\x1b[31m\x7f"), "\"a\\nb\\tc\\rd\\x1B[31m\\x7F\"");
    EXPECT_EQ(vexo::quotedValue("c:\\quake2\\"), "\"c:\\quake2\\\"");
    // A name in UTF-8 shows as it is; a byte that is not UTF-8, or a C1 control, is escaped.
    EXPECT_EQ(vexo::quotedValue("/home/j\xC3\xB6rg/t\xE9st\xC2\x9B"),
              "\"/home/j\xC3\xB6rg/t\\xE9st\\xC2\\x9B\"");
    const std::string shown = vexo::quotedValue(std::string(120000, 'x'));
    EXPECT_EQ(shown, "\"" + std::string(60, 'x') + "...\"");
}

// Whatever a path or a name holds, a message shows it whole and in plain view: nothing in it
// moves the cursor, rings, starts a line or turns the text around.
struct Shown {
    const char* what;
    std::string value;
    std::string shown;
};

void PrintTo(const Shown& c, std::ostream* os) {
    *os << c.what;
}

class ShownValues : public ::testing::TestWithParam<Shown> {};

TEST_P(ShownValues, AreWholeWithTheirControlsEscaped) {
    EXPECT_EQ(vexo::shownValue(GetParam().value), GetParam().shown);
}

const Shown kShown[] = {
    {"plain", "/home/ann/quake2/", "/home/ann/quake2/"},
    {"terminal controls", "/q2\x1b]0;owned\x07\r\n", "/q2\\x1B]0;owned\\x07\\r\\n"},
    {"utf8 name", "/home/j\xC3\xB6rg", "/home/j\xC3\xB6rg"},
    {"bytes not utf8", "/q2/caf\xE9", "/q2/caf\\xE9"},
    // No UTF-8 sequence starts with F5 to FF, whatever bytes follow.
    {"lead bytes past F4", "\xF8\x80\x80\xFF\xBF\xBF\xBF", "\\xF8\\x80\\x80\\xFF\\xBF\\xBF\\xBF"},
    {"C1 control",
     "a\xC2\x9B"
     "1m",
     "a\\xC2\\x9B1m"},
    {"right to left override", "/q2/\xE2\x80\xAEgpj.exe", "/q2/\\u202Egpj.exe"},
    {"isolates and marks",
     "\xE2\x81\xA6"
     "a\xE2\x81\xA9\xE2\x80\x8F\xD8\x9C",
     "\\u2066a\\u2069\\u200F\\u061C"},
    {"long", std::string(300, 'x'), std::string(300, 'x')},
};

INSTANTIATE_TEST_SUITE_P(ConsoleText, ShownValues, ::testing::ValuesIn(kShown),
                         vexo::testing::caseName<Shown>);

TEST(ConsoleText, QuotedValuesAndShownLinesFollowTheSameRule) {
    EXPECT_EQ(vexo::quotedValue("a\xE2\x80\xAE"
                                "b"),
              "\"a\\u202Eb\"");
    EXPECT_EQ(vexo::shownText("a\xE2\x80\xAE"
                              "b\x1b",
                              200),
              "a\\u202Eb\\x1B");
}

} // namespace
