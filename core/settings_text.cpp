// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings_text.h"

#include "console_text.h"
#include "settings_keys.h"

#include <optional>

namespace vexo {
namespace {

struct Line {
    std::string_view text; // without its line ending
    std::string_view ending;
};

std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    while (!text.empty()) {
        const auto lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        std::string_view ending = lf == std::string_view::npos ? "" : "\n";
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
            ending = lf == std::string_view::npos ? "\r" : "\r\n";
        }
        lines.push_back({line, ending});
        text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
    }
    return lines;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// A line that starts a section gives its name; QSettings takes a ";" anywhere else as a comment.
std::optional<std::string_view> sectionOf(std::string_view line) {
    line = trimmed(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    const auto close = line.rfind(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return trimmed(line.substr(1, close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> keyLineOf(std::string_view line) {
    const auto t = trimmed(line);
    if (t.empty() || t.front() == ';' || t.front() == '[')
        return std::nullopt;
    const auto eq = t.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    return KeyLine{trimmed(t.substr(0, eq)), trimmed(t.substr(eq + 1))};
}

bool validUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        unsigned code = 0, least = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if ((c & 0xe0) == 0xc0) {
            n = 1, code = c & 0x1fu, least = 0x80;
        } else if ((c & 0xf0) == 0xe0) {
            n = 2, code = c & 0x0fu, least = 0x800;
        } else if ((c & 0xf8) == 0xf0) {
            n = 3, code = c & 0x07u, least = 0x10000;
        } else {
            return false;
        }
        if (s.size() - i <= n)
            return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xc0) != 0x80)
                return false;
            code = (code << 6) | (d & 0x3fu);
        }
        if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        i += n + 1;
    }
    return true;
}

bool hasControl(std::string_view s) {
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f)
            return true;
    }
    return false;
}

constexpr const char* kTyped = "begins with \"@\", which makes it a typed value, not text";

// The value as every INI reader reads it, or the reason why a reader would take it otherwise.
Result<std::string> decodeValue(std::string_view raw) {
    using R = Result<std::string>;
    if (hasControl(raw))
        return R::refused("holds a control character");
    if (!validUtf8(raw))
        return R::refused("is not UTF-8 text (a byte of another encoding would be dropped)");
    std::string out;
    if (!raw.empty() && raw.front() == '"') {
        std::size_t i = 1;
        for (; i < raw.size() && raw[i] != '"'; ++i) {
            if (raw[i] == '\\') {
                if (i + 1 >= raw.size() || (raw[i + 1] != '\\' && raw[i + 1] != '"'))
                    return R::refused("holds a backslash that is not part of \\\\ or \\\"");
                ++i;
            }
            out += raw[i];
        }
        if (i >= raw.size())
            return R::refused("has no closing quote");
        if (i + 1 != raw.size())
            return R::refused("goes on after its closing quote");
        // Qt reads a leading "@" as the start of a typed value, quoted or not; "@@" is an "@".
        if (out.substr(0, 2) == "@@")
            out.erase(0, 1);
        else if (!out.empty() && out.front() == '@')
            return R::refused(kTyped);
        return out;
    }
    if (raw.substr(0, 2) == "@@")
        raw.remove_prefix(1);
    else if (!raw.empty() && raw.front() == '@')
        return R::refused(kTyped);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == ';')
            return R::refused("would be cut at the \";\", which starts a comment");
        if (c == '"')
            return R::refused("holds a quote inside it");
        if (c == ',' &&
            ((i > 0 && isBlank(raw[i - 1])) || (i + 1 < raw.size() && isBlank(raw[i + 1]))))
            return R::refused("has a blank next to a comma, which makes it a list");
        if (c == '\\') {
            if (i + 1 >= raw.size() || (raw[i + 1] != '\\' && raw[i + 1] != '"'))
                return R::refused("holds a backslash that is not part of \\\\ or \\\"");
            ++i;
        }
        out += raw[i];
    }
    return out;
}

std::string encodeValue(std::string_view value) {
    std::string out = value.substr(0, 1) == "@" ? "\"@" : "\"";
    for (const char c : value) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

} // namespace

