// SPDX-License-Identifier: GPL-3.0-or-later
// The game command typed on Windows, split as Windows programs read their command line.
#include "windows_command_line.h"

#include "case_name.h"
#include "game_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vexo;
using Words = std::vector<std::string>;

// One case of the table: `what` is the label the case is reported by, `line` is the command line
// as typed, and `words` is the exact list the split must give, in order and with empty words
// counted.
struct Split {
    const char* what;
    std::string line;
    Words words;
};

// GoogleTest finds this overload for the parameter type, so a failing case prints only its label
// rather than the raw line with its backslashes and bytes.
void PrintTo(const Split& c, std::ostream* os) {
    *os << c.what;
}

class SplitWindowsCommandLine : public ::testing::TestWithParam<Split> {};

TEST_P(SplitWindowsCommandLine, AsAWindowsProgramReadsIt) {
    // The whole vector is compared, so an extra, missing or reordered word fails the case as
    // surely as a wrong character.
    EXPECT_EQ(splitWindowsCommandLine(GetParam().line), GetParam().words);
}

// The program word follows other rules than the arguments: a backslash is always itself there,
// even before its closing quote, while in an argument a run of backslashes before a quote is
// halved. For example, in "a\\\"b" (three backslashes and a quote) the odd run gives one backslash
// and a literal quote, so the word is a\"b; in "a\\\\\"b c\"" (four and a quote) the even run
// gives two backslashes and the quote opens a quoted part, so the word is a\\b c.
const Split kSplits[] = {
    // The program word.
    {"backslashes in the program are kept",
     "C:\\Quake2\\quake2.exe +set a 1",
     {"C:\\Quake2\\quake2.exe", "+set", "a", "1"}},
    {"a quoted program keeps its blanks",
     "\"C:\\Program Files\\Quake II\\quake2.exe\" +exec x",
     {"C:\\Program Files\\Quake II\\quake2.exe", "+exec", "x"}},
    {"a part of the program quoted",
     "C:\\\"Program Files\"\\q2.exe",
     {"C:\\Program Files\\q2.exe"}},
    {"a backslash before the program's closing quote is itself",
     "\"C:\\Quake2\\\" a",
     {"C:\\Quake2\\", "a"}},
    {"a network path",
     "\\\\server\\games\\q2.exe \\\\server\\x",
     {"\\\\server\\games\\q2.exe", "\\\\server\\x"}},
    {"a program's quote never closed runs to the end",
     "\"C:\\Quake 2\\q2.exe +a",
     {"C:\\Quake 2\\q2.exe +a"}},
    // Blanks.
    {"spaces and tabs between words, none before the first",
     " \t q2.exe \t+set  a ",
     {"q2.exe", "+set", "a"}},
    {"nothing", " \t ", {}},
    {"empty quoted arguments", "q2.exe \"\" \"\"", {"q2.exe", "", ""}},
    // The arguments, as Windows' own documentation shows them.
    {"a quoted argument keeps blanks", "q2.exe \"a b c\" d e", {"q2.exe", "a b c", "d", "e"}},
    {"an escaped quote, and an escaped backslash before a quote",
     "q2.exe \"ab\\\"c\" \"\\\\\" d",
     {"q2.exe", "ab\"c", "\\", "d"}},
    {"backslashes not before a quote are themselves; quotes inside a word",
     "q2.exe a\\\\\\b d\"e f\"g h",
     {"q2.exe", "a\\\\\\b", "de fg", "h"}},
    {"an odd run of backslashes before a quote: half of them and a literal quote",
     "q2.exe a\\\\\\\"b c d",
     {"q2.exe", "a\\\"b", "c", "d"}},
    {"an even run of backslashes before a quote: half of them, and the quote opens",
     "q2.exe a\\\\\\\\\"b c\" d e",
     {"q2.exe", "a\\\\b c", "d", "e"}},
    {"two quotes inside quotes are one, and the quoted part goes on",
     "q2.exe a\"b\"\" c d",
     {"q2.exe", "ab\" c d"}},
    {"an argument's quote never closed runs to the end",
     "q2.exe +set name \"Ann B",
     {"q2.exe", "+set", "name", "Ann B"}},
    {"a trailing backslash is itself", "q2.exe C:\\Quake2\\", {"q2.exe", "C:\\Quake2\\"}},
    // Nothing is expanded, and every byte is kept.
    {"no expansion",
     "%ProgramFiles%\\q2.exe ^& a;b|c > %TEMP% 'x y'",
     {"%ProgramFiles%\\q2.exe", "^&", "a;b|c", ">", "%TEMP%", "'x", "y'"}},
    {"UTF-8 and bytes that are not",
     "C:\\\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B\\q2.exe caf\xE9",
     {"C:\\\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B\\q2.exe", "caf\xE9"}},
};

// Each case takes its generated test name from its Split through caseName, so a failure names the
// row by its label.
INSTANTIATE_TEST_SUITE_P(WindowsCommandLine, SplitWindowsCommandLine, ::testing::ValuesIn(kSplits),
                         vexo::testing::caseName<Split>);

