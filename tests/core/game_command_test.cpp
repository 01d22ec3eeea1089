// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_command.h"

#include "case_name.h"
#include "result_printers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vexo;
using Words = std::vector<std::string>;

// kDir is the Quake II directory that every POSIX resolveGameCommand call below starts from.
const char* const kDir = "/home/ann/quake2/";

// setting holds the game command already split into words; facts holds what was found in the
// directory and on the PATH.
struct CommandCase {
    const char* what;
    Words setting;
    GameCommandFacts facts;
    LaunchRequest expected;
};

void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.what;
}

class ResolveGameCommand : public ::testing::TestWithParam<CommandCase> {};

// Every case here must give kDir as its working directory, so the expected LaunchRequest leaves
// that field empty and is not compared.
TEST_P(ResolveGameCommand, GivesTheProgramItsArgumentsAndTheDirectory) {
    const auto& c = GetParam();
    const auto r = resolveGameCommand(c.setting, kDir, c.facts, posixPaths());
    ASSERT_TRUE(r.ok()) << r.message();
    EXPECT_EQ(r->program, c.expected.program);
    EXPECT_EQ(r->arguments, c.expected.arguments);
    EXPECT_EQ(r->workingDirectory, kDir);
}

// kEverything has the native program present, a Windows program spelled "QUAKE2.EXE", wine found,
// and no PATH answer for a command.
const GameCommandFacts kEverything{true, "QUAKE2.EXE", "/usr/bin/wine", ""};

// Traces: with an empty setting, the native program kDir+"quake2" comes first. Without it, wine
// runs the Windows program with its name spelled as found. A bare word takes commandOnPath, while
// an absolute word is kept as it is. A word holding a separator, even "./quake2", is joined to
// kDir and not looked up. "+exec vexo.cfg" always follows the setting's own arguments.
INSTANTIATE_TEST_SUITE_P(
    GameCommand, ResolveGameCommand,
    ::testing::Values(
        CommandCase{"native program first",
                    {},
                    kEverything,
                    {"/home/ann/quake2/quake2", {"+exec", "vexo.cfg"}, ""}},
        CommandCase{"the Windows program under wine, as spelled",
                    {},
                    {false, "QUAKE2.EXE", "/usr/bin/wine", ""},
                    {"/usr/bin/wine", {"QUAKE2.EXE", "+exec", "vexo.cfg"}, ""}},
        CommandCase{"a bare program from the PATH",
                    {"wine", "quake2.exe"},
                    {false, "", "", "/opt/wine/bin/wine"},
                    {"/opt/wine/bin/wine", {"quake2.exe", "+exec", "vexo.cfg"}, ""}},
        CommandCase{"an absolute program as it is",
                    {"/usr/lib/yamagi-quake2/quake2", "+set", "vid_fullscreen", "0"},
                    kEverything,
                    {"/usr/lib/yamagi-quake2/quake2",
                     {"+set", "vid_fullscreen", "0", "+exec", "vexo.cfg"},
                     ""}},
        CommandCase{"a relative program inside the Quake II directory",
                    {"bin/q2"},
                    kEverything,
                    {"/home/ann/quake2/bin/q2", {"+exec", "vexo.cfg"}, ""}},
        CommandCase{"a program in the current folder is not looked up on the PATH",
                    {"./quake2", "-portable"},
                    {false, "", "", "/usr/games/quake2"},
                    {"/home/ann/quake2/./quake2", {"-portable", "+exec", "vexo.cfg"}, ""}},
        CommandCase{"flatpak with its arguments",
                    {"flatpak", "run", "org.yamagi.YamagiQ2"},
                    {false, "", "", "/usr/bin/flatpak"},
                    {"/usr/bin/flatpak", {"run", "org.yamagi.YamagiQ2", "+exec", "vexo.cfg"}, ""}}),
    vexo::testing::caseName<CommandCase>);

