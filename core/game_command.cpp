// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_command.h"

#include "console_text.h"
#include "text.h"
#include "windows_command_line.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace vexo {
namespace {

// The length limit passed to shownText for each of the game's last output lines.
constexpr std::size_t kShownLine = 200;

// Scans back for the last separator; a path with none comes back whole, and one ending in a
// separator gives an empty name.
std::string_view fileNameOf(std::string_view path, const PathStyle& style) {
    for (std::size_t i = path.size(); i-- > 0;) {
        if (style.isSeparator(path[i]))
            return path.substr(i + 1);
    }
    return path;
}

std::string nothingToStart(std::string_view quake2Dir, const GameCommandFacts& facts,
                           const PathStyle& style) {
    // The native program's full path, as shownValue shows it, names what was looked for in either
    // wording below.
    const std::string native = shownValue(pathInside(quake2Dir, "quake2", style));
    const std::string program = facts.nativeCannotRun
                                    ? "the file " + native +
                                          " is not a program that can be run (it lacks the "
                                          "permission to run; chmod +x gives it)"
                                    : "there is no program " + native;
    // Wine helps only a directory that holds the Windows program.
    const bool windows = !facts.windowsProgram.empty();
    const std::string other = windows ? "its " + shownValue(facts.windowsProgram) +
                                            " needs wine, which is not on the PATH"
                                      : std::string("no quake2.exe in it either");
    return "Cannot start Quake II in " + shownValue(quake2Dir) + ": " + program + ", " + other +
           ", and the game command (setting game/command) is empty. " +
           (windows ? "Install wine, or set" : "Set") +
           " the game command, e.g. \"wine quake2.exe\" or \"/usr/lib/yamagi-quake2/quake2\".";
}

// Only these three bytes split words; a carriage return or other control byte stays inside a word.
bool separatesWords(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// Inside double quotes a backslash escapes only these; before any other byte it is itself.
bool escapedInDoubleQuotes(char c) {
    return c == '"' || c == '\\' || c == '$' || c == '`' || c == '\n';
}

// Bytes that need no quoting, so a path such as /usr/games/quake2 is written back bare.
bool plainWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("-_./:,+=@%").find(c) != std::string_view::npos;
}

// A Windows exit code with its high bit set is an NTSTATUS, such as the code of a crash: shown as
// Windows' tools show it, in hex with 8 upper-case digits, and named when it is a common one.
std::string windowsStatus(std::uint32_t code) {
    static constexpr struct {
        std::uint32_t code;
        const char* name;
    } kNames[] = {
        {0xC0000005, "STATUS_ACCESS_VIOLATION"},       {0xC000001D, "STATUS_ILLEGAL_INSTRUCTION"},
        {0xC0000094, "STATUS_INTEGER_DIVIDE_BY_ZERO"}, {0xC00000FD, "STATUS_STACK_OVERFLOW"},
        {0xC000013A, "STATUS_CONTROL_C_EXIT"},
    };
    // Eight hex digits, top nibble first: 0xC0000005 gives C at shift 28, then six zeros, then 5
    // at shift 0.
    std::string shown = "0x";
    for (int shift = 28; shift >= 0; shift -= 4)
        shown += "0123456789ABCDEF"[(code >> shift) & 0xF];
    for (const auto& known : kNames) {
        if (known.code == code)
            shown += " (" + std::string(known.name) + ")";
    }
    return shown;
}

std::string exitStatus(long long status) {
    // Only values that fit 32 bits with the high bit set are NTSTATUS codes: 3221225477 is shown
    // as 0xC0000005 (STATUS_ACCESS_VIOLATION); negative or larger values stay decimal.
    if (status >= 0x80000000LL && status <= 0xFFFFFFFFLL)
        return windowsStatus(static_cast<std::uint32_t>(status));
    return std::to_string(status);
}

} // namespace

