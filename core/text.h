// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>

namespace vexo::text {

// Letter case folded as the game folds it: ASCII letters only, whatever the machine's locale.
inline char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string asciiLowered(std::string_view s);

// Equal but for the letter case of ASCII letters.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// Whether `s` begins or ends with the other text, exactly or but for ASCII letter case.
bool startsWith(std::string_view s, std::string_view head, bool ignoreCase);
bool endsWith(std::string_view s, std::string_view tail, bool ignoreCase);

} // namespace vexo::text