Result<VexoSettings> settingsFromText(std::string_view text, std::string_view fileName) {
    VexoSettings settings;
    std::vector<std::string> seen;
    std::string_view section;
    int number = 0;
    if (text.substr(0, 3) == "\xef\xbb\xbf")
        text.remove_prefix(3);
    for (const auto& line : splitLines(text)) {
        ++number;
        if (const auto name = sectionOf(line.text)) {
            section = *name;
            continue;
        }
        const auto kv = keyLineOf(line.text);
        const SettingKey* known = kv ? findSettingKey(section, kv->key) : nullptr;
        if (known == nullptr)
            continue;
        const std::string key = settingKeyName(*known);
        const auto where = shownValue(fileName) + ", line " + std::to_string(number) + ": ";
        for (const auto& k : seen) {
            if (k == key)
                return Result<VexoSettings>::refused(
                    where + "the setting " + key +
                    " is given a second time. Keep one line of it, then start Vexo again.");
        }
        seen.push_back(key);
        auto value = decodeValue(kv->value);
        if (!value)
            return Result<VexoSettings>::refused(
                where + "the value of " + key + " " + value.message() +
                ". Write it in double quotes, with \\\\ for a backslash and \\\" for a quote, "
                "then start Vexo again.");
        known->field(settings) = std::move(value.value());
    }
    return settings;
}

Result<std::string> withSettings(std::string_view text, const std::vector<SettingValue>& values) {
    auto lines = splitLines(text);
    std::vector<std::string> out;
    std::vector<std::string_view> endings;
    for (const auto& l : lines) {
        out.emplace_back(l.text);
        endings.push_back(l.ending);
    }
    const std::string_view eol = !lines.empty() && lines.front().ending == "\r\n" ? "\r\n" : "\n";
    for (const auto& v : values) {
        const auto slash = v.key.find('/');
        const std::string_view section = std::string_view(v.key).substr(0, slash);
        const std::string_view name = slash == std::string::npos
                                          ? std::string_view{}
                                          : std::string_view(v.key).substr(slash + 1);
        if (hasControl(v.value) || !validUtf8(v.value))
            return Result<std::string>::refused("The setting " + v.key +
                                                " cannot be stored: " + quotedValue(v.value) +
                                                " holds a control character or is not UTF-8 text.");
        const std::string line = std::string(name) + "=" + encodeValue(v.value);
        std::vector<std::size_t> keyLines;
        std::optional<std::size_t> insertAfter; // the last non-blank line of the section
        bool inSection = false;
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (const auto s = sectionOf(out[i])) {
                inSection = *s == section;
                if (inSection)
                    insertAfter = i;
                continue;
            }
            if (!inSection)
                continue;
            if (const auto kv = keyLineOf(out[i]); kv && kv->key == name)
                keyLines.push_back(i);
            if (!trimmed(out[i]).empty())
                insertAfter = i;
        }
        if (!keyLines.empty()) {
            out[keyLines.front()] = line;
            for (std::size_t k = keyLines.size(); k-- > 1;) {
                out.erase(out.begin() + static_cast<std::ptrdiff_t>(keyLines[k]));
                endings.erase(endings.begin() + static_cast<std::ptrdiff_t>(keyLines[k]));
            }
        } else if (insertAfter) {
            const auto at = static_cast<std::ptrdiff_t>(*insertAfter + 1);
            if (endings[*insertAfter].empty())
                endings[*insertAfter] = eol;
            out.insert(out.begin() + at, line);
            endings.insert(endings.begin() + at, eol);
        } else {
            if (!out.empty()) {
                if (endings.back().empty())
                    endings.back() = eol;
                if (!trimmed(out.back()).empty()) {
                    out.emplace_back();
                    endings.push_back(eol);
                }
            }
            std::string header = "[";
            out.push_back(header.append(section).append("]"));
            endings.push_back(eol);
            out.push_back(line);
            endings.push_back(eol);
        }
    }
    std::string result;
    for (std::size_t i = 0; i < out.size(); ++i)
        result.append(out[i]).append(endings[i]);
    return result;
}

} // namespace vexo
