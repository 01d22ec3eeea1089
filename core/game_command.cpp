#include "game_command.h"

#include "console_text.h"
#include "text.h"

#include <cctype>

namespace vexo {
namespace {

constexpr std::size_t kShownLine = 200;

bool isAbsolute(std::string_view path, const PathStyle& style) {
    if (!path.empty() && style.isSeparator(path.front()))
        return true;
    return style.windows && path.size() >= 2 && path[1] == ':' &&
           std::isalpha(static_cast<unsigned char>(path[0]));
}

std::string inside(std::string_view dir, std::string_view name, const PathStyle& style) {
    std::string out(dir);
    if (!out.empty() && !style.isSeparator(out.back()))
        out += style.separator;
    return out.append(name);
}

std::string_view fileNameOf(std::string_view path, const PathStyle& style) {
    for (std::size_t i = path.size(); i-- > 0;) {
        if (style.isSeparator(path[i]))
            return path.substr(i + 1);
    }
    return path;
}

std::string nothingToStart(std::string_view quake2Dir, const GameCommandFacts& facts,
                           const PathStyle& style) {
    // Wine helps only a directory that holds the Windows program.
    const bool windows = !facts.windowsProgram.empty();
    return "Cannot start Quake II in " + std::string(quake2Dir) + ": there is no program " +
           inside(quake2Dir, "quake2", style) + ", " +
           (windows ? "its " + facts.windowsProgram + " needs wine, which is not on the PATH"
                    : std::string("no quake2.exe in it either")) +
           ", and the game command (setting game/command) is empty. " +
           (windows ? "Install wine, or set" : "Set") +
           " the game command, e.g. \"wine quake2.exe\" or \"/usr/lib/yamagi-quake2/quake2\".";
}

} // namespace

bool isBareProgramName(std::string_view word, const PathStyle& style) {
    if (word.empty())
        return false;
    for (const char c : word) {
        if (style.isSeparator(c))
            return false;
    }
    return !isAbsolute(word, style);
}

Result<LaunchRequest> resolveGameCommand(const std::vector<std::string>& settingWords,
                                         std::string_view quake2Dir, const GameCommandFacts& facts,
                                         const PathStyle& style) {
    LaunchRequest r;
    r.workingDirectory = quake2Dir;
    if (!settingWords.empty()) {
        const std::string& program = settingWords.front();
        if (isBareProgramName(program, style)) {
            if (facts.commandOnPath.empty())
                return Result<LaunchRequest>::refused(
                    "The game command's program " + quotedValue(program) +
                    " (setting game/command) is not on the PATH.");
            r.program = facts.commandOnPath;
        } else if (isAbsolute(program, style)) {
            r.program = program;
        } else {
            r.program = inside(quake2Dir, program, style);
        }
        r.arguments.assign(settingWords.begin() + 1, settingWords.end());
    } else if (style.windows) {
        r.program = inside(quake2Dir, "quake2.exe", style);
    } else if (facts.nativeProgram) {
        r.program = inside(quake2Dir, "quake2", style);
    } else if (!facts.windowsProgram.empty() && !facts.wine.empty()) {
        r.program = facts.wine;
        r.arguments = {facts.windowsProgram};
    } else {
        return Result<LaunchRequest>::refused(nothingToStart(quake2Dir, facts, style));
    }
    r.arguments.push_back("+exec");
    r.arguments.push_back("vexo.cfg");
    return r;
}

bool runsUnderWine(const LaunchRequest& request, const PathStyle& style) {
    return fileNameOf(request.program, style).substr(0, 4) == "wine";
}

bool needsWine(std::string_view program, const PathStyle& style) {
    const std::string_view name = fileNameOf(program, style);
    return !style.windows && name.size() > 4 &&
           text::equalsIgnoringCase(name.substr(name.size() - 4), ".exe");
}

std::string wineMissingFor(std::string_view program) {
    return std::string(program) +
           " is a Windows program: it runs under wine, which is not on the PATH. Install wine, or "
           "choose the game's own Linux program.";
}

std::string gameEndedMessage(const LaunchRequest& request, const GameEnd& end,
                             std::string_view logFile) {
    std::string command = request.program;
    for (const auto& a : request.arguments)
        command += " " + a;
    std::string out = "The game (" + command + ") ended as it started, ";
    if (end.crashed) {
        out += "killed by signal " + std::to_string(end.status);
        if (!end.signalName.empty())
            out += " (" + end.signalName + ")";
    } else {
        out += "with exit status " + std::to_string(end.status);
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
    out += "\nAll it printed is in " + std::string(logFile) + ".";
    return out;
}

} // namespace vexo
