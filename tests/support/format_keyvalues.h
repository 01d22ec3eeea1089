// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// KeyValues text written back from parsed entries, for checking that the parser reads what it is
// given.
#include "keyvalues.h"

#include <string>
#include <string_view>
#include <vector>

namespace vexo {

inline void quoteKeyValue(std::string& out, std::string_view s) {
    out += '"';
    for (const char c : s) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    out += '"';
}

inline void formatKeyValues(std::string& out, const std::vector<KeyValue>& entries, int depth) {
    const std::string indent(static_cast<std::size_t>(depth), '\t');
    for (const auto& e : entries) {
        out += indent;
        quoteKeyValue(out, e.key);
        if (e.block) {
            out += '\n' + indent + "{\n";
            formatKeyValues(out, e.children, depth + 1);
            out += indent + "}\n";
        } else {
            out += "\t\t";
            quoteKeyValue(out, e.value);
            out += '\n';
        }
    }
}

// Entries as KeyValues text that parseKeyValues reads as the same entries.
inline std::string formatKeyValues(const std::vector<KeyValue>& entries) {
    std::string out;
    formatKeyValues(out, entries, 0);
    return out;
}

} // namespace vexo
