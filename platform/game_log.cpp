// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_log.h"

#include "system_text.h"

#include <deque>
#include <fstream>

namespace vexo {

std::vector<std::string> lastLinesOf(const std::string& path, int count) {
    constexpr std::streamoff kTail = 64 * 1024;
    std::ifstream in(stdPath(path), std::ios::binary | std::ios::ate);
    if (!in)
        return {};
    const std::streamoff size = in.tellg();
    const std::streamoff from = size > kTail ? size - kTail : 0;
    in.seekg(from);
    std::string text(static_cast<std::size_t>(size - from), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    // A first line cut by the window is not shown as if it were whole.
    if (from > 0) {
        const auto lf = text.find('\n');
        text.erase(0, lf == std::string::npos ? text.size() : lf + 1);
    }
    std::deque<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        if (static_cast<int>(lines.size()) > count)
            lines.pop_front();
        start = end + 1;
    }
    return {lines.begin(), lines.end()};
}

} // namespace vexo