// adviseWine says whether the message must contain "Install wine"; said lists fragments that must
// each appear somewhere in the message.
TEST(ResolveGameCommandRefusal, SaysWhatWasLookedFor) {
    const struct {
        const char* name;
        Words setting;
        GameCommandFacts facts;
        std::vector<const char*> said;
        bool adviseWine = false; // installing wine would help
    } cases[] = {
        {"nothing at all",
         {},
         {},
         {"/home/ann/quake2/quake2", "no quake2.exe", "game/command", "wine quake2.exe"}},
        {"quake2.exe without wine",
         {},
         {false, "Quake2.exe", "", ""},
         {"/home/ann/quake2/quake2", "Quake2.exe needs wine", "game/command"},
         true},
        {"wine without quake2.exe",
         {},
         {false, "", "/usr/bin/wine", ""},
         {"no quake2.exe", "game/command"}},
        {"a bare program not on the PATH",
         {"yquake2", "+set", "x"},
         {true, "quake2.exe", "/usr/bin/wine", ""},
         {"\"yquake2\"", "game/command", "not on the PATH"}},
        {"a game file that may not be run",
         {},
         {false, "", "", "", true},
         {"the file /home/ann/quake2/quake2 is not a program that can be run", "chmod +x"}},
    };
    // The cases show what the refusal must name: the programs looked for, the setting key
    // "game/command", a bare name missing from the PATH, and "chmod +x" when the fifth fact marks
    // the game file as not runnable.
    for (const auto& c : cases) {
        const auto r = resolveGameCommand(c.setting, kDir, c.facts, posixPaths());
        ASSERT_FALSE(r.ok()) << c.name;
        for (const char* s : c.said)
            EXPECT_NE(r.message().find(s), std::string::npos) << c.name << ": " << r.message();
        EXPECT_EQ(r.message().find("Install wine") != std::string::npos, c.adviseWine)
            << c.name << ": " << r.message();
    }
}

TEST(ResolveGameCommandOnWindows, StartsQuake2ExeOrTheSetting) {
    // With an empty setting on Windows, the program is the Quake II directory plus "quake2.exe".
    const auto byDefault = resolveGameCommand({}, "c:\\quake2\\", {}, windowsPaths());
    ASSERT_TRUE(byDefault.ok()) << byDefault.message();
    EXPECT_EQ(byDefault->program, "c:\\quake2\\quake2.exe");
    EXPECT_EQ(byDefault->arguments, (Words{"+exec", "vexo.cfg"}));

    const struct {
        const char* word;
        const char* program;
    } cases[] = {
        {"d:\\q2\\q2.exe", "d:\\q2\\q2.exe"},
        {"bin/q2.exe", "c:\\quake2\\bin/q2.exe"},
        {"\\\\server\\q2.exe", "\\\\server\\q2.exe"},
        {"q2.exe", "C:\\Windows\\q2.exe"},
    };
    // The directory "c:\quake2" has no trailing separator, so "bin/q2.exe" gets one backslash
    // inserted and keeps its own '/'. Drive and network paths are kept as they are. A bare
    // "q2.exe" takes commandOnPath.
    for (const auto& c : cases) {
        const auto r = resolveGameCommand({c.word}, "c:\\quake2",
                                          {false, "", "", "C:\\Windows\\q2.exe"}, windowsPaths());
        ASSERT_TRUE(r.ok()) << c.word << ": " << r.message();
        EXPECT_EQ(r->program, c.program) << c.word;
    }
}

TEST(RunsUnderWine, LooksAtTheProgramsFileName) {
    const struct {
        const char* program;
        bool wine;
    } cases[] = {
        {"/usr/bin/wine", true},
        {"/opt/wine-stable/bin/wine64", true},
        {"wine", true},
        {"/home/wine/quake2/quake2", false},
        {"/usr/lib/yamagi-quake2/quake2", false},
    };
    // Only the program's last path part counts: "wine" and "wine64" run under wine, but a folder
    // named "wine" earlier in the path does not.
    for (const auto& c : cases)
        EXPECT_EQ(runsUnderWine({c.program, {}, ""}, posixPaths()), c.wine) << c.program;
}

