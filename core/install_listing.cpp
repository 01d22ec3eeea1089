// SPDX-License-Identifier: GPL-3.0-or-later
#include "install_listing.h"

#include "console_text.h"

namespace vexo {
namespace {

// A path as the listing's first column: shown by the rule of every shown value, after a POSIX
// path's backslashes are doubled, so that a backslash in a name cannot pass for an escape.
std::string listedPath(std::string_view path, const PathStyle& style) {
    std::string out;
    for (const char c : path) {
        out += c;
        if (c == '\\' && !style.windows)
            out += c;
    }
    return shownValue(out);
}

std::string programColumn(const InstallMarks& m) {
    switch (m.program) {
    case GameProgramKind::None:
        return "-";
    case GameProgramKind::Native:
        return m.programName;
    case GameProgramKind::UnderWine:
        return "wine " + m.programName;
    case GameProgramKind::NeedsWine:
        return m.programName + " (no wine)";
    }
    return "-";
}

std::string orDash(const std::string& s) {
    return s.empty() ? "-" : s;
}

} // namespace

std::string formatInstalls(const std::vector<FoundInstall>& installs, const PathStyle& style) {
    std::string out;
    for (const auto& i : installs) {
        out += listedPath(i.path, style);
        out += '\t' + programColumn(i.marks) + '\t' + orDash(i.marks.gladiatorDir) + '\t' +
               orDash(i.marks.tourneyDir) + '\t' + (i.marks.baseq2Writable ? "writable" : "-") +
               '\n';
    }
    return out;
}

} // namespace vexo
