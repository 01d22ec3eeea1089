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
        const auto lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        std::string_view ending = lf == std::string_view::npos ? "" : "\n";
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
            ending = lf == std::string_view::npos ? "\r" : "\r\n";
        }
        lines.push_back({line, ending});
        text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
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

// QSettings takes a ";" anywhere but in a section's line as the start of a comment.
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
    if (t.empty() || t.front() == ';' || t.front() == '[')
        return std::nullopt;
    const auto eq = t.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    return KeyLine{trimmedBlanks(t.substr(0, eq)), trimmedBlanks(t.substr(eq + 1))};
}

} // namespace vexo
