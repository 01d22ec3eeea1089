// SPDX-License-Identifier: GPL-3.0-or-later
#include "case_name.h"
#include "result_printers.h"
#include "settings_text.h"
#include "settings_update.h"
#include "unusable_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vexo;

// Exercises the INI text layer of the settings: settingsFromText turns file text into a
// VexoSettings holding read values, defaults, and an unusable list of refused lines, each with a
// number, a reason and the keys that line may have been meant to set. tourneySettingsOf and
// cannotTake consult that list so that a refused key blocks a tourney or a dialog instead of
// falling back to its default, and unusableLinesMessage gathers it into one text. withSettings
// goes the other way, editing existing text to set keys while keeping every other line, and
// several tests read its output back through settingsFromText.
const char* const kFile = "/home/ann/.config/vexo/vexo.ini";

// The line numbers of the lines Vexo cannot use.
std::vector<int> unusableLines(const VexoSettings& s) {
    // Keeps the order of s.unusable; the expectations below list the numbers ascending.
    std::vector<int> numbers;
    for (const auto& line : s.unusable)
        numbers.push_back(line.number);
    return numbers;
}

TEST(SettingsFromText, ReadsEveryKeyAndNamesTheLinesItCannotUse) {
    const auto s = settingsFromText("\xef\xbb\xbf; the user's own notes\r\n"
                                    "[General]\r\n"
                                    "password=not this one\r\n"
                                    "[tourney]\r\n"
                                    "password = \"a;quit\" \r\n"
                                    "master=127.0.0.1:27900\r\n"
                                    "[directories]\n"
                                    "quake2=\"/home/ann/GOG Games/Quake II/\"\n"
                                    "gladiator=/home/ann/GOG Games/Quake II/gladiator\n"
                                    "tourney=\n"
                                    "other=@Rect(1 2 3 4)\n"
                                    "# another comment\n"
                                    "[game]\n"
                                    "command=wine \\\"quake2.exe\\\" +set a,b\n",
                                    kFile);
    // The quotes are removed and the blank after the closing quote dropped, while the semicolon
    // inside them stays part of the value.
    EXPECT_EQ(s.tourney.password, "a;quit");
    EXPECT_EQ(s.tourney.masterHost, "127.0.0.1:27900");
    EXPECT_EQ(s.directories.quake2Dir, "/home/ann/GOG Games/Quake II/");
    EXPECT_EQ(s.directories.gladiatorDir, "/home/ann/GOG Games/Quake II/gladiator");
    // An empty unquoted value is taken as empty for this key, unlike tourney/password, which
    // refuses it.
    EXPECT_EQ(s.directories.tourneyDir, "");
    // Outside quotes a backslash-quote pair becomes a plain quote, and the comma is kept as
    // written.
    EXPECT_EQ(s.gameCommand, "wine \"quake2.exe\" +set a,b");
    // A section and a key Vexo does not have; every key is set, so neither may hold one.
    EXPECT_EQ(unusableLines(s), (std::vector<int>{2, 11}));
    for (const auto& line : s.unusable)
        EXPECT_TRUE(line.keys.empty()) << line.number;
    EXPECT_NE(s.unusable[0].reason.find("no section [General]"), std::string::npos);
    EXPECT_NE(s.unusable[1].reason.find("\"other\" is not a setting of [directories]"),
              std::string::npos)
        << s.unusable[1].reason;
    // Lines whose keys list is empty block nothing, so the tourney is still accepted.
    ASSERT_TRUE(tourneySettingsOf(s).ok());
}

TEST(SettingsFromText, DefaultsWhenNothingIsKept) {
    const auto s = settingsFromText("", kFile);
    // With no text every field keeps its default, including the built-in tourney password.
    EXPECT_EQ(s.tourney.password, "vrek");
    EXPECT_EQ(s.tourney.masterHost, "");
    EXPECT_EQ(s.directories.quake2Dir, "");
    EXPECT_EQ(s.gameCommand, "");
    EXPECT_TRUE(s.unusable.empty());
    // No unusable lines gives an empty message, not a header with nothing under it.
    EXPECT_EQ(unusableLinesMessage(s), "");
}

