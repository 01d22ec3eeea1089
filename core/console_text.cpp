// SPDX-License-Identifier: GPL-3.0-or-later
#include "console_text.h"

#include "utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace vexo {
namespace {

// How many characters quotedValue shows before it cuts the rest off with "...".
constexpr std::size_t kShownValue = 60;

bool isPrintableWordChar(char c) {
    // Only bytes from 0x21 to 0x7E pass, less the three the console treats specially, so blanks,
    // control bytes and every byte of a multi-byte UTF-8 character fail.
    return c > ' ' && c < 0x7f && c != '"' && c != ';' && c != '$';
}

std::string hexEscape(unsigned char byte) {
    char hex[5];
    // Two upper-case hex digits, so byte 0x1B gives "\x1B"; the five-byte buffer holds those four
    // characters and the terminator.
    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
    return hex;
}

// The marks, embeddings, overrides and isolates that turn the direction of the text around them.
bool isDirectionControl(std::uint32_t code) {
    // U+061C, U+200E, U+200F, U+202A to U+202E and U+2066 to U+2069.
    return code == 0x061C || code == 0x200E || code == 0x200F ||
           (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

std::string codeEscape(std::uint32_t code) {
    char hex[12];
    std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(code));
    return hex;
}

std::string tooLong(std::string_view field, std::size_t maxLength) {
    return std::string(field) + " may be at most " + std::to_string(maxLength) +
           " characters long.";
}

} // namespace

bool isConsoleWord(std::string_view value) {
    // The "//" test is needed on its own because each of those two characters passes
    // isPrintableWordChar; an empty value passes, as all_of holds on nothing.
    return !value.starts_with("//") && std::all_of(value.begin(), value.end(), isPrintableWordChar);
}

bool isConsoleValue(std::string_view value) {
    return std::all_of(value.begin(), value.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Unlike isConsoleWord, blanks and bytes from 0x80 up pass, so UTF-8 text is allowed; only
        // C0 controls, DEL and the three special characters fail.
        return u >= 0x20 && u != 0x7f && c != '"' && c != ';' && c != '$';
    });
}

Refusal checkConsoleWord(std::string_view field, std::string_view value, std::size_t maxLength) {
    // Checked first so that this cause gets its own message rather than the general one below.
    if (value.starts_with("//"))
        return std::string(field) + " may not begin with \"//\": the game would take the rest of "
                                    "the line for a comment.";
    if (!isConsoleWord(value))
        return std::string(field) +
               " may hold only letters, digits and printable symbols: no blanks, double quotes "
               "(\"), semicolons (;), dollar signs ($) or other characters.";
    // The length is counted in bytes after the character test, so a refused value is never also
    // measured.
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
    // Cut after kShownValue characters, not bytes, so a multi-byte character is never split.
    quoted += shownText(value, kShownValue);
    quoted += '"';
    return quoted;
}

std::string shownValue(std::string_view value) {
    // npos never equals the count of kept characters, so nothing is ever cut.
    return shownText(value, std::string_view::npos);
}

std::string shownText(std::string_view text, std::size_t maxCharacters) {
    std::string shown;
    std::size_t kept = 0;
    // `kept` counts shown characters, rising once per pass whether the pass consumed one byte or a
    // whole multi-byte sequence.
    for (std::size_t i = 0; i < text.size(); ++kept) {
        // Checked before each further character, so "..." appears only when text remains: "abcdef"
        // with 3 gives "abc...", "abc" with 3 gives "abc", and 0 on non-empty text gives "..."
        // alone.
        if (kept == maxCharacters) {
            shown += "...";
            break;
        }
        const auto u = static_cast<unsigned char>(text[i]);
        // A character beyond ASCII is shown as it is, but neither a broken sequence nor a C1
        // control.
        if (const auto c = firstUtf8Character(text.substr(i));
            u >= 0x80 && c.length > 0 && c.code >= 0xA0) {
            // A direction control is escaped rather than copied, so it cannot reverse the rest of
            // the message.
            shown += isDirectionControl(c.code) ? codeEscape(c.code) : text.substr(i, c.length);
            i += c.length;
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
