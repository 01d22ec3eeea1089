#include "console_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace vexo {
namespace {

constexpr std::size_t kShownValue = 60;

bool isPrintableWordChar(char c) {
    return c > ' ' && c < 0x7f && c != '"' && c != ';' && c != '$';
}

std::string hexEscape(unsigned char byte) {
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
    return hex;
}

// The length of the UTF-8 sequence of a printable character at the start of `text`, or 0: a
// message may show such a name as it is, but neither broken sequences nor control characters.
std::size_t utf8Sequence(std::string_view text) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(0);
    const std::size_t n = lead >= 0xF0 && lead <= 0xF4 ? 4
                          : lead >= 0xE0               ? 3
                          : lead >= 0xC2               ? 2
                                                       : 0;
    if (n == 0 || lead >= 0xF5 || text.size() < n)
        return 0;
    std::uint32_t code = lead & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(k) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(k) & 0x3F);
    }
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool c1Control = code >= 0x80 && code < 0xA0;
    const bool surrogate = code >= 0xD800 && code < 0xE000;
    if (code < least[n] || code > 0x10FFFF || c1Control || surrogate)
        return 0;
    return n;
}

std::string tooLong(std::string_view field, std::size_t maxLength) {
    return std::string(field) + " may be at most " + std::to_string(maxLength) +
           " characters long.";
}

} // namespace

bool isConsoleWord(std::string_view value) {
    return !value.starts_with("//") && std::all_of(value.begin(), value.end(), isPrintableWordChar);
}

bool isConsoleValue(std::string_view value) {
    return std::all_of(value.begin(), value.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u != 0x7f && c != '"' && c != ';' && c != '$';
    });
}

Refusal checkConsoleWord(std::string_view field, std::string_view value, std::size_t maxLength) {
    if (value.starts_with("//"))
        return std::string(field) + " may not begin with \"//\": the game would take the rest of "
                                    "the line for a comment.";
    if (!isConsoleWord(value))
        return std::string(field) +
               " may hold only letters, digits and printable symbols: no blanks, double quotes "
               "(\"), semicolons (;), dollar signs ($) or other characters.";
    if (value.size() > maxLength)
        return tooLong(field, maxLength);
    return std::nullopt;
}

Refusal checkConsoleValue(std::string_view field, std::string_view value, std::size_t maxLength) {
    if (!isConsoleValue(value))
        return std::string(field) + " may not hold double quotes (\"), semicolons (;), dollar "
                                    "signs ($) or control characters.";
    if (value.size() > maxLength)
        return tooLong(field, maxLength);
    return std::nullopt;
}

std::string quotedValue(std::string_view value) {
    // Appended, not added: GCC 12 warns falsely about "..." + std::string at -O2 (-Wrestrict).
    std::string quoted = "\"";
    quoted += shownText(value, kShownValue);
    quoted += '"';
    return quoted;
}

std::string shownText(std::string_view text, std::size_t maxCharacters) {
    std::string shown;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < text.size(); ++kept) {
        if (kept == maxCharacters) {
            shown += "...";
            break;
        }
        const auto u = static_cast<unsigned char>(text[i]);
        if (const std::size_t n = utf8Sequence(text.substr(i)); n > 1) {
            shown += text.substr(i, n);
            i += n;
            continue;
        }
        if (u == '\n')
            shown += "\\n";
        else if (u == '\t')
            shown += "\\t";
        else if (u == '\r')
            shown += "\\r";
        else if (u < 0x20 || u >= 0x7f)
            shown += hexEscape(u);
        else
            shown += text[i];
        ++i;
    }
    return shown;
}

} // namespace vexo
