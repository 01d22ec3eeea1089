// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyvalues.h"

#include "text.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace vexo {
namespace {

// A single pass over `text_`, which is viewed and not owned, so the text must outlive the parser.
// Tokens are read only as `entries` asks for them, and `error_` keeps the first failure together
// with the line it was found on.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    // Every entry is read at depth 0, so the text must end with no block left open. On any
    // failure, only the message that `fail` recorded is returned.
    Result<std::vector<KeyValue>> parse() {
        std::vector<KeyValue> top;
        if (!entries(top, 0))
            return Result<std::vector<KeyValue>>::refused(error_);
        return top;
    }

private:
    enum class Kind { Word, Open, Close, End };
    struct Token {
        Kind kind;
        std::string text;
    };

    // Only the first message is kept, so an outer caller that also fails cannot overwrite the
    // inner cause. It always returns false, so that callers can write `return fail(...)` or `depth
    // == 0 || fail(...)`.
    bool fail(std::string what) {
        if (error_.empty())
            error_ = "line " + std::to_string(line_) + ": " + std::move(what);
        return false;
    }

    void skipBlanksAndComments() {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '\n') {
                ++line_;
                ++at_;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++at_;
            } else if (text_.substr(at_, 2) == "//") {
                while (at_ < text_.size() && text_[at_] != '\n')
                    ++at_;
            } else {
                return;
            }
        }
    }

    // Gives nullopt only after `fail` has been called, and an End token once the text is used up.
    // A condition tag produces no token: the loop goes on to whatever follows it.
    std::optional<Token> next() {
        for (;;) {
            skipBlanksAndComments();
            if (at_ >= text_.size())
                return Token{Kind::End, {}};
            const char c = text_[at_];
            if (c == '{' || c == '}') {
                ++at_;
                return Token{c == '{' ? Kind::Open : Kind::Close, {}};
            }
            if (c == '[') {
                // A platform condition such as [$WIN32]: it applies to the entry before it, and
                // every entry is kept whatever the condition.
                const auto close = text_.find(']', at_);
                const auto eol = text_.find('\n', at_);
                // When the tag is on the last line, `eol` is npos, so any `]` after it is
                // accepted.
                if (close == std::string_view::npos || close > eol) {
                    fail("a condition \"[\" is not closed on its line");
                    return std::nullopt;
                }
                at_ = close + 1;
                continue;
            }
            if (c == '"')
                return quoted();
            return bare();
        }
    }

    std::optional<Token> quoted() {
        // Kept so that an unterminated quote is reported at the line where it opened, not at the
        // end of the text.
        const int startLine = line_;
        std::string out;
        for (++at_; at_ < text_.size(); ++at_) {
            const char c = text_[at_];
            if (c == '"') {
                ++at_;
                return Token{Kind::Word, std::move(out)};
            }
            if (c == '\n')
                ++line_;
            // Only the four escapes take two characters. An unknown escape such as `\q` keeps the
            // backslash, and the `q` is read on the next turn. A backslash at the very end of the
            // text is kept as it is.
            if (c == '\\' && at_ + 1 < text_.size()) {
                const char e = text_[at_ + 1];
                const char* meant = e == '\\'  ? "\\"
                                    : e == '"' ? "\""
                                    : e == 'n' ? "\n"
                                    : e == 't' ? "\t"
                                               : nullptr;
                if (meant != nullptr) {
                    out += meant;
                    ++at_;
                    continue;
                }
            }
            out += c;
        }
        line_ = startLine;
        fail("a quoted text is not closed");
        return std::nullopt;
    }

    // `next` has already skipped blanks, comments, braces and quotes, so the word always holds at
    // least one character. A `[` inside a word does not end it.
    Token bare() {
        std::string out;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (std::isspace(static_cast<unsigned char>(c)) || c == '"' || c == '{' || c == '}' ||
                text_.substr(at_, 2) == "//")
                break;
            out += c;
            ++at_;
        }
        return Token{Kind::Word, std::move(out)};
    }

    // Entries up to the end of the text (depth 0) or to the brace that closes the block.
    bool entries(std::vector<KeyValue>& into, int depth) {
        // Each turn reads a key and then its value. A `}` ends a nested call with true, and its
        // caller then stores the finished block. For example, `a { b c }` stores `a` as a block
        // with the one child `b`=`c`.
        for (;;) {
            auto key = next();
            if (!key)
                return false;
            if (key->kind == Kind::End)
                return depth == 0 || fail("a block is not closed");
            if (key->kind == Kind::Close)
                return depth > 0 || fail("\"}\" closes no block");
            if (key->kind == Kind::Open)
                return fail("\"{\" where a key was expected");
            auto value = next();
            if (!value)
                return false;
            KeyValue entry;
            entry.key = std::move(key->text);
            if (value->kind == Kind::Word) {
                entry.value = std::move(value->text);
            } else if (value->kind == Kind::Open) {
                // Top-level entries are at depth 0, so the entries of a block opened at depth 15
                // would sit at depth 16 and are refused.
                if (depth + 1 >= kKeyValuesMaxDepth)
                    return fail("blocks nested deeper than " + std::to_string(kKeyValuesMaxDepth));
                entry.block = true;
                if (!entries(entry.children, depth + 1))
                    return false;
            } else {
                return fail("the key \"" + entry.key + "\" has no value");
            }
            // An entry is stored only once its value, or its whole block, has been read.
            into.push_back(std::move(entry));
        }
    }

    std::string_view text_;
    // Byte offset of the next unread character.
    std::size_t at_ = 0;
    // 1-based, and raised for every newline, including newlines inside quotes.
    int line_ = 1;
    std::string error_;
};

// ASCII digits only, with no sign. "0" counts as a number, but "" and "-1" do not.
bool isNumber(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

} // namespace

Result<std::vector<KeyValue>> parseKeyValues(std::string_view text) {
    return Parser(text).parse();
}

// Only top-level blocks named libraryfolders, in any letter case, are searched, and only their
// keys made wholly of digits. A numbered block gives its first non-empty "path" or nothing at all.
// Duplicate paths are kept.
std::vector<std::string> steamLibraryPaths(const std::vector<KeyValue>& file) {
    std::vector<std::string> paths;
    for (const auto& top : file) {
        if (!top.block || !text::equalsIgnoringCase(top.key, "libraryfolders"))
            continue;
        for (const auto& library : top.children) {
            if (!isNumber(library.key))
                continue;
            if (!library.block) {
                if (!library.value.empty())
                    paths.push_back(library.value);
                continue;
            }
            for (const auto& field : library.children) {
                if (!field.block && text::equalsIgnoringCase(field.key, "path") &&
                    !field.value.empty()) {
                    paths.push_back(field.value);
                    break;
                }
            }
        }
    }
    return paths;
}

} // namespace vexo
