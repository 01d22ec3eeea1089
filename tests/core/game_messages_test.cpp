// SPDX-License-Identifier: GPL-3.0-or-later
// How messages show the game's command and how it ended: the command as the system splits it, so
// that a user can paste it back, and an exit status as that system's tools show it.
#include "game_command.h"

#include "case_name.h"
#include "windows_command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vexo;
using Words = std::vector<std::string>;

// One case: a path style, the request whose command is shown, and the exact text expected.
struct Shown {
    const char* what;
    PathStyle style;
    LaunchRequest request;
    std::string shown;
};

void PrintTo(const Shown& c, std::ostream* os) {
    *os << c.what;
}

class ShownCommand : public ::testing::TestWithParam<Shown> {};

TEST_P(ShownCommand, QuotesEachWordAsTheSystemReadsIt) {
    EXPECT_EQ(shownCommand(GetParam().request, GetParam().style), GetParam().shown);
}

const Shown kShown[] = {
    {"posix plain",
     posixPaths(),
     {"/q2/quake2", {"+exec", "vexo.cfg"}, "/q2/"},
     "/q2/quake2 +exec vexo.cfg"},
    {"posix blanks and a quote",
     posixPaths(),
     {"/q2/Quake 2/quake2", {"+set", "name", "Ann's bot", "+exec", "vexo.cfg"}, "/q2/"},
     "'/q2/Quake 2/quake2' +set name 'Ann'\\''s bot' +exec vexo.cfg"},
    {"windows plain",
     windowsPaths(),
     {"C:\\Quake2\\quake2.exe", {"+exec", "vexo.cfg"}, "C:\\"},
     "C:\\Quake2\\quake2.exe +exec vexo.cfg"},
    {"windows blanks",
     windowsPaths(),
     {"C:\\Program Files\\Quake II\\quake2.exe",
      {"+set", "name", "Ann Lee", "+exec", "vexo.cfg"},
      "C:\\"},
     "\"C:\\Program Files\\Quake II\\quake2.exe\" +set name \"Ann Lee\" +exec vexo.cfg"},
    {"windows quotes backslashes and an empty word",
     windowsPaths(),
     {"C:\\q2\\quake2.exe", {"say \"hi\"", "C:\\my dir\\", "", "a\\\\b"}, "C:\\"},
     "C:\\q2\\quake2.exe \"say \\\"hi\\\"\" \"C:\\my dir\\\\\" \"\" a\\\\b"},
    {"windows single quotes are letters",
     windowsPaths(),
     {"C:\\q2\\quake2.exe", {"it's"}, "C:\\"},
     "C:\\q2\\quake2.exe it's"},
    {"windows control characters escaped",
     windowsPaths(),
     {"C:\\q2\\\x1b[2Jq2.exe", {}, "C:\\"},
     "C:\\q2\\\\x1B[2Jq2.exe"},
};

INSTANTIATE_TEST_SUITE_P(GameCommand, ShownCommand, ::testing::ValuesIn(kShown),
                         vexo::testing::caseName<Shown>);

// What a message shows, typed back as the game command, is the same program and arguments.
TEST(ShownCommand, SplitsBackIntoTheSameWords) {
    const Words arguments{"+set", "name", "Ann Lee", "it's", "say \"gg\"", "C:\\a b\\", "", "%x%"};
    for (const std::string program :
         {"C:\\Program Files\\Quake II\\quake2.exe", "/games/Quake 2/quake2", "quake2.exe"}) {
        const LaunchRequest request{program, arguments, "/"};
        Words words{program};
        words.insert(words.end(), arguments.begin(), arguments.end());
        EXPECT_EQ(splitWindowsCommandLine(shownCommand(request, windowsPaths())), words) << program;
        const auto posix = splitGameCommand(shownCommand(request, posixPaths()));
        ASSERT_TRUE(posix.ok()) << posix.message();
        EXPECT_EQ(*posix, words) << program;
    }
}

TEST(GameEndedMessage, ShowsTheCommandAsTheSystemWritesIt) {
    const LaunchRequest request{"C:\\Games\\Quake 2\\quake2.exe", {"+exec", "vexo.cfg"}, "C:\\"};
    // The program is quoted because it contains a blank, and the log's path ends the message.
    EXPECT_EQ(gameEndedMessage(request, {3, false, "", {}}, "C:\\Vexo\\game.log", windowsPaths()),
              "The game (\"C:\\Games\\Quake 2\\quake2.exe\" +exec vexo.cfg) ended as it started, "
              "with exit status 3. It printed nothing.\nAll it printed is in C:\\Vexo\\game.log.");
}

// A Windows program that crashed ends with an NTSTATUS code, whose high bit is set: shown in hex
// as Windows' tools show it, with its name for the common ones; any other status in decimal.
struct Ending {
    const char* what;
    // A long long holds values up to 0xFFFFFFFF as positive numbers.
    long long status;
    // The text expected after "exit status " and before the full stop.
    std::string said;
};

void PrintTo(const Ending& c, std::ostream* os) {
    *os << c.what;
}

class ExitStatus : public ::testing::TestWithParam<Ending> {};

TEST_P(ExitStatus, IsShownAsTheSystemsToolsShowIt) {
    const LaunchRequest request{"C:\\q2\\quake2.exe", {}, "C:\\q2\\"};
    const std::string message =
        gameEndedMessage(request, {GetParam().status, false, "", {}}, "C:\\log", windowsPaths());
    // Only this sentence is checked, so the rest of the message can change without failing these
    // cases.
    const std::string expected = "ended as it started, with exit status " + GetParam().said + ".";
    EXPECT_NE(message.find(expected), std::string::npos) << message;
}

// 0x7FFFFFFF is the largest status shown in decimal and 0x80000000 the smallest shown in hex.
// Codes with no known name, such as 0xE06D7363, appear in upper-case hex without a name.
const Ending kEndings[] = {
    {"ordinary", 3, "3"},
    {"largest ordinary", 0x7FFFFFFF, "2147483647"},
    {"access violation", 0xC0000005, "0xC0000005 (STATUS_ACCESS_VIOLATION)"},
    {"illegal instruction", 0xC000001D, "0xC000001D (STATUS_ILLEGAL_INSTRUCTION)"},
    {"integer divide by zero", 0xC0000094, "0xC0000094 (STATUS_INTEGER_DIVIDE_BY_ZERO)"},
    {"stack overflow", 0xC00000FD, "0xC00000FD (STATUS_STACK_OVERFLOW)"},
    {"control c", 0xC000013A, "0xC000013A (STATUS_CONTROL_C_EXIT)"},
    {"unnamed in upper case", 0xE06D7363, "0xE06D7363"},
    {"smallest with the high bit", 0x80000000, "0x80000000"},
    {"all bits", 0xFFFFFFFF, "0xFFFFFFFF"},
};

INSTANTIATE_TEST_SUITE_P(GameEndedMessage, ExitStatus, ::testing::ValuesIn(kEndings),
                         vexo::testing::caseName<Ending>);

} // namespace
