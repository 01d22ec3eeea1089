// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lines of an INI file as QSettings reads them: sections, keys and their raw values.
#include <optional>
#include <string_view>
#include <vector>

namespace vexo {

struct IniLine {
    std::string_view text;   // without its line ending
    std::string_view ending; // "\n", "\r\n", "\r" or "" for a last line without one
};

// The text's lines, each with its ending, so that a line can be written back as it was. A line
// ends at LF, CR LF or a CR alone, as QSettings ends it.
std::vector<IniLine> splitIniLines(std::string_view text);

// Without the blanks (spaces and tabs) at either end.
std::string_view trimmedBlanks(std::string_view s);

// Whether a line holds nothing for a reader: blanks only, or a comment (";" or "#" first).
bool isBlankOrComment(std::string_view line);

// The name of the section a line starts, or nothing for any other line.
std::optional<std::string_view> sectionOf(std::string_view line);

struct KeyLine {
    std::string_view key;
    std::string_view value; // raw, as the file holds it
};

// The key and raw value of a "key=value" line, or nothing for any other line (a comment, a
// section, a line without "=").
std::optional<KeyLine> keyLineOf(std::string_view line);

} // namespace vexo
