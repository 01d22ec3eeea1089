// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The byte ranges a map scan read, by file in the order it first read each: what the floor reads
// with pread and nothing else, opening each file once.
#include <cstdint>
#include <string>
#include <vector>

namespace vexo::bench {

struct FileRanges {
    std::string file;
    std::vector<std::pair<std::uint64_t, std::size_t>> ranges; // offset, length
};

// One line a range: FILE<TAB>OFFSET<TAB>LENGTH.
std::string formatRanges(const std::vector<FileRanges>& files);
std::vector<FileRanges> parseRanges(const std::string& text);

// Opens each file once, reads its ranges with pread, closes it. The bytes read, or -1.
long long preadRanges(const std::vector<FileRanges>& files);

} // namespace vexo::bench
