#include "console_text.h"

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
};

TEST(ConsoleText, WordsAndValues) {
    for (const auto& c : kCases) {
        SCOPED_TRACE("value \"" + c.value + "\"");
        EXPECT_EQ(vexo::isConsoleWord(c.value), c.word);
        EXPECT_EQ(vexo::isConsoleValue(c.value), c.valueOk);
        EXPECT_EQ(vexo::checkConsoleWord("The map name", c.value).has_value(), !c.word);
        EXPECT_EQ(vexo::checkConsoleValue("The time limit", c.value).has_value(), !c.valueOk);
    }
}

TEST(ConsoleText, MessagesNameTheFieldAndNotTheValue) {
    const auto word = vexo::checkConsoleWord("The tourney password", "se cret");
    ASSERT_TRUE(word);
    EXPECT_EQ(word->rfind("The tourney password ", 0), 0u);
    EXPECT_EQ(word->find("se cret"), std::string::npos);
    const auto comment = vexo::checkConsoleWord("The map name", "//x");
    ASSERT_TRUE(comment);
    EXPECT_NE(comment->find("\"//\""), std::string::npos);
    const auto value = vexo::checkConsoleValue("The frag limit", "20;quit");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->rfind("The frag limit ", 0), 0u);
}

} // namespace
