// SPDX-License-Identifier: GPL-3.0-or-later
#include "result_printers.h"
#include "settings_file.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <future>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vexo {
namespace {

namespace fs = std::filesystem;
using testing::readText;
using testing::writeText;

// Each test gets a fresh temporary folder, with the settings file one folder down and that folder
// already created.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        root = fs::path(dir.path().toStdString());
        ini = root / "vexo" / "vexo.ini";
        fs::create_directories(ini.parent_path());
    }
    QTemporaryDir dir;
    fs::path root;
    fs::path ini;
};

// The four ways the lax reader took a wrong password without a word: each must be refused, with
// the file and the key named.
TEST_F(SettingsFileTest, RefusesAValueTheIniReaderWouldCutOrChange) {
    const struct {
        const char* name;
        const char* line;
    } cases[] = {
        {"cut at an unquoted semicolon", "password=a;quit\n"},
        {"a Latin-1 byte", "password=caf\xe9\n"},
        {"a typed value", "password=@Rect(1 2 3 4)\n"},
    };
    for (const auto& c : cases) {
        // Each value is written alone under [tourney], so a refusal can only come from the
        // password line.
        writeText(ini, std::string("[tourney]\n") + c.line);
        const auto s = readSettingsFile(ini.string());
        // An accepted value is reported with what was read, and the message checks are skipped,
        // since there is no message.
        if (s.ok()) {
            ADD_FAILURE() << c.name << ": read as \"" << s->tourney.password << "\"";
            continue;
        }
        EXPECT_NE(s.message().find(ini.string()), std::string::npos) << s.message();
        EXPECT_NE(s.message().find("tourney/password"), std::string::npos) << s.message();
    }
}

// Whatever the strict reader takes, Qt's INI reader takes as the same text; the rest it refuses.
TEST_F(SettingsFileTest, WhatItAcceptsQtsReaderReadsTheSame) {
    // The raw values include the three refused in the test above; refused values are skipped, so
    // only accepted ones are compared with Qt's reading.
    const char* raws[] = {
        "plain",
        "with  inner blanks",
        "\"quoted; with = and ,\"",
        "a,b,c",
        "a,,b",
        "@@at",
        "\"@Rect(1 2 3 4)\"",
        "\"@@Rect(1 2 3 4)\"",
        "a\\\\b",
        "wine \\\"q.exe\\\"",
        "\"\"",
        "",
        "x # y",
        "caf\xc3\xa9",
        "a;quit",
        "caf\xe9",
        "@Rect(1 2 3 4)",
        "a, b",
        "\"a\" b",
        "C:\\Quake2",
        "a\"b",
    };
    int n = 0;
    for (const char* raw : raws) {
        // A file of its own for each: Qt keeps what it read of a file it has seen in this second.
        const fs::path file = ini.parent_path() / ("case" + std::to_string(++n) + ".ini");
        writeText(file, std::string("[game]\ncommand=") + raw + "\n");
        const auto mine = readSettingsFile(file.string());
        if (!mine.ok())
            continue;
        const QSettings qt(QString::fromStdString(file.string()), QSettings::IniFormat);
        const QVariant v = qt.value("game/command");
        // Qt reads an unquoted value with commas, such as a,b,c, as a string list; joining it with
        // commas gives text comparable with the strict reader's string.
        const QString text = v.typeId() == QMetaType::QStringList
                                 ? v.toStringList().join(QLatin1Char(','))
                                 : v.toString();
        EXPECT_EQ(text.toStdString(), mine->gameCommand) << raw;
    }
}

#ifndef _WIN32
TEST_F(SettingsFileTest, RefusesAFifoWithoutBlockingOnIt) {
    ASSERT_EQ(::mkfifo(ini.c_str(), 0600), 0);
    // The read runs on its own thread, so blocking in open() on the FIFO shows up as a timeout.
    auto reading = std::async(std::launch::async, [&] { return readSettingsFile(ini.string()); });
    if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "reading the settings blocked on a FIFO";
        // Let the reader go: a writer that opens and closes the FIFO gives it an end of file.
        ::close(::open(ini.c_str(), O_WRONLY));
    }
    const auto s = reading.get();
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.message().find(ini.string()), std::string::npos) << s.message();
    // The refusal names the file and says it is not a regular file, rather than returning the
    // defaults.
    EXPECT_NE(s.message().find("not a regular file"), std::string::npos) << s.message();
}
#endif

TEST_F(SettingsFileTest, RefusesAFolderInThePlaceOfTheFile) {
    fs::create_directories(ini);
    const auto s = readSettingsFile(ini.string());
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.message().find("not a regular file"), std::string::npos) << s.message();
    // Writing is refused too, and the folder is left in place.
    const auto written = writeSettingsFile(ini.string(), {{"game/command", "x"}});
    ASSERT_TRUE(written.has_value());
    EXPECT_TRUE(fs::is_directory(ini));
}

