// SPDX-License-Identifier: GPL-3.0-or-later
#include "text.h"

namespace vexo::text {

std::string asciiLowered(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = asciiLower(c);
    return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // Lengths are compared first so the loop stays in range; bytes outside A..Z, UTF-8 ones
    // included, must match exactly.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

bool startsWith(std::string_view s, std::string_view head, bool ignoreCase) {
    if (s.size() < head.size())
        return false;
    // The size check makes substr stay in range; an empty head always matches.
    const auto start = s.substr(0, head.size());
    return ignoreCase ? equalsIgnoringCase(start, head) : start == head;
}

bool endsWith(std::string_view s, std::string_view tail, bool ignoreCase) {
    if (s.size() < tail.size())
        return false;
    // Takes the last tail.size() bytes: "rocket.pcx" ends with ".PCX" when ignoreCase is true.
    const auto end = s.substr(s.size() - tail.size());
    return ignoreCase ? equalsIgnoringCase(end, tail) : end == tail;
}

} // namespace vexo::text