// A Windows program chosen as the game command runs under wine, except on Windows itself.
TEST(NeedsWine, AWindowsProgramOutsideWindows) {
    const struct {
        const char* program;
        PathStyle style;
        bool wine;
    } cases[] = {
        {"/home/ann/Quake 2/quake2.exe", posixPaths(), true},
        {"/home/ann/q2/QUAKE2.EXE", posixPaths(), true},
        {"/home/ann/q2/quake2", posixPaths(), false},
        {"/home/ann/q2.exe/quake2", posixPaths(), false},
        {"/home/ann/q2/exe", posixPaths(), false},
        {"c:\\quake2\\quake2.exe", windowsPaths(), false},
    };
    // needsWine looks at the file name's ".exe" ending in any letter case, not at a folder's. A
    // file named "exe" does not need wine, and no program does under Windows rules.
    for (const auto& c : cases)
        EXPECT_EQ(needsWine(c.program, c.style), c.wine) << c.program;
    EXPECT_EQ(wineMissingFor("/home/ann/q2/quake2.exe"),
              "/home/ann/q2/quake2.exe is a Windows program: it runs under wine, which is not on "
              "the PATH. Install wine, or choose the game's own Linux program.");
}

// The chooser's command: wine is asked for only when the program needs it, and its absence refuses.
TEST(GameCommandForChosen, AddsWineOrSaysItIsMissing) {
    const struct {
        const char* program;
        PathStyle style;
        bool wineFound;
        const char* command; // nullptr: refused
        bool wineAsked;
    } cases[] = {
        {"/q2/Quake 2/quake2.exe", posixPaths(), true, "wine '/q2/Quake 2/quake2.exe'", true},
        {"/q2/quake2.exe", posixPaths(), false, nullptr, true},
        {"/q2/quake2", posixPaths(), false, "/q2/quake2", false},
        {"c:\\quake2\\quake2.exe", windowsPaths(), false, "c:\\quake2\\quake2.exe", false},
    };
    for (const auto& c : cases) {
        bool asked = false;
        // The callback records that it ran, so the test sees whether the wine lookup was made at
        // all.
        const auto r = gameCommandForChosen(c.program, c.style, [&] {
            asked = true;
            return c.wineFound;
        });
        EXPECT_EQ(asked, c.wineAsked) << c.program;
        if (c.command)
            EXPECT_EQ(r.ok() ? *r : r.message(), c.command);
        else
            EXPECT_EQ(r.ok() ? *r : r.message(), wineMissingFor(c.program));
    }
}

TEST(GameEndedMessage, GivesTheStatusTheLastLinesAndTheLog) {
    const LaunchRequest request{"/usr/bin/wine", {"quake2.exe", "+exec", "vexo.cfg"}, "/q2/"};
    // The GameEnd here is exit status 3, not signalled, with two last lines. Its atStart is left
    // as constructed, and the text says "ended as it started". Lines are indented four spaces, and
    // a blank line comes before the log sentence.
    const auto exited = gameEndedMessage(
        request, {3, false, "", {"err:module:import_dll Library gamex86.dll not found", "bye"}},
        "/home/ann/.local/state/vexo/game.log", posixPaths());
    EXPECT_EQ(exited, "The game (/usr/bin/wine quake2.exe +exec vexo.cfg) ended as it started, "
                      "with exit status 3. Its last lines:\n"
                      "    err:module:import_dll Library gamex86.dll not found\n"
                      "    bye\n"
                      "\nAll it printed is in /home/ann/.local/state/vexo/game.log.");
    const auto crashed =
        gameEndedMessage(request, {11, true, "Segmentation fault", {}}, "/log", posixPaths());
    EXPECT_NE(crashed.find("killed by signal 11 (Segmentation fault). It printed nothing."),
              std::string::npos)
        << crashed;
}

// Waited for to its end, a game that ran a while did not end "as it started".
TEST(GameEndedMessage, SaysHowLongAGameWaitedForRan) {
    const LaunchRequest request{"/q2/quake2", {"+exec", "vexo.cfg"}, "/q2/"};
    GameEnd end{1, false, "", {}};
    // Setting atStart to false with seconds at 4 changes the wording to "ended after 4 seconds".
    end.atStart = false;
    end.seconds = 4;
    EXPECT_EQ(gameEndedMessage(request, end, "/log", posixPaths()),
              "The game (/q2/quake2 +exec vexo.cfg) ended after 4 seconds, with exit status 1. It "
              "printed nothing.\nAll it printed is in /log.");
}

