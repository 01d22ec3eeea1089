// SPDX-License-Identifier: GPL-3.0-or-later
#include "read_ranges.h"

#include <fcntl.h>
#include <map>
#include <sstream>
#include <unistd.h>

namespace vexo::bench {

// The inverse of parseRanges: ranges are written in file order, then in range order. A file with
// no ranges writes nothing.
std::string formatRanges(const std::vector<FileRanges>& files) {
    std::string out;
    for (const auto& f : files)
        for (const auto& [offset, length] : f.ranges)
            out += f.file + '\t' + std::to_string(offset) + '\t' + std::to_string(length) + '\n';
    return out;
}

// Groups lines by file while keeping the order in which each file first appears; index maps a name
// to its place in files. For example, the lines a/0/160, b/0/8, a/999/40 give a with (0,160) and
// (999,40), then b. A line with fewer than two tabs is skipped, and a field that is not a number
// makes std::stoull throw.
std::vector<FileRanges> parseRanges(const std::string& text) {
    std::vector<FileRanges> files;
    std::map<std::string, std::size_t> index;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const auto a = line.find('\t');
        const auto b = line.find('\t', a + 1);
        if (a == std::string::npos || b == std::string::npos)
            continue;
        const std::string file = line.substr(0, a);
        const auto [at, added] = index.try_emplace(file, files.size());
        if (added)
            files.push_back({file, {}});
        files[at->second].ranges.emplace_back(std::stoull(line.substr(a + 1, b - a - 1)),
                                              std::stoull(line.substr(b + 1)));
    }
    return files;
}

// A zero-length range reads nothing and passes. A range past the end of a file gives a short read
// and returns -1, with that file closed first. The buffer is reused and only resized between
// reads.
long long preadRanges(const std::vector<FileRanges>& files) {
    std::string buffer;
    long long total = 0;
    for (const auto& f : files) {
        const int fd = open(f.file.c_str(), O_RDONLY);
        if (fd < 0)
            return -1;
        for (const auto& [offset, length] : f.ranges) {
            buffer.resize(length);
            const ssize_t got = pread(fd, buffer.data(), length, static_cast<off_t>(offset));
            if (got != static_cast<ssize_t>(length)) {
                close(fd);
                return -1;
            }
            total += got;
        }
        close(fd);
    }
    return total;
}

} // namespace vexo::bench
