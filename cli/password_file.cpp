// SPDX-License-Identifier: GPL-3.0-or-later
#include "password_file.h"

#include "console_text.h"
#include "system_text.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <istream>
#include <system_error>

namespace vexo::cli {
namespace {

// Far more than any password the game takes: a longer first line is not a password.
constexpr std::size_t kMaxRead = 4096;

// The characters up to the first line's end, at most one more than kMaxRead.
template <class NextChar> void firstLine(NextChar next, std::string& line) {
    for (int c = next(); c != EOF && c != '\n' && line.size() <= kMaxRead; c = next())
        line += static_cast<char>(c);
}

// The file by its name as the system spells it: UTF-16 on Windows, the name's bytes elsewhere.
std::FILE* openForReading(const std::string& file) {
#ifdef _WIN32
    return ::_wfopen(stdPath(file).c_str(), L"rb");
#else
    return std::fopen(file.c_str(), "rb");
#endif
}

} // namespace

Result<std::string> passwordFromFile(const std::string& file, std::istream* input) {
    using R = Result<std::string>;
    const bool standardInput = file == "-";
    const std::string from = standardInput ? "standard input" : "the file " + shownValue(file);
    const auto cannot = [&](const std::string& reason) {
        return R::refused("Cannot read the tourney password from " + from + ": " + reason + ".");
    };
    std::string line;
    if (standardInput) {
        if (input == nullptr)
            return cannot("there is none");
        firstLine([&] { return input->get(); }, line);
        if (input->bad())
            return cannot("reading it failed");
    } else {
        std::error_code ec;
        if (std::filesystem::is_directory(stdPath(file), ec))
            return cannot("it is a folder");
        std::FILE* opened = openForReading(file);
        if (opened == nullptr)
            return cannot(systemReason(errno));
        firstLine([&] { return std::fgetc(opened); }, line);
        const int error = std::ferror(opened) ? errno : 0;
        std::fclose(opened);
        if (error != 0)
            return cannot(systemReason(error));
    }
    if (line.ends_with('\r'))
        line.pop_back();
    if (line.size() > kMaxRead)
        return R::refused("The first line of " + from + " is longer than " +
                          std::to_string(kMaxRead) + " bytes, which no password is.");
    if (line.empty())
        return R::refused("The tourney password from " + from + " is empty: its first line " +
                          "holds nothing.");
    return line;
}

} // namespace vexo::cli