// The command and the log are values: shown quoted as the setting would hold them, and escaped.
TEST(GameEndedMessage, ShowsTheCommandAndTheLogEscaped) {
    const LaunchRequest request{"/q2/Quake 2/\x1b[2Jq2", {"+exec", "vexo.cfg"}, "/q2/"};
    const auto said =
        gameEndedMessage(request, {1, false, "", {}}, "/state/\xE2\x80\xAElog", posixPaths());
    EXPECT_NE(said.find("('/q2/Quake 2/\\x1B[2Jq2' +exec vexo.cfg)"), std::string::npos) << said;
    EXPECT_NE(said.find("/state/\\u202Elog."), std::string::npos) << said;
    EXPECT_EQ(said.find('\x1b'), std::string::npos);
}

// The game command as the POSIX shell splits it, with nothing expanded and every byte kept.
struct Split {
    const char* what;
    std::string setting;
    Words words;
};

void PrintTo(const Split& c, std::ostream* os) {
    *os << c.what;
}

class SplitGameCommand : public ::testing::TestWithParam<Split> {};

TEST_P(SplitGameCommand, AsTheShellSplitsIt) {
    // splitGameCommand returns a result that can refuse, so success is asserted before its words
    // are read.
    const auto words = splitGameCommand(GetParam().setting);
    ASSERT_TRUE(words.ok()) << words.message();
    EXPECT_EQ(*words, GetParam().words);
}

// Traces: tab and newline separate words like blanks. Inside double quotes, a backslash escapes
// only a quote, a backslash, a dollar or a backquote, so "\x" keeps both bytes. A
// backslash-newline joins the lines, and a trailing backslash stays itself. Adjacent quoted parts
// form one word, and empty quotes give empty words. "$", "~", globs, backquotes, ";" and "|" stay
// literal.
const Split kSplits[] = {
    {"blanks between words", " wine\tquake2.exe \n +set  a ", {"wine", "quake2.exe", "+set", "a"}},
    {"nothing", "  ", {}},
    {"single quotes keep blanks", "'/x/Quake 2/q2' +exec", {"/x/Quake 2/q2", "+exec"}},
    {"single quotes keep backslashes and double quotes",
     "'C:\\Games\\\"q2\".exe'",
     {"C:\\Games\\\"q2\".exe"}},
    {"double quotes keep blanks and single quotes", "\"/x/it's here/q2\"", {"/x/it's here/q2"}},
    {"double quotes escape a quote, a backslash, a dollar and a backquote",
     "\"a\\\"b\\\\c\\$d\\`e\\xf\"",
     {"a\"b\\c$d`e\\xf"}},
    {"a backslash outside quotes keeps the next byte",
     "/x/Quake\\ 2/q2 \\'a\\\\",
     {"/x/Quake 2/q2", "'a\\"}},
    {"a backslash before a newline joins the lines",
     "wine \\\n quake2.exe",
     {"wine", "quake2.exe"}},
    {"a trailing backslash is itself", "q2\\", {"q2\\"}},
    {"quotes join into one word", "a'b c'\"d e\"f", {"ab cd ef"}},
    {"an empty word in quotes", "q2 '' \"\"", {"q2", "", ""}},
    {"no expansion",
     "$HOME/q2 ~ *.exe `id` $(id) a;b|c",
     {"$HOME/q2", "~", "*.exe", "`id`", "$(id)", "a;b|c"}},
    {"bytes that are not UTF-8", "/x/caf\xE9/q2 '\xFF\xFE'", {"/x/caf\xE9/q2", "\xFF\xFE"}},
};

INSTANTIATE_TEST_SUITE_P(GameCommand, SplitGameCommand, ::testing::ValuesIn(kSplits),
                         vexo::testing::caseName<Split>);

TEST(SplitGameCommandRefusal, NamesTheQuoteNeverClosed) {
    // In the third setting the backslash escapes what would have been the closing double quote, so
    // that quote is never closed.
    for (const char* setting : {"wine 'quake2.exe", "wine \"quake2.exe", "wine \"q2\\\""}) {
        const auto words = splitGameCommand(setting);
        ASSERT_FALSE(words.ok()) << setting;
        EXPECT_NE(words.message().find("never closed"), std::string::npos) << words.message();
        EXPECT_NE(words.message().find("game/command"), std::string::npos) << words.message();
    }
}