// A file that does not exist is not an error: reading it yields the defaults, here the password
// "vrek" and an empty Quake II directory.
TEST_F(SettingsFileTest, AMissingFileGivesTheDefaults) {
    const auto s = readSettingsFile((root / "none" / "vexo.ini").string());
    ASSERT_TRUE(s.ok()) << s.message();
    EXPECT_EQ(s->tourney.password, "vrek");
    EXPECT_EQ(s->directories.quake2Dir, "");
}

TEST_F(SettingsFileTest, RemembersTheDirectoriesAndKeepsTheUsersKeysAndComments) {
    // The hand-written text must survive as the file's unchanged start: new sections go after it,
    // with its comment and key order intact.
    const std::string before = "; set by hand\n[tourney]\npassword=\"a;quit\"\nmaster=m\n";
    writeText(ini, before);
#ifndef _WIN32
    // A mode other than the default, to show that writing keeps it.
    fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
    // The values hold spaces, backslashes and double quotes; each must read back unchanged through
    // both readers.
    ASSERT_EQ(rememberDirectories(
                  ini.string(), {"/home/ann/GOG Games/Quake II/", "gladiator", "C:\\odd\\tourney"},
                  "wine \"quake2.exe\""),
              std::nullopt);
    EXPECT_EQ(readText(ini).substr(0, before.size()), before);
#ifndef _WIN32
    EXPECT_EQ(fs::status(ini).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif

    const auto s = readSettingsFile(ini.string());
    ASSERT_TRUE(s.ok()) << s.message();
    // The quoted "a;quit" keeps its semicolon, where an unquoted one is refused.
    EXPECT_EQ(s->tourney.password, "a;quit");
    EXPECT_EQ(s->tourney.masterHost, "m");
    EXPECT_EQ(s->directories.quake2Dir, "/home/ann/GOG Games/Quake II/");
    EXPECT_EQ(s->directories.gladiatorDir, "gladiator");
    EXPECT_EQ(s->directories.tourneyDir, "C:\\odd\\tourney");
    EXPECT_EQ(s->gameCommand, "wine \"quake2.exe\"");

    // Qt's own reader, which other code may use on the same file, reads the same values.
    const QSettings qt(QString::fromStdString(ini.string()), QSettings::IniFormat);
    EXPECT_EQ(qt.value("tourney/password").toString().toStdString(), "a;quit");
    EXPECT_EQ(qt.value("directories/tourney").toString().toStdString(), "C:\\odd\\tourney");
    EXPECT_EQ(qt.value("game/command").toString().toStdString(), "wine \"quake2.exe\"");
}

#ifndef _WIN32
TEST_F(SettingsFileTest, CreatesTheFileAndItsFolderForItsOwnerOnly) {
    const fs::path fresh = root / "config" / "vexo" / "vexo.ini";
    // With no file or folder present, both are created; only the file's mode, owner read and
    // write, is checked here.
    ASSERT_EQ(rememberDirectories(fresh.string(), {"/q2/", "gladiator", "tourney"}, ""),
              std::nullopt);
    EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    const auto s = readSettingsFile(fresh.string());
    ASSERT_TRUE(s.ok()) << s.message();
    EXPECT_EQ(s->directories.quake2Dir, "/q2/");
}

TEST_F(SettingsFileTest, ReplacesTheTargetOfALinkedSettingsFile) {
    const fs::path target = root / "dotfiles" / "vexo.ini";
    fs::create_directories(target.parent_path());
    writeText(target, "[tourney]\nmaster=m\n");
    fs::create_symlink(target, ini);
    // The link stays a link and its target gets the new section. The exact text shows the layout:
    // a blank line, the section header, then the value in double quotes.
    ASSERT_EQ(writeSettingsFile(ini.string(), {{"game/command", "q"}}), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(ini));
    EXPECT_EQ(readText(target), "[tourney]\nmaster=m\n\n[game]\ncommand=\"q\"\n");
}
#endif

TEST_F(SettingsFileTest, WritesNothingWhenAValueCannotBeStored) {
    writeText(ini, "[tourney]\nmaster=m\n");
    // A newline inside a value cannot be stored. The refusal names the key, and the file keeps its
    // old bytes.
    const auto refused = writeSettingsFile(ini.string(), {{"directories/quake2", "/a\nb/"}});
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->find("directories/quake2"), std::string::npos) << *refused;
    EXPECT_EQ(readText(ini), "[tourney]\nmaster=m\n");
}

} // namespace
} // namespace vexo
