// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "launch.h"
#include "path_style.h"
#include "result.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

// The game's programs in a Quake II directory, as the disk shows them.
struct GamePrograms {
    bool native = false;          // QUAKE2/quake2 is a regular file that may be run
    bool nativeCannotRun = false; // QUAKE2/quake2 is a regular file without the permission to run
    std::string windows; // quake2.exe as the directory spells it, in any letter case; "" if none
};

// A bare program name (`wine`) as the shell finds it on the PATH; "" when it is not there.
using FindOnPath = std::function<std::string(const std::string& program)>;

// What the game command's rule needs to know of the Quake II directory and the machine.
struct GameCommandFacts {
    bool nativeProgram = false; // QUAKE2/quake2 is a regular executable file
    std::string windowsProgram; // the spelling of quake2.exe in the directory, any case; "" if none
    std::string wine;           // wine as found on the PATH; "" when it is not there
    std::string commandOnPath;  // the setting's bare program as found on the PATH; "" if not found
    bool nativeCannotRun = false; // QUAKE2/quake2 is a regular file without the run permission
};

// The game/command setting split into words as the POSIX shell splits a command, with no
// expansion of any kind: blanks (space, tab, newline) outside quotes end a word; '...' keeps every
// byte between the quotes; "..." keeps every byte but a backslash before " \ $ or a backquote,
// which keeps only that character; outside quotes a backslash keeps the byte after it; a
// backslash before a newline joins the lines. Every other byte is kept as it is, UTF-8 or not.
// Refused when a quote is never closed.
Result<std::vector<std::string>> splitGameCommand(std::string_view setting);

// A program as one word of the setting, which splitGameCommand gives back whole: as it is when it
// holds only letters, digits and - _ . / : , + = @ %, else in single quotes (a single quote in it
// as '\''). For the program a file dialog chose, and for every word a message shows.
std::string gameCommandForProgram(std::string_view program);

// The request as a message shows it: its words quoted as the system splits a command, so that
// what is shown can be typed back as the game command (on Windows by windowsCommandWord, else by
// gameCommandForProgram), escaped as every shown value is (shownValue).
std::string shownCommand(const LaunchRequest& request, const PathStyle& style);

// A program word without a separator (`wine`, `flatpak`): a shell looks it up on the PATH.
bool isBareProgramName(std::string_view word, const PathStyle& style);

// The program, arguments and directory that start the game in `quake2Dir`, with
// "+exec vexo.cfg" appended.
// - `settingWords` (the game/command setting, split as a shell would) when not empty: a bare
//   program is the one found on the PATH, a relative one is taken inside the Quake II directory.
// - Else on Windows QUAKE2\quake2.exe; elsewhere QUAKE2/quake2 when it is a program, else
//   `wine quake2.exe` when the directory holds quake2.exe and wine is on the PATH.
// Refused, saying what was looked for, when nothing can start the game.
Result<LaunchRequest> resolveGameCommand(const std::vector<std::string>& settingWords,
                                         std::string_view quake2Dir, const GameCommandFacts& facts,
                                         const PathStyle& style);

// What resolveGameCommand needs for the setting's words: the directory's programs, and from the
// PATH the setting's bare program, or wine for the Windows program when the directory has no
// native one. The PATH is searched only for these.
GameCommandFacts gameCommandFacts(const std::vector<std::string>& settingWords,
                                  const GamePrograms& programs, const FindOnPath& findOnPath,
                                  const PathStyle& style);

// The launch request for the game/command setting in the Quake II directory, or why there is
// none: the rule above on what the disk and the PATH show. The setting is split as the system
// splits a command: by splitGameCommand, on Windows by splitWindowsCommandLine.
Result<LaunchRequest> gameLaunchRequest(std::string_view setting, std::string_view quake2Dir,
                                        const GamePrograms& programs, const FindOnPath& findOnPath,
                                        const PathStyle& style);

// Whether the request runs a Windows program through Wine: its program's file name begins with
// "wine" (wine, wine64, wine-stable).
bool runsUnderWine(const LaunchRequest& request, const PathStyle& style);

// Whether a program chosen as the game command is a Windows program (NAME.exe, in any letter
// case) on a system that runs it only under wine.
bool needsWine(std::string_view program, const PathStyle& style);

// Whether Windows runs a file as a program: its name ends in .exe, .bat or .cmd, in any letter
// case (a batch file is run by cmd).
bool isWindowsProgram(std::string_view program);

// What the game command's chooser says of such a program when wine is not on the PATH.
std::string wineMissingFor(std::string_view program);

// The game command for the program the chooser gave: the program as one word (on Windows as
// windowsCommandWord writes a program), after "wine" when it needs wine; refused when it does and
// `wineFound` (asked only then) says wine is not there.
Result<std::string> gameCommandForChosen(std::string_view program, const PathStyle& style,
                                         const std::function<bool()>& wineFound);

// How a game that ended while Vexo watched it is reported.
struct GameEnd {
    // The exit status (on Windows the process's 32-bit exit code, as it is), or the signal's
    // number when it crashed.
    long long status = 0;
    bool crashed = false; // ended by a signal
    std::string signalName;
    std::vector<std::string> lastLines; // the end of its output
    bool atStart = true;   // it ended while Vexo watched its start, not after a run of its own
    long long seconds = 0; // how long it ran
};

// "The game (COMMAND) ended as it started, with exit status 3." (or "ended after 240 seconds")
// with the last lines of its output and where the whole output is; COMMAND as shownCommand shows
// it for `style`. A status only Windows gives, its high bit set (a crash's NTSTATUS), is shown in
// hex as Windows' tools show it: "exit status 0xC0000005 (STATUS_ACCESS_VIOLATION)".
std::string gameEndedMessage(const LaunchRequest& request, const GameEnd& end,
                             std::string_view logFile, const PathStyle& style);

} // namespace vexo