// A word written for the command line comes back whole, and a plain one stays as it is.
TEST(WindowsCommandWord, ComesBackWhole) {
    // Round trip: each word, quoted as the program (true) or as an argument (false), must split
    // back into exactly that one word, with blanks, tabs, an empty word and a byte that is not
    // UTF-8 included.
    for (const std::string word :
         {"C:\\Quake2\\quake2.exe", "C:\\Program Files\\Quake II\\quake2.exe", "C:\\Quake 2\\",
          "\\\\server\\games\\q2.exe", "", "tab\there", "caf\xE9"}) {
        EXPECT_EQ(splitWindowsCommandLine(windowsCommandWord(word, true)), Words{word}) << word;
        EXPECT_EQ(splitWindowsCommandLine("q2.exe " + windowsCommandWord(word, false)),
                  (Words{"q2.exe", word}))
            << word;
    }
    // Words holding quotes and backslashes are only tried as arguments, where a quote can be
    // escaped at all.
    for (const std::string word :
         {"say \"hi\"", "a\\\"b", "ends\\", "ends \\\\", "\"", "\\\"\\", "\"\"", "x\"\" y"}) {
        EXPECT_EQ(splitWindowsCommandLine("q2.exe " + windowsCommandWord(word, false)),
                  (Words{"q2.exe", word}))
            << word;
    }
    // A word with no blank and no quote is returned unchanged.
    EXPECT_EQ(windowsCommandWord("C:\\Quake2\\quake2.exe", true), "C:\\Quake2\\quake2.exe");
    // As the program, the trailing backslash stays single before the added closing quote, since
    // the program word never reads a backslash as an escape.
    EXPECT_EQ(windowsCommandWord("C:\\Quake 2\\", true), "\"C:\\Quake 2\\\"");
    // As an argument, the trailing backslash is doubled, to two, so that the closing quote after
    // it is not read as an escaped literal quote.
    EXPECT_EQ(windowsCommandWord("a b\\", false), "\"a b\\\\\"");
}

// On Windows the game command's words are Windows' words; elsewhere they are the shell's.
TEST(WindowsGameCommand, IsSplitByTheSystemsRules) {
    // `none` maps any string to an empty one.
    const auto none = [](const std::string&) { return std::string(); };
    const std::string typed = "\"C:\\Program Files\\Quake II\\quake2.exe\" +set name \"Ann B\"";
    const auto onWindows = gameLaunchRequest(typed, "C:\\Quake2", {}, none, windowsPaths());
    ASSERT_TRUE(onWindows.ok()) << onWindows.message();
    EXPECT_EQ(onWindows->program, "C:\\Program Files\\Quake II\\quake2.exe");
    // The typed words after the program come first, with the quoted "Ann B" kept as one word, and
    // "+exec vexo.cfg" is appended after them.
    EXPECT_EQ(onWindows->arguments, (Words{"+set", "name", "Ann B", "+exec", "vexo.cfg"}));

    const auto bare =
        gameLaunchRequest("C:\\Quake2\\q2.exe", "C:\\Quake2", {}, none, windowsPaths());
    ASSERT_TRUE(bare.ok()) << bare.message();
    EXPECT_EQ(bare->program, "C:\\Quake2\\q2.exe");

    // With POSIX path rules, the same style of line is split by shell rules, where a backslash
    // outside quotes escapes the next character, so C:\a comes out as C:a.
    const auto onPosix = gameLaunchRequest("/x/q2 C:\\a", "/x", {}, none, posixPaths());
    ASSERT_TRUE(onPosix.ok()) << onPosix.message();
    EXPECT_EQ(onPosix->arguments.front(), "C:a");
}

// A program a file dialog chose on Windows is one word of the command as Windows splits it.
TEST(WindowsGameCommand, ForAChosenProgramIsOneWindowsWord) {
    // `never` answers false to every call.
    const auto never = [] { return false; };
    const std::string program = "C:\\Program Files\\Quake II\\quake2.exe";
    const auto command = gameCommandForChosen(program, windowsPaths(), never);
    ASSERT_TRUE(command.ok()) << command.message();
    // A chosen program with blanks is wrapped in double quotes, and the split at the next line
    // proves it stays one word; the program without blanks below comes back bare.
    EXPECT_EQ(*command, "\"" + program + "\"");
    EXPECT_EQ(splitWindowsCommandLine(*command), Words{program});
    EXPECT_EQ(*gameCommandForChosen("C:\\Quake2\\quake2.exe", windowsPaths(), never),
              "C:\\Quake2\\quake2.exe");
}

// What Windows runs as a program, by its name: the game command's program must be one.
TEST(WindowsGameCommand, AProgramIsAnExeBatOrCmdFile) {
    // The check goes by the extension of the last path part, in any letter case, so a dot in a
    // folder name counts for nothing.
    for (const char* program : {"C:\\Quake2\\quake2.exe", "C:\\Quake2\\QUAKE2.EXE",
                                "D:/Games/q2.Bat", "start.cmd", "C:\\a.b\\q2.exe"})
        EXPECT_TRUE(isWindowsProgram(program)) << program;
    // No extension, a further extension after .exe, .exe on a folder rather than the file, the
    // bare word "exe" and the empty string are each refused.
    for (const char* program : {"C:\\Quake2\\quake2", "C:\\Quake2\\readme.txt",
                                "C:\\Quake2\\quake2.exe.lnk", "C:\\q2.exe\\quake2", "exe", ""})
        EXPECT_FALSE(isWindowsProgram(program)) << program;
}

} // namespace
