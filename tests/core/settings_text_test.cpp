// SPDX-License-Identifier: GPL-3.0-or-later
#include "result_printers.h"
#include "settings_text.h"
#include "settings_update.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vexo;

const char* const kFile = "/home/ann/.config/vexo/vexo.ini";

TEST(SettingsFromText, ReadsEveryKeyAndIgnoresTheRest) {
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
                                    "[game]\n"
                                    "command=wine \\\"quake2.exe\\\" +set a,b\n",
                                    kFile);
    ASSERT_TRUE(s.ok()) << s.message();
    EXPECT_EQ(s->tourney.password, "a;quit");
    EXPECT_EQ(s->tourney.masterHost, "127.0.0.1:27900");
    EXPECT_EQ(s->directories.quake2Dir, "/home/ann/GOG Games/Quake II/");
    EXPECT_EQ(s->directories.gladiatorDir, "/home/ann/GOG Games/Quake II/gladiator");
    EXPECT_EQ(s->directories.tourneyDir, "");
    EXPECT_EQ(s->gameCommand, "wine \"quake2.exe\" +set a,b");
}

TEST(SettingsFromText, DefaultsWhenNothingIsKept) {
    const auto s = settingsFromText("", kFile);
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s->tourney.password, "vrek");
    EXPECT_EQ(s->tourney.masterHost, "");
    EXPECT_EQ(s->directories.quake2Dir, "");
    EXPECT_EQ(s->gameCommand, "");
}

// Values that an INI reader cuts or changes: QSettings reads "a" for the first, drops the
// Latin-1 byte, and makes the third a rectangle whose text is empty.
TEST(SettingsFromText, RefusesValuesThatAReaderWouldCutOrChange) {
    const struct {
        const char* name;
        std::string line;
        const char* reason;
    } cases[] = {
        {"unquoted semicolon", "password=a;quit", "would be cut at the \";\""},
        {"Latin-1 byte", "password=caf\xe9", "is not UTF-8"},
        {"typed value", "password=@Rect(1 2 3 4)", "begins with \"@\""},
        {"quoted typed value", "password=\"@Rect(1 2 3 4)\"", "begins with \"@\""},
        {"control character", "password=a\tb", "control character"},
        {"text after the quote", "password=\"a\" b", "goes on after its closing quote"},
        {"no closing quote", "password=\"a", "has no closing quote"},
        {"other escape in quotes", "password=\"a\\tb\"", "backslash"},
        {"other escape unquoted", "password=C:\\Quake2", "backslash"},
        {"lone backslash at the end", "password=a\\", "backslash"},
        {"quote inside", "password=a\"b\"", "quote inside"},
        {"list with blanks", "password=a, b", "comma"},
        {"overlong UTF-8", "password=\xc0\xaf", "is not UTF-8"},
        {"cut UTF-8", "password=\xe2\x82", "is not UTF-8"},
        {"surrogate", "password=\xed\xa0\x80", "is not UTF-8"},
    };
    for (const auto& c : cases) {
        const auto s = settingsFromText("[tourney]\nmaster=x\n" + c.line + "\n", kFile);
        ASSERT_FALSE(s.ok()) << c.name;
        EXPECT_EQ(
            s.message().rfind(std::string(kFile) + ", line 3: the value of tourney/password ", 0),
            0u)
            << c.name << ": " << s.message();
        EXPECT_NE(s.message().find(c.reason), std::string::npos) << c.name << ": " << s.message();
    }
}

TEST(SettingsFromText, RefusesAKeyGivenTwice) {
    const auto s = settingsFromText("[game]\ncommand=a\n[tourney]\n[game]\ncommand=b\n", kFile);
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.message().find("line 5: the setting game/command is given a second time"),
              std::string::npos)
        << s.message();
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
    for (const auto& c : cases) {
        const auto s = settingsFromText(std::string("[game]\ncommand=") + c.raw + "\n", kFile);
        ASSERT_TRUE(s.ok()) << c.raw << ": " << s.message();
        EXPECT_EQ(s->gameCommand, c.value) << c.raw;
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
    const auto after = withSettings(before, {{"directories/quake2", "/home/ann/q2 \"new\"\\"},
                                             {"directories/tourney", "tourney"},
                                             {"game/command", "wine quake2.exe"}});
    ASSERT_TRUE(after.ok()) << after.message();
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
    EXPECT_EQ(*fresh, "[directories]\nquake2=\"/q2/\"\n");

    const auto dos = withSettings("[tourney]\r\npassword=x\r\n", {{"tourney/master", "m"}});
    ASSERT_TRUE(dos.ok());
    EXPECT_EQ(*dos, "[tourney]\r\npassword=x\r\nmaster=\"m\"\r\n");

    const auto header = withSettings("[game]", {{"game/command", "q"}});
    ASSERT_TRUE(header.ok());
    EXPECT_EQ(*header, "[game]\ncommand=\"q\"\n");
}

TEST(WithSettings, WhatItWritesReadsBackAsWritten) {
    const char* values[] = {"",      "a;quit",   "@Rect(1 2 3 4)", "C:\\Quake2\\",
                            "\"q\"", " blanks ", "a, b",           "caf\xc3\xa9"};
    for (const char* v : values) {
        const auto text = withSettings("[tourney]\npassword=old\n", {{"tourney/password", v}});
        ASSERT_TRUE(text.ok()) << v;
        const auto back = settingsFromText(*text, kFile);
        ASSERT_TRUE(back.ok()) << v << ": " << back.message();
        EXPECT_EQ(back->tourney.password, v);
    }
}

TEST(WithSettings, RefusesAValueItCannotStore) {
    for (const char* v : {"two\nlines", "caf\xe9"}) {
        const auto text = withSettings("", {{"tourney/password", v}});
        ASSERT_FALSE(text.ok()) << v;
        EXPECT_NE(text.message().find("tourney/password cannot be stored"), std::string::npos);
    }
}

} // namespace
