#include "console_text.h"

#include <algorithm>
#include <string>

namespace vexo {

bool isConsoleWord(std::string_view value) {
    return !value.starts_with("//") && std::all_of(value.begin(), value.end(), [](char c) {
        return c > ' ' && c < 0x7f && c != '"' && c != ';';
    });
}

bool isConsoleValue(std::string_view value) {
    return std::all_of(value.begin(), value.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u != 0x7f && c != '"' && c != ';';
    });
}

Refusal checkConsoleWord(std::string_view field, std::string_view value) {
    if (isConsoleWord(value))
        return std::nullopt;
    if (value.starts_with("//"))
        return std::string(field) + " may not begin with \"//\": the game would take the rest of "
                                    "the line for a comment.";
    return std::string(field) +
           " may hold only letters, digits and printable symbols: no blanks, double quotes (\"), "
           "semicolons (;) or other characters.";
}

Refusal checkConsoleValue(std::string_view field, std::string_view value) {
    if (isConsoleValue(value))
        return std::nullopt;
    return std::string(field) +
           " may not hold double quotes (\"), semicolons (;) or control characters.";
}

} // namespace vexo