// Values that an INI reader cuts or changes: QSettings reads "a" for the first, drops the
// Latin-1 byte, and makes the third a rectangle whose text is empty. The advice to quote is given
// only where quoting mends it.
TEST(SettingsFromText, NamesValuesThatAReaderWouldCutOrChange) {
    const struct {
        const char* name;
        std::string line;
        const char* reason;
        // Whether the reason must carry the advice to use double quotes.
        bool quotingMends;
    } cases[] = {
        {"unquoted semicolon", "password=a;quit", "would be cut at the \";\"", true},
        {"Latin-1 byte", "password=caf\xe9", "is not UTF-8", false},
        {"typed value", "password=@Rect(1 2 3 4)", "begins with \"@\"", false},
        {"quoted typed value", "password=\"@Rect(1 2 3 4)\"", "begins with \"@\"", false},
        {"control character", "password=a\tb", "control character", false},
        {"text after the quote", "password=\"a\" b", "goes on after its closing quote", true},
        {"no closing quote", "password=\"a", "has no closing quote", true},
        {"other escape in quotes", "password=\"a\\tb\"", "backslash", true},
        {"other escape unquoted", "password=C:\\Quake2", "backslash", true},
        {"lone backslash at the end", "password=a\\", "backslash", true},
        {"quote inside", "password=a\"b\"", "quote inside", true},
        {"list with blanks", "password=a, b", "comma", true},
        {"overlong UTF-8", "password=\xc0\xaf", "is not UTF-8", false},
        {"cut UTF-8", "password=\xe2\x82", "is not UTF-8", false},
        {"surrogate", "password=\xed\xa0\x80", "is not UTF-8", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto s = settingsFromText("[tourney]\nmaster=x\n" + c.line + "\n", kFile);
        EXPECT_EQ(s.tourney.masterHost, "x");
        ASSERT_EQ(s.unusable.size(), 1u);
        const auto& line = s.unusable.front();
        EXPECT_EQ(line.number, 3);
        EXPECT_EQ(line.keys, std::vector<std::string>{"tourney/password"});
        // Every reason opens by naming the key it concerns.
        EXPECT_EQ(line.reason.rfind("the value of tourney/password ", 0), 0u) << line.reason;
        EXPECT_NE(line.reason.find(c.reason), std::string::npos) << line.reason;
        // The quoting advice must appear exactly when quotingMends is set and be absent for the
        // byte and typed-value cases.
        EXPECT_EQ(line.reason.find("double quotes") != std::string::npos, c.quotingMends)
            << line.reason;
        // Not the default in its place: the tourney is refused, naming the line.
        const auto tourney = tourneySettingsOf(s);
        ASSERT_TRUE(tourney.refusal()) << c.name;
        EXPECT_NE(tourney.message().find("line 3 of it: the value of tourney/password"),
                  std::string::npos)
            << tourney.message();
    }
}

TEST(SettingsFromText, NamesAKeyGivenTwiceAndTakesNeitherLine) {
    const auto s = settingsFromText("[game]\ncommand=a\n[tourney]\n[game]\ncommand=b\n", kFile);
    // Neither value is taken, so the field stays at its empty default rather than a or b.
    EXPECT_EQ(s.gameCommand, "");
    ASSERT_EQ(unusableLines(s), std::vector<int>{5});
    EXPECT_NE(s.unusable[0].reason.find(
                  "the setting game/command is given a second time (first on line 2)"),
              std::string::npos)
        << s.unusable[0].reason;
    EXPECT_EQ(s.unusable[0].keys, std::vector<std::string>{"game/command"});
}

// The ways a password line went unread while the default "vrek" took its place, each now either
// read as meant or named, with the tourney refused.
struct PasswordText {
    const char* what;
    std::string text;
    const char* password; // nullptr: the tourney is refused
    // Expected result of unusableLines; the two UTF-16 texts expect a single entry numbered 0, not
    // a line of the text.
    std::vector<int> unusable;
};

class SettingsPassword : public ::testing::TestWithParam<PasswordText> {};

TEST_P(SettingsPassword, IsReadAsMeantOrRefusesTheTourney) {
    const auto& c = GetParam();
    const auto s = settingsFromText(c.text, kFile);
    EXPECT_EQ(unusableLines(s), c.unusable);
    const auto tourney = tourneySettingsOf(s);
    // A non-null password means the text must be accepted, whether it gives the password or leaves
    // the default.
    if (c.password != nullptr) {
        ASSERT_TRUE(tourney.ok()) << tourney.message();
        EXPECT_EQ(tourney->password, c.password);
        return;
    }
    // Otherwise the refusal must open by naming the key, include the file path, and never mention
    // the default password.
    ASSERT_TRUE(tourney.refusal());
    EXPECT_EQ(tourney.message().rfind("A tourney match takes tourney/password", 0), 0u)
        << tourney.message();
    EXPECT_NE(tourney.message().find(kFile), std::string::npos);
    EXPECT_EQ(tourney.message().find("vrek"), std::string::npos);
}

// Letter case, each line-ending style and hash comments must still read the password and a missing
// line keeps the default; every other case must refuse the tourney and list the line at fault.
const PasswordText kPasswordTexts[] = {
    {"section and key in another letter case", "[Tourney]\nPassWord=s3cret\n", "s3cret", {}},
    {"CR alone ends each line", "[tourney]\rpassword=s3cret\rmaster=m\r", "s3cret", {}},
    {"CR LF", "[tourney]\r\npassword=s3cret\r\n", "s3cret", {}},
    {"comment with a hash", "# mine\n[tourney]\npassword=s3cret\n", "s3cret", {}},
    {"no password line", "[tourney]\nmaster=m\n", "vrek", {}},
    {"misspelt key", "[tourney]\npasword=s3cret\n", nullptr, {2}},
    {"misspelt section", "[tourny]\npassword=s3cret\n", nullptr, {1}},
    {"key before any section", "password=s3cret\n", nullptr, {1}},
    {"line that is no setting", "[tourney]\npassword s3cret\n", nullptr, {2}},
    {"empty password", "[tourney]\npassword=\n", nullptr, {2}},
    {"empty quoted password", "[tourney]\npassword=\"\"\n", nullptr, {2}},
    {"UTF-16 with its mark", std::string("\xff\xfe[\0t\0]\0", 8), nullptr, {0}},
    {"UTF-16 without a mark", std::string("[\0t\0o\0]\0", 8), nullptr, {0}},
};

// caseName<PasswordText> supplies the name of each instance.
INSTANTIATE_TEST_SUITE_P(SettingsFromText, SettingsPassword, ::testing::ValuesIn(kPasswordTexts),
                         vexo::testing::caseName<PasswordText>);

// One bad line does not throw away the others: the settings it cannot hold stay refused, the
// others are taken, and one message names every bad line.
TEST(SettingsFromText, KeepsTheUsableLinesAndNamesEveryOtherInOneMessage) {
    const auto s = settingsFromText("[tourney]\n"
                                    "pasword=s3cret\n"
                                    "master=m\n"
                                    "[directories]\n"
                                    "quake2=/q2/\n"
                                    "gladiatr=glad\n"
                                    "[game]\n"
                                    "command=wine q2.exe;x\n",
                                    kFile);
    EXPECT_EQ(s.tourney.masterHost, "m");
    EXPECT_EQ(s.directories.quake2Dir, "/q2/");
    // The cut command is not taken in part: gameCommand stays empty.
    EXPECT_EQ(s.gameCommand, "");
    EXPECT_EQ(unusableLines(s), (std::vector<int>{2, 6, 8}));
    EXPECT_EQ(s.unusable[1].keys,
              (std::vector<std::string>{"directories/gladiator", "directories/tourney"}));

    const std::string message = unusableLinesMessage(s);
    // The message opens with a header naming the file, then one two-space-indented entry per line.
    EXPECT_EQ(message.rfind(std::string("Vexo cannot use these lines of its settings file ") +
                                kFile + ":\n  line 2: ",
                            0),
              0u)
        << message;
    EXPECT_NE(message.find("\n  line 6: \"gladiatr\" is not a setting of [directories]"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("\n  line 8: the value of game/command would be cut"), std::string::npos)
        << message;
    EXPECT_NE(message.find("a tourney match is refused until they are mended"), std::string::npos)
        << message;
    // The message quotes no value from a refused line, so the misspelt password never appears.
    EXPECT_EQ(message.find("s3cret"), std::string::npos) << message;

    EXPECT_TRUE(cannotTake(s, directoryKeys(), "The directories dialog"));
    EXPECT_FALSE(cannotTake(s, {"directories/quake2"}, "x"));
    EXPECT_TRUE(tourneySettingsOf(s).refusal());
}

TEST(SettingsFromText, TakesEscapesAndEdgesEveryReaderAgreesOn) {
    const struct {
        const char* raw;
        const char* value;
    } cases[] = {
        {"\"\"", ""},
        {"\"a\\\\b\\\"c\"", "a\\b\"c"},
        {"a\\\\b", "a\\b"},
        {"@@home", "@home"},
        {"\"@@Rect(1 2 3 4)\"", "@Rect(1 2 3 4)"},
        {"a,b,c", "a,b,c"},
        {"x # y = z", "x # y = z"},
        {"caf\xc3\xa9 \xf0\x9f\x8e\xae", "caf\xc3\xa9 \xf0\x9f\x8e\xae"},
    };
    // Each raw value is set as game/command and must be accepted and decoded: a doubled backslash
    // and a backslash-quote unescape, a leading @@ becomes @, commas without blanks and a later #
    // stay literal, and multi-byte UTF-8 passes unchanged.
    for (const auto& c : cases) {
        const auto s = settingsFromText(std::string("[game]\ncommand=") + c.raw + "\n", kFile);
        ASSERT_TRUE(s.unusable.empty()) << c.raw << ": " << s.unusable.front().reason;
        EXPECT_EQ(s.gameCommand, c.value) << c.raw;
    }
}

TEST(WithSettings, ReplacesInPlaceAndKeepsEveryOtherLine) {
    const std::string before = "; my notes\n"
                               "[tourney]\n"
                               "password=secret ; a comment the reader refuses, kept as written\n"
                               "\n"
                               "[directories]\n"
                               "quake2=/old/\n"
                               "; between\n"
                               "quake2=/older/\n"
                               "gladiator=gladiator\n"
                               "\n"
                               "[other]\n"
                               "x=1";
    // The quake2 value holds blanks, quotes and a trailing backslash to show how writing escapes
    // them.
    const auto after = withSettings(before, {{"directories/quake2", "/home/ann/q2 \"new\"\\"},
                                             {"directories/tourney", "tourney"},
                                             {"game/command", "wine quake2.exe"}});
    ASSERT_TRUE(after.ok()) << after.message();
    // The first quake2 line is rewritten in place and the later duplicate dropped, the missing
    // tourney key goes after the last key of [directories] before its blank line, the unterminated
    // last line gets a newline, and [game] is appended after a blank line; the password line the
    // reader would refuse is left as written.
    EXPECT_EQ(*after, "; my notes\n"
                      "[tourney]\n"
                      "password=secret ; a comment the reader refuses, kept as written\n"
                      "\n"
                      "[directories]\n"
                      "quake2=\"/home/ann/q2 \\\"new\\\"\\\\\"\n"
                      "; between\n"
                      "gladiator=gladiator\n"
                      "tourney=\"tourney\"\n"
                      "\n"
                      "[other]\n"
                      "x=1\n"
                      "\n"
                      "[game]\n"
                      "command=\"wine quake2.exe\"\n");
}

TEST(WithSettings, StartsAFileAndKeepsItsLineEndings) {
    const auto fresh = withSettings("", {{"directories/quake2", "/q2/"}});
    ASSERT_TRUE(fresh.ok());
    // An empty text gets a new section, with the value quoted.
    EXPECT_EQ(*fresh, "[directories]\nquake2=\"/q2/\"\n");

    const auto dos = withSettings("[tourney]\r\npassword=x\r\n", {{"tourney/master", "m"}});
    ASSERT_TRUE(dos.ok());
    // New lines follow the CR LF endings of the text they join.
    EXPECT_EQ(*dos, "[tourney]\r\npassword=x\r\nmaster=\"m\"\r\n");

    const auto header = withSettings("[game]", {{"game/command", "q"}});
    ASSERT_TRUE(header.ok());
    // A header with no line end gets one before the new key.
    EXPECT_EQ(*header, "[game]\ncommand=\"q\"\n");
}

// The dialog's OK sets its keys where the user wrote them, in any letter case, and keeps a line
// it cannot use as it stands, for the user to mend; a UTF-16 file is not edited as if UTF-8.
TEST(WithSettings, SetsKeysInAnyLetterCaseAndKeepsLinesItCannotUse) {
    const auto after = withSettings("[Directories]\nQUAKE2=/old/\ngladiatr=glad\n",
                                    {{"directories/quake2", "/q2/"}});
    ASSERT_TRUE(after.ok()) << after.message();
    EXPECT_EQ(*after, "[Directories]\nquake2=\"/q2/\"\ngladiatr=glad\n");
    EXPECT_EQ(unusableLines(settingsFromText(*after, kFile)), std::vector<int>{3});

    const auto utf16 = withSettings(std::string("\xff\xfe[\0", 4), {{"game/command", "q"}});
    // The UTF-16 text is refused rather than edited, with UTF-16 named in the message.
    ASSERT_TRUE(utf16.refusal());
    EXPECT_NE(utf16.message().find("UTF-16"), std::string::npos) << utf16.message();
}

TEST(WithSettings, WhatItWritesReadsBackAsWritten) {
    const char* values[] = {"",      "a;quit",   "@Rect(1 2 3 4)", "C:\\Quake2\\",
                            "\"q\"", " blanks ", "a, b",           "caf\xc3\xa9"};
    for (const char* v : values) {
        // Each value replaces an existing password and must read back unchanged, including values
        // that need quotes or escapes.
        const auto text = withSettings("[tourney]\npassword=old\n", {{"tourney/password", v}});
        ASSERT_TRUE(text.ok()) << v;
        const auto back = settingsFromText(*text, kFile);
        if (*v == '\0') {
            // Stored as written, and named when read: an empty password is no password.
            ASSERT_EQ(back.unusable.size(), 1u);
            EXPECT_NE(back.unusable[0].reason.find("is empty"), std::string::npos);
            continue;
        }
        ASSERT_TRUE(back.unusable.empty()) << v << ": " << back.unusable.front().reason;
        EXPECT_EQ(back.tourney.password, v);
    }
}

TEST(WithSettings, RefusesAValueItCannotStore) {
    // A line break and a non-UTF-8 byte are refused with a message naming the key instead of being
    // written.
    for (const char* v : {"two\nlines", "caf\xe9"}) {
        const auto text = withSettings("", {{"tourney/password", v}});
        ASSERT_FALSE(text.ok()) << v;
        EXPECT_NE(text.message().find("tourney/password cannot be stored"), std::string::npos);
    }
}

} // namespace