Result<std::vector<std::string>> splitGameCommand(std::string_view s) {
    using R = Result<std::vector<std::string>>;
    const auto unclosed = [](const char* quote) {
        return R::refused(std::string("The game command (setting game/command) has a ") + quote +
                          " that is never closed.");
    };
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        // A backslash-newline outside quotes is dropped before the blank test, so the newline
        // neither ends the word nor is kept.
        if (c == '\\' && i + 1 < s.size() && s[i + 1] == '\n') {
            ++i;
            continue;
        }
        if (separatesWords(c)) {
            if (inWord)
                words.push_back(std::exchange(word, {}));
            inWord = false;
            continue;
        }
        // Set before the quote cases so that '' or "" alone still yields one empty word.
        inWord = true;
        if (c == '\'') {
            const auto close = s.find('\'', i + 1);
            if (close == std::string_view::npos)
                return unclosed("single quote (')");
            word.append(s.substr(i + 1, close - i - 1));
            // Left on the closing quote; the loop's ++i steps past it.
            i = close;
        } else if (c == '"') {
            // The short-circuit matters: s[++i] moves onto the escaped byte only when it is one of
            // escapedInDoubleQuotes' bytes, and an escaped newline is then skipped; a backslash
            // before any other byte is appended and the next byte is read on the next pass.
            for (++i; i < s.size() && s[i] != '"'; ++i) {
                if (s[i] == '\\' && i + 1 < s.size() && escapedInDoubleQuotes(s[i + 1]) &&
                    s[++i] == '\n')
                    continue;
                word += s[i];
            }
            // Running off the end means no closing quote; otherwise i rests on the quote and the
            // for loop's ++i passes it.
            if (i == s.size())
                return unclosed("double quote (\")");
        } else if (c == '\\' && i + 1 < s.size()) {
            word += s[++i];
        } else {
            word += c;
        }
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

std::string gameCommandForProgram(std::string_view program) {
    // An empty program fails the first test and comes back as '' so it still counts as a word.
    if (!program.empty() && std::all_of(program.begin(), program.end(), plainWordCharacter))
        return std::string(program);
    std::string quoted = "'";
    for (const char c : program) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    quoted += '\'';
    return quoted;
}

std::string shownCommand(const LaunchRequest& request, const PathStyle& style) {
    const auto word = [&style](std::string_view w, bool program) {
        // Only the first word is written as a program on Windows; every word uses the same quoting
        // elsewhere.
        return style.windows ? windowsCommandWord(w, program) : gameCommandForProgram(w);
    };
    std::string command = word(request.program, true);
    for (const auto& a : request.arguments)
        command += " " + word(a, false);
    return shownValue(command);
}

bool isBareProgramName(std::string_view word, const PathStyle& style) {
    if (word.empty())
        return false;
    for (const char c : word) {
        if (style.isSeparator(c))
            return false;
    }
    // A word without separators can still be absolute for the style, and is then not looked up on
    // the PATH.
    return !isAbsolute(word, style);
}

Result<LaunchRequest> resolveGameCommand(const std::vector<std::string>& settingWords,
                                         std::string_view quake2Dir, const GameCommandFacts& facts,
                                         const PathStyle& style) {
    LaunchRequest r;
    // Every request starts in the Quake II directory, which is what makes relative programs and
    // arguments resolve there.
    r.workingDirectory = quake2Dir;
    if (!settingWords.empty()) {
        const std::string& program = settingWords.front();
        if (isBareProgramName(program, style)) {
            // gameCommandFacts searched the PATH for this word, so an empty result means it was
            // not found.
            if (facts.commandOnPath.empty())
                return Result<LaunchRequest>::refused(
                    "The game command's program " + quotedValue(program) +
                    " (setting game/command) is not on the PATH.");
            r.program = facts.commandOnPath;
        } else if (isAbsolute(program, style)) {
            r.program = program;
        } else {
            // A relative program with a separator, such as bin/q2, is joined to quake2Dir.
            r.program = pathInside(quake2Dir, program, style);
        }
        r.arguments.assign(settingWords.begin() + 1, settingWords.end());
    } else if (style.windows) {
        r.program = pathInside(quake2Dir, "quake2.exe", style);
    } else if (facts.nativeProgram) {
        r.program = pathInside(quake2Dir, "quake2", style);
    } else if (!facts.windowsProgram.empty() && !facts.wine.empty()) {
        r.program = facts.wine;
        r.arguments = {facts.windowsProgram};
    } else {
        return Result<LaunchRequest>::refused(nothingToStart(quake2Dir, facts, style));
    }
    // Appended after any words of the setting, so the config file is executed in every launch.
    r.arguments.push_back("+exec");
    r.arguments.emplace_back(kConfigFile);
    return r;
}

GameCommandFacts gameCommandFacts(const std::vector<std::string>& settingWords,
                                  const GamePrograms& programs, const FindOnPath& findOnPath,
                                  const PathStyle& style) {
    GameCommandFacts facts;
    facts.nativeProgram = programs.native;
    facts.nativeCannotRun = programs.nativeCannotRun;
    facts.windowsProgram = programs.windows;
    // The PATH is asked only for what resolveGameCommand will read: the setting's bare program, or
    // wine on the one path that can use it.
    if (!settingWords.empty()) {
        if (isBareProgramName(settingWords.front(), style))
            facts.commandOnPath = findOnPath(settingWords.front());
    } else if (!style.windows && !programs.native && !programs.windows.empty()) {
        facts.wine = findOnPath("wine");
    }
    return facts;
}

Result<LaunchRequest> gameLaunchRequest(std::string_view setting, std::string_view quake2Dir,
                                        const GamePrograms& programs, const FindOnPath& findOnPath,
                                        const PathStyle& style) {
    // The Windows split is wrapped in a Result so both branches share one type for the refusal
    // check.
    const auto words = style.windows
                           ? Result<std::vector<std::string>>(splitWindowsCommandLine(setting))
                           : splitGameCommand(setting);
    if (!words)
        return words.problem();
    return resolveGameCommand(*words, quake2Dir,
                              gameCommandFacts(*words, programs, findOnPath, style), style);
}

bool runsUnderWine(const LaunchRequest& request, const PathStyle& style) {
    // A name shorter than four bytes gives itself, so "win" is false; the match is case-sensitive.
    return fileNameOf(request.program, style).substr(0, 4) == "wine";
}

bool needsWine(std::string_view program, const PathStyle& style) {
    const std::string_view name = fileNameOf(program, style);
    // Always false on Windows; the size test keeps a bare ".exe" from counting.
    return !style.windows && name.size() > 4 &&
           text::equalsIgnoringCase(name.substr(name.size() - 4), ".exe");
}

bool isWindowsProgram(std::string_view program) {
    // Windows separators are used whatever the running system, and a name that is exactly ".exe"
    // passes here.
    const std::string_view name = fileNameOf(program, windowsPaths());
    if (name.size() < 4)
        return false;
    const std::string_view ending = name.substr(name.size() - 4);
    return text::equalsIgnoringCase(ending, ".exe") || text::equalsIgnoringCase(ending, ".bat") ||
           text::equalsIgnoringCase(ending, ".cmd");
}

std::string wineMissingFor(std::string_view program) {
    return shownValue(program) +
           " is a Windows program: it runs under wine, which is not on the PATH. Install wine, or "
           "choose the game's own Linux program.";
}

Result<std::string> gameCommandForChosen(std::string_view program, const PathStyle& style,
                                         const std::function<bool()>& wineFound) {
    const std::string command =
        style.windows ? windowsCommandWord(program, true) : gameCommandForProgram(program);
    if (!needsWine(program, style))
        return command;
    // wineFound is called only for a program that needs wine.
    if (!wineFound())
        return Result<std::string>::refused(wineMissingFor(program));
    return "wine " + command;
}

std::string gameEndedMessage(const LaunchRequest& request, const GameEnd& end,
                             std::string_view logFile, const PathStyle& style) {
    std::string out = "The game (" + shownCommand(request, style) + ") ended ";
    // atStart wins over seconds; end.seconds of 1 takes the singular.
    if (end.atStart)
        out += "as it started, ";
    else
        out += "after " + std::to_string(end.seconds) +
               (end.seconds == 1 ? " second, " : " seconds, ");
    if (end.crashed) {
        // For a crash the status holds the signal number, and its name follows only when one was
        // given.
        out += "killed by signal " + std::to_string(end.status);
        if (!end.signalName.empty())
            out += " (" + end.signalName + ")";
    } else {
        // A plain exit such as 3 stays decimal; exitStatus turns only the NTSTATUS range into hex.
        out += "with exit status " + exitStatus(end.status);
    }
    out += ".";
    if (end.lastLines.empty()) {
        out += " It printed nothing.";
    } else {
        out += " Its last lines:\n";
        // Another program's output: control sequences are shown, not obeyed.
        for (const auto& line : end.lastLines)
            out += "    " + shownText(line, kShownLine) + "\n";
    }
    out += "\nAll it printed is in " + shownValue(logFile) + ".";
    return out;
}

} // namespace vexo
