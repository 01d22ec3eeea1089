// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows_command_line.h"

namespace vexo {
namespace {

bool isBlank(char c) {
    // Only space and tab separate words; newlines and other whitespace stay inside words.
    return c == ' ' || c == '\t';
}

std::size_t skipBlanks(std::string_view s, std::size_t i) {
    while (i < s.size() && isBlank(s[i]))
        ++i;
    return i;
}

// The program word from `i`: quotes keep blanks and are dropped, backslashes are themselves.
std::string programWord(std::string_view s, std::size_t& i) {
    std::string word;
    bool quoted = false;
    // A quote toggles the state and is dropped; the loop stops at the first blank outside quotes,
    // leaving i there.
    for (; i < s.size() && (quoted || !isBlank(s[i])); ++i) {
        if (s[i] == '"')
            quoted = !quoted;
        else
            word += s[i];
    }
    return word;
}

// An argument word from `i`, by the rules of backslashes and quotes.
std::string argumentWord(std::string_view s, std::size_t& i) {
    std::string word;
    bool quoted = false;
    while (i < s.size() && (quoted || !isBlank(s[i]))) {
        if (s[i] == '\\') {
            // The whole run of backslashes is measured first, because its meaning depends on
            // whether a quote follows it.
            std::size_t end = i;
            while (end < s.size() && s[end] == '\\')
                ++end;
            const std::size_t count = end - i;
            const bool beforeQuote = end < s.size() && s[end] == '"';
            // Three backslashes then a quote give one backslash and a literal quote; four give two
            // backslashes, and the quote is left to toggle on the next pass.
            word.append(beforeQuote ? count / 2 : count, '\\');
            i = end;
            if (beforeQuote && count % 2 == 1) {
                word += '"';
                ++i;
            }
        } else if (s[i] == '"') {
            // Inside a quoted part a doubled quote is one literal quote and the part stays open.
            if (quoted && i + 1 < s.size() && s[i + 1] == '"') {
                word += '"';
                i += 2;
            } else {
                quoted = !quoted;
                ++i;
            }
        } else {
            word += s[i++];
        }
    }
    return word;
}

} // namespace

std::vector<std::string> splitWindowsCommandLine(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = skipBlanks(line, 0);
    // An empty or all-blank line gives no words, not an empty program word.
    if (i == line.size())
        return words;
    words.push_back(programWord(line, i));
    // Each word read leaves i at a blank or the end, so skipBlanks moves to the next word.
    for (i = skipBlanks(line, i); i < line.size(); i = skipBlanks(line, i))
        words.push_back(argumentWord(line, i));
    return words;
}

std::string windowsCommandWord(std::string_view word, bool program) {
    // An empty word needs quotes, or it would vanish in the split.
    if (!word.empty() && word.find_first_of(" \t\"") == std::string_view::npos)
        return std::string(word);
    if (program)
        return "\"" + std::string(word) + "\"";
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    // Backslashes are held back until the next character shows whether a quote follows: a"b
    // becomes "a\"b".
    for (const char c : word) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote itself escaped.
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        quoted += c;
        backslashes = 0;
    }
    // Before the closing quote, too.
    quoted.append(2 * backslashes, '\\');
    return quoted + "\"";
}

} // namespace vexo
