// SPDX-License-Identifier: GPL-3.0-or-later
#include "password_file.h"

#include "console_text.h"
#include "system_text.h"

#include <filesystem>
#include <fstream>
#include <istream>
#include <system_error>

namespace vexo::cli {

Result<std::string> passwordFromFile(const std::string& file, std::istream* input) {
    using R = Result<std::string>;
    // For "-", the password comes from `input`; a null `input` is refused below like an unreadable
    // file.
    const bool standardInput = file == "-";
    const std::string from = standardInput ? "standard input" : "the file " + shownValue(file);
    std::error_code ec;
    // Checked before opening, so a folder gets its own message. If the check itself fails, the
    // error code is ignored and the open is tried.
    if (!standardInput && std::filesystem::is_directory(stdPath(file), ec))
        return R::refused("Cannot read the tourney password from " + from + ": it is a folder.");
    std::ifstream opened;
    if (!standardInput)
        opened.open(stdPath(file), std::ios::binary);
    std::istream* in = standardInput ? input : &opened;
    if (in == nullptr || !*in)
        return R::refused("Cannot read the tourney password from " + from + ".");
    // Far more than any password the game takes: a larger file is not a password.
    constexpr std::size_t kMaxRead = 4096;
    // Asks for one byte more than the limit in a single read. A short read at end of input sets
    // failbit, so only bad() is treated as a read error.
    std::string text(kMaxRead + 1, '\0');
    in->read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in->gcount()));
    if (in->bad())
        return R::refused("Cannot read the tourney password from " + from + ".");
    // Strips one "\n" and then one "\r", so "secret\r\n" becomes "secret".
    if (text.ends_with('\n'))
        text.pop_back();
    if (text.ends_with('\r'))
        text.pop_back();
    if (text.empty())
        return R::refused("The tourney password from " + from + " is empty.");
    // Any newline left means a second line, and 4096 or more remaining bytes means the read
    // reached past the limit.
    if (text.size() >= kMaxRead || text.find('\n') != std::string::npos)
        return R::refused("The tourney password from " + from +
                          " is not one line: give the password alone, on the first line.");
    return text;
}

} // namespace vexo::cli