// A program a file dialog chose is one word of the setting, whatever its path holds, and a
// plain path stays as it is.
TEST(GameCommandForProgram, IsOneWordOfTheSetting) {
    // Each path, even an empty one or a lone quote, must split back into exactly one word equal to
    // it. Each const char* converts to a std::string as it is read.
    for (const std::string program :
         {"/games/quake2/quake2", "/games/Quake 2/quake2", "C:\\Games\\Quake 2\\quake2.exe",
          "/games/a\"b/quake2", "/games/\"Quake 2\"/quake2", "/games/tab\there/quake2",
          "/games/'quoted'/quake2", "/games/$HOME/`id`/q2", "/games/caf\xE9/q2", "/games/a\\\n/q2",
          "/games/line\nbreak/q2", "", "'"}) {
        const auto words = splitGameCommand(gameCommandForProgram(program));
        ASSERT_TRUE(words.ok()) << program;
        EXPECT_EQ(*words, Words{program}) << program;
    }
    EXPECT_EQ(gameCommandForProgram("/usr/lib/yamagi-quake2/quake2"),
              "/usr/lib/yamagi-quake2/quake2");
    // A single quote inside the path is written as '\'' (close the quotes, an escaped quote,
    // reopen them) within single quotes.
    EXPECT_EQ(gameCommandForProgram("/x/Quake 2/it's"), "'/x/Quake 2/it'\\''s'");
}

// The PATH is searched only for what the rule uses: the setting's bare program, or wine when the
// directory holds the Windows program alone.
struct Looked {
    const char* what;
    // programs is what the Quake II directory holds; asked lists the names findOnPath is expected
    // to be called with, in order.
    Words setting;
    GamePrograms programs;
    bool windows;
    Words asked;
    std::string wine, commandOnPath; // as the facts hold them
};

void PrintTo(const Looked& c, std::ostream* os) {
    *os << c.what;
}

class GameCommandFactsOfThePath : public ::testing::TestWithParam<Looked> {};

TEST_P(GameCommandFactsOfThePath, AreAskedOnlyWhenTheRuleNeedsThem) {
    const Looked& c = GetParam();
    Words asked;
    // The stub records each name it is asked for and answers "/found/" plus that name, so the
    // facts show both what was asked and where the answer was stored.
    const FindOnPath findOnPath = [&](const std::string& program) {
        asked.push_back(program);
        return "/found/" + program;
    };
    const auto style = c.windows ? windowsPaths() : posixPaths();
    const auto facts = gameCommandFacts(c.setting, c.programs, findOnPath, style);
    EXPECT_EQ(asked, c.asked);
    // The facts copy the native and Windows program entries from programs unchanged.
    EXPECT_EQ(facts.nativeProgram, c.programs.native);
    EXPECT_EQ(facts.windowsProgram, c.programs.windows);
    EXPECT_EQ(facts.wine, c.wine);
    EXPECT_EQ(facts.commandOnPath, c.commandOnPath);
}

// Only a bare first word is looked up, as "flatpak"; absolute words and words with a separator are
// not. With an empty setting, "wine" is asked for only when the directory holds the Windows
// program alone under POSIX rules, and never under Windows rules.
INSTANTIATE_TEST_SUITE_P(
    GameCommand, GameCommandFactsOfThePath,
    ::testing::Values(
        Looked{"a bare program", {"flatpak", "run"}, {}, false, {"flatpak"}, "", "/found/flatpak"},
        Looked{"an absolute program", {"/usr/bin/wine"}, {}, false, {}, "", ""},
        Looked{"a program inside the directory", {"bin/q2"}, {true, false, ""}, false, {}, "", ""},
        Looked{"the native program", {}, {true, false, "quake2.exe"}, false, {}, "", ""},
        Looked{"the Windows program alone",
               {},
               {false, false, "Quake2.exe"},
               false,
               {"wine"},
               "/found/wine",
               ""},
        Looked{"no program", {}, {false, true, ""}, false, {}, "", ""},
        Looked{
            "the Windows program on Windows", {}, {false, false, "quake2.exe"}, true, {}, "", ""}),
    vexo::testing::caseName<Looked>);

} // namespace
