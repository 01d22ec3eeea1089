// SPDX-License-Identifier: GPL-3.0-or-later
// Steam's libraryfolders.vdf from any bytes: the KeyValues reader ends on every input, refuses
// broken text with a line that exists, keeps within its nesting bound, and what it accepts means
// the same written back out or followed by a comment; every library path it returns is a value
// of the text.
#include "format_keyvalues.h"
#include "plan_properties.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

namespace {

using namespace vexo;
using fuzz::fail;

int depthOf(const std::vector<KeyValue>& entries) {
    int deepest = 0;
    for (const auto& e : entries) {
        if (e.block)
            deepest = std::max(deepest, 1 + depthOf(e.children));
    }
    return deepest;
}

void valuesOf(const std::vector<KeyValue>& entries, std::set<std::string>& into) {
    for (const auto& e : entries) {
        if (e.block)
            valuesOf(e.children, into);
        else
            into.insert(e.value);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto parsed = parseKeyValues(text);
    if (!parsed) {
        const auto& m = parsed.message();
        const auto colon = m.find(": ");
        if (m.rfind("line ", 0) != 0 || colon == std::string::npos)
            fail("a refusal without its line: " + m);
        const long line = std::stol(m.substr(5, colon - 5));
        const long lines = 1 + static_cast<long>(std::count(text.begin(), text.end(), '\n'));
        if (line < 1 || line > lines)
            fail("a refusal on line " + std::to_string(line) + " of " + std::to_string(lines));
        return 0;
    }
    if (depthOf(*parsed) >= kKeyValuesMaxDepth)
        fail("blocks nested " + std::to_string(depthOf(*parsed)) + " deep were accepted");

    const auto again = parseKeyValues(formatKeyValues(*parsed));
    if (!again || *again != *parsed)
        fail("written back out, the entries read otherwise: " +
             (again ? formatKeyValues(*again) : again.message()));
    const auto commented = parseKeyValues(text + "\n// a comment { \"x\"\n");
    if (!commented || *commented != *parsed)
        fail("a comment at the end changed the entries");

    std::set<std::string> values;
    valuesOf(*parsed, values);
    for (const auto& path : steamLibraryPaths(*parsed)) {
        if (path.empty() || values.count(path) == 0)
            fail("a library path that is no value of the text: " + path);
    }
    return 0;
}
