// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_log.h"

#include "console_text.h"

#include <deque>

#ifdef _WIN32
#include "system_text.h"

#include <fstream>
#else
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vexo {
namespace {

// At most this many bytes, 64 KiB, are read from the log's end.
constexpr long long kTail = 64 * 1024;

// The last `count` lines of `text`, the log from byte `from` on.
std::vector<std::string> lastLinesOfTail(std::string text, long long from, int count) {
    // A first line cut by the window is not shown as if it were whole.
    if (from > 0) {
        // Drops everything up to and including the first newline. If the window holds no newline
        // at all, the whole text is dropped and no line is returned.
        const auto lf = text.find('\n');
        text.erase(0, lf == std::string::npos ? text.size() : lf + 1);
    }
    std::deque<std::string> lines;
    std::size_t start = 0;
    // A trailing '\n' adds no empty last line. For example, "a\nb\n" gives "a" (end 1), then "b"
    // (end 3), and start 4 equals the size, so the loop stops.
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        // Removes the '\r' of a CRLF line ending.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        // Only the newest `count` lines are kept; with a count of 0 or less, none are.
        if (static_cast<int>(lines.size()) > count)
            lines.pop_front();
        start = end + 1;
    }
    return {lines.begin(), lines.end()};
}

} // namespace

std::string logFoundInstead(const std::string& logFile, const std::string& found) {
    return "its log " + shownValue(logFile) + " is " + found +
           ", not a file of Vexo's. Remove it and try again.";
}

std::string logName(const std::string& logFile, int n) {
    if (n == 1)
        return logFile;
    const auto slash = logFile.find_last_of("/\\");
    const auto dot = logFile.rfind('.');
    // "-n" goes before the extension of the last path component. For example, "/x/game.log" with n
    // = 3 gives "/x/game-3.log". A dot that comes before the last slash is not an extension, so
    // "/x.d/game" gives "/x.d/game-3".
    const auto at = dot == std::string::npos || (slash != std::string::npos && dot < slash)
                        ? logFile.size()
                        : dot;
    return logFile.substr(0, at) + "-" + std::to_string(n) + logFile.substr(at);
}

std::string logsAllTaken(const std::string& logFile, int most) {
    // The message names the first and the last numbered log, for example game.log to game-16.log.
    return "its logs " + shownValue(logFile) + " to " + shownValue(logName(logFile, most)) +
           " are all written by games still running.";
}

#ifdef _WIN32
std::vector<std::string> lastLinesOf(const std::string& path, int count) {
    std::ifstream in(stdPath(path), std::ios::binary | std::ios::ate);
    if (!in)
        return {};
    // The stream was opened at its end (ate), so tellg gives the file's size.
    const std::streamoff size = in.tellg();
    const std::streamoff from = size > kTail ? size - kTail : 0;
    in.seekg(from);
    std::string text(static_cast<std::size_t>(size - from), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Keeps only the bytes read, in case the file shrank after its size was taken.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return lastLinesOfTail(std::move(text), from, count);
}
#else
std::vector<std::string> lastLinesOf(int fd, int count) {
    struct stat st {};
    // A pipe or another non-regular file has no size to seek back from, so it gives no lines.
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    const off_t from = st.st_size > kTail ? st.st_size - kTail : 0;
    std::string text(static_cast<std::size_t>(st.st_size - from), '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        // pread reads at an explicit offset and leaves the descriptor's file position as it is.
        // EINTR is retried; an error or 0 (the file shrank) stops the loop with what was read so
        // far.
        const ssize_t n =
            ::pread(fd, text.data() + got, text.size() - got, from + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    return lastLinesOfTail(std::move(text), from, count);
}
#endif

} // namespace vexo
