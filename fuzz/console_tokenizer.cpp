// SPDX-License-Identifier: GPL-3.0-or-later
#include "console_tokenizer.h"

#include <cstdio>
#include <cstdlib>

namespace vexo::fuzz {

Command consoleTokens(std::string_view text) {
    Command tokens;
    std::size_t p = 0;
    // Reads past the end give 0, so the end of the text acts like a zero byte; the signed char
    // makes bytes from 0x80 up negative, so they compare <= ' ' and separate tokens.
    const auto at = [&](std::size_t k) -> signed char {
        return k < text.size() ? static_cast<signed char>(text[k]) : 0;
    };
    for (;;) {
        signed char c;
        // Skips separators; a zero, whether a real byte or the end of the text, ends the command.
        while ((c = at(p)) <= ' ') {
            if (c == 0)
                return tokens;
            ++p;
        }
        // "//" is only looked for at a token's start, so "a//b" stays one token.
        if (c == '/' && at(p + 1) == '/')
            return tokens;
        std::string token;
        if (c == '"') {
            ++p;
            // Blanks and high bytes inside the quotes are kept; p ends just past the closing
            // quote.
            for (c = at(p++); c != '"' && c != 0; c = at(p++))
                token += static_cast<char>(c);
            if (c == 0)
                --p; // an unclosed quote runs to the end
        } else {
            // Quotes inside an unquoted token stay in it, as in a"b".
            do {
                token += static_cast<char>(c);
                c = at(++p);
            } while (c > ' ');
        }
        tokens.push_back(std::move(token));
    }
}

namespace {

// The console replaces "$name" outside quotes by a variable's value before it splits a command:
// what follows the "$" is no longer what the file said.
bool expandsVariables(std::string_view command) {
    // Each quote flips the state, so a "$" between a pair, as in say "a $b", is not expanded.
    bool quoted = false;
    for (const char c : command) {
        if (c == '"')
            quoted = !quoted;
        else if (c == '$' && !quoted)
            return true;
    }
    return false;
}

} // namespace

std::vector<Command> consoleCommands(std::string_view text) {
    // Nothing after a zero byte is read, as in the game.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        text = text.substr(0, nul);
    std::vector<Command> commands;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        // A semicolon splits only after an even count of quotes; a line feed always splits, even
        // inside quotes, so "a\nb" becomes two commands.
        int quotes = 0;
        for (; end < text.size(); ++end) {
            const char c = text[end];
            if (c == '"')
                ++quotes;
            if ((quotes & 1) == 0 && c == ';')
                break;
            if (c == '\n')
                break;
        }
        auto tokens = consoleTokens(text.substr(start, end - start));
        // The check runs on the command's raw text, quotes included.
        if (!tokens.empty() && expandsVariables(text.substr(start, end - start)))
            tokens.push_back("<a variable's value>");
        if (!tokens.empty())
            commands.push_back(std::move(tokens));
        // Skips the separator; when end reached the text's size, this stops the loop.
        start = end + 1;
    }
    return commands;
}

void checkTokenizer() {
    struct Case {
        std::string_view text;
        std::vector<Command> commands;
    };
    using namespace std::string_view_literals;
    const Case cases[] = {
        {"set game gladiator\n", {{"set", "game", "gladiator"}}},
        {"wait;wait;wait\n", {{"wait"}, {"wait"}, {"wait"}}},
        {"bind o \"say_team hunk ; mess0\"\n", {{"bind", "o", "say_team hunk ; mess0"}}},
        {"sv_maplist \"\"\n", {{"sv_maplist", ""}}},
        {"\"sv\" \"addbot\" \"A B\"\n", {{"sv", "addbot", "A B"}}},
        {"//Config file\nmap //x\nmap a//b\n", {{"map"}, {"map", "a//b"}}},
        {"set x \"a\nb\"\n", {{"set", "x", "a"}, {"b\""}}},
        {"set x a\xa0"
         "b\n",
         {{"set", "x", "a", "b"}}},
        {"set x a\rb\n", {{"set", "x", "a", "b"}}},
        {"say \"a;b\";c\n", {{"say", "a;b"}, {"c"}}},
        {"a\"b\" \"c\"d\n", {{"a\"b\"", "c", "d"}}},
        {"map a\0b\n"sv, {{"map", "a"}}},
        {"set  x   \"unclosed\n", {{"set", "x", "unclosed"}}},
        {"set x pa$$word\n", {{"set", "x", "pa$$word", "<a variable's value>"}}},
        {"say \"a $b\"\n", {{"say", "a $b"}}},
    };
    for (const auto& c : cases) {
        // The whole command list must match; the first mismatch prints its text and aborts.
        if (consoleCommands(c.text) != c.commands) {
            std::fprintf(stderr, "console tokenizer wrong for: %.*s\n",
                         static_cast<int>(c.text.size()), c.text.data());
            std::abort();
        }
    }
}

} // namespace vexo::fuzz
