// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "result.h"

#include <string>
#include <string_view>
#include <vector>

namespace vexo {

// One entry of Valve's KeyValues text: `"key" "value"`, or `"key" { ... }` holding more entries.
struct KeyValue {
    std::string key;
    std::string value; // empty for a block
    bool block = false;
    std::vector<KeyValue> children;
    bool operator==(const KeyValue&) const = default;
};

// Nested blocks deeper than this are refused; Steam's files go three deep.
inline constexpr int kKeyValuesMaxDepth = 16;

// Parses KeyValues text: quoted or bare words, `{ }` blocks, `//` comments to the end of the line,
// `[$CONDITION]` tags (skipped), and the escapes \\ \" \n \t inside quotes (any other backslash is
// kept as written). An unbalanced brace, an unterminated quote, a key without a value or nesting
// deeper than kKeyValuesMaxDepth is refused with the line it was found on.
Result<std::vector<KeyValue>> parseKeyValues(std::string_view text);

// The library folders that Steam's steamapps/libraryfolders.vdf lists, in the file's order: the
// "path" of each numbered block, or (older files) the value of each numbered key.
std::vector<std::string> steamLibraryPaths(const std::vector<KeyValue>& file);

} // namespace vexo
