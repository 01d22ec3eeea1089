// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini_lines.h"

namespace vexo {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

std::vector<IniLine> splitIniLines(std::string_view text) {
    std::vector<IniLine> lines;
    while (!text.empty()) {
        const auto end = text.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            lines.push_back({text, ""});
            break;
        }
        const std::size_t endingSize = text.substr(end, 2) == "\r\n" ? 2 : 1;
        lines.push_back({text.substr(0, end), text.substr(end, endingSize)});
        text.remove_prefix(end + endingSize);
    }
    return lines;
}

std::string_view trimmedBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// QSettings takes a ";" anywhere but in a section's line as the start of a comment; a "#" line is
// a comment to most other readers, and no key of Vexo's begins with one.
bool isBlankOrComment(std::string_view line) {
    line = trimmedBlanks(line);
    return line.empty() || line.front() == ';' || line.front() == '#';
}

std::optional<std::string_view> sectionOf(std::string_view line) {
    line = trimmedBlanks(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    const auto close = line.rfind(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return trimmedBlanks(line.substr(1, close - 1));
}

std::optional<KeyLine> keyLineOf(std::string_view line) {
    const auto t = trimmedBlanks(line);
    if (isBlankOrComment(t) || t.front() == '[')
        return std::nullopt;
    const auto eq = t.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    return KeyLine{trimmedBlanks(t.substr(0, eq)), trimmedBlanks(t.substr(eq + 1))};
}

} // namespace vexo
