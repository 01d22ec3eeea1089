// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings_value.h"

#include "utf8.h"

namespace vexo {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Bytes below 0x20, tab included, and 0x7f count as control characters. Bytes from 0x80 up pass
// here and are left to isUtf8.
bool hasControl(std::string_view s) {
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f)
            return true;
    }
    return false;
}

// Each refusal says what mends it: double quotes mend what a reader would cut or change, but not a
// byte no value may hold, nor a leading "@", which Qt reads in quotes too.
Result<std::string> quotingMends(std::string_view reason) {
    return Result<std::string>::refused(
        std::string(reason) +
        ". Write it in double quotes, with \\\\ for a backslash and \\\" for a quote.");
}

constexpr const char* kTyped = "begins with \"@\", which makes it a typed value, not text, quoted "
                               "or not. Write \"@@\" for an \"@\" at its start.";
constexpr const char* kBackslash = "holds a backslash that is not part of \\\\ or \\\"";

// Only \\ and \" mean the same to every reader.
bool escapesAt(std::string_view raw, std::size_t i) {
    // i is the index of a backslash. A backslash that ends the value, as in `a\`, has no character
    // after it and gives false.
    return i + 1 < raw.size() && (raw[i + 1] == '\\' || raw[i + 1] == '"');
}

// Qt reads a leading "@" as the start of a typed value, quoted or not; "@@" is an "@".
Result<std::string> withoutTypedMark(std::string value) {
    // "@@x" gives "@x" and "@x" is refused. An empty value passes through as empty text.
    if (value.substr(0, 2) == "@@")
        return value.erase(0, 1);
    if (!value.empty() && value.front() == '@')
        return Result<std::string>::refused(kTyped);
    return value;
}

// raw[0] is the opening quote, so scanning starts at 1. An escape skips the backslash and appends
// the character after it, so \" never ends the loop. Example: `"a\"b"` gives a"b, while `"ab"c`
// stops at index 3 and is refused because a character follows. The "@" rule applies to the text
// inside the quotes.
Result<std::string> readQuoted(std::string_view raw) {
    std::string out;
    std::size_t i = 1;
    for (; i < raw.size() && raw[i] != '"'; ++i) {
        if (raw[i] == '\\') {
            if (!escapesAt(raw, i))
                return quotingMends(kBackslash);
            ++i;
        }
        out += raw[i];
    }
    if (i >= raw.size())
        return quotingMends("has no closing quote");
    if (i + 1 != raw.size())
        return quotingMends("goes on after its closing quote");
    return withoutTypedMark(std::move(out));
}

Result<std::string> readUnquoted(std::string_view raw) {
    using R = Result<std::string>;
    // Here the "@" rule is applied to raw before scanning, so "@@a" gives "@a".
    if (raw.substr(0, 2) == "@@")
        raw.remove_prefix(1);
    else if (!raw.empty() && raw.front() == '@')
        return R::refused(kTyped);
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == ';')
            return quotingMends("would be cut at the \";\", which starts a comment");
        if (c == '"')
            return quotingMends("holds a quote inside it");
        // A comma alone is kept: "a,b" passes, while "a, b" and "a ,b" are refused.
        if (c == ',' &&
            ((i > 0 && isBlank(raw[i - 1])) || (i + 1 < raw.size() && isBlank(raw[i + 1]))))
            return quotingMends("has a blank next to a comma, which makes it a list");
        if (c == '\\') {
            if (!escapesAt(raw, i))
                return quotingMends(kBackslash);
            ++i;
        }
        out += raw[i];
    }
    return out;
}

} // namespace

// The control and UTF-8 checks come first because no quoting mends them. Only after them does a
// leading quote choose the quoted reader.
Result<std::string> readSettingValue(std::string_view raw) {
    if (hasControl(raw))
        return Result<std::string>::refused(
            "holds a control character (a tab, or a byte below the blank), which no value can "
            "hold, quoted or not. Remove it.");
    if (!isUtf8(raw))
        return Result<std::string>::refused(
            "is not UTF-8 text (a byte of another encoding would be dropped). Save the file as "
            "UTF-8 text.");
    if (!raw.empty() && raw.front() == '"')
        return readQuoted(raw);
    return readUnquoted(raw);
}

bool storableSettingValue(std::string_view value) {
    return !hasControl(value) && isUtf8(value);
}

std::string writtenSettingValue(std::string_view value) {
    std::string out = value.substr(0, 1) == "@" ? "\"@" : "\"";
    for (const char c : value) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

} // namespace vexo
