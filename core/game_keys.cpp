// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_keys.h"

#include "console_text.h"
#include "text.h"

#include <algorithm>
#include <iterator>

namespace vexo {
namespace {

// The names "bind" takes besides single characters and F1..F12, JOY1..JOY4, AUX5..AUX32. ESCAPE
// is the menu's.
constexpr std::string_view kNamedKeys[] = {
    "TAB",        "ENTER",         "SPACE",     "BACKSPACE",    "UPARROW", "DOWNARROW",
    "LEFTARROW",  "RIGHTARROW",    "ALT",       "CTRL",         "SHIFT",   "INS",
    "DEL",        "PGDN",          "PGUP",      "HOME",         "END",     "MOUSE1",
    "MOUSE2",     "MOUSE3",        "KP_HOME",   "KP_UPARROW",   "KP_PGUP", "KP_LEFTARROW",
    "KP_5",       "KP_RIGHTARROW", "KP_END",    "KP_DOWNARROW", "KP_PGDN", "KP_ENTER",
    "KP_INS",     "KP_DEL",        "KP_SLASH",  "KP_MINUS",     "KP_PLUS", "MWHEELUP",
    "MWHEELDOWN", "PAUSE",         "SEMICOLON",
};

// What the Windows game sends for its printable keys, with Shift or without.
constexpr std::string_view kSentCharacters = "abcdefghijklmnopqrstuvwxyz0123456789'*,-./=[\\]";

// Characters that a key makes only with Shift (or that a bind line cannot hold), and the key the
// game receives instead.
struct Instead {
    // The character as the user typed it in the key field.
    char typed;
    // The key name to suggest in its place.
    std::string_view key;
};
// Only ';' and ' ' lack Shift here: both are keys a bind line cannot hold as typed, so both : and
// ; map to SEMICOLON.
constexpr Instead kInstead[] = {
    {'!', "1"},         {'@', "2"},         {'#', "3"},     {'$', "4"}, {'%', "5"}, {'^', "6"},
    {'&', "7"},         {'(', "9"},         {')', "0"},     {'_', "-"}, {'+', "="}, {'{', "["},
    {'}', "]"},         {'|', "\\"},        {'"', "'"},     {'<', ","}, {'>', "."}, {'?', "/"},
    {':', "SEMICOLON"}, {';', "SEMICOLON"}, {' ', "SPACE"},
};

// A prefix followed by a number from `first` to `last`: F1, JOY4, AUX32.
bool isNumberedKey(std::string_view key, std::string_view prefix, int first, int last) {
    // The prefix must be followed by one or two more bytes and is compared in any letter case, so
    // F123 and a bare F fail here.
    if (key.size() <= prefix.size() || key.size() > prefix.size() + 2 ||
        !text::equalsIgnoringCase(key.substr(0, prefix.size()), prefix))
        return false;
    const auto digits = key.substr(prefix.size());
    // A leading zero is refused (F01), and with only one or two digits std::stoi cannot throw or
    // overflow.
    if (digits.front() == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const int n = std::stoi(std::string(digits));
    return n >= first && n <= last;
}

} // namespace

bool isKeyName(std::string_view key) {
    // A single character is lowercased before the lookup, so A passes as a, but a shifted
    // character such as ! does not.
    if (key.size() == 1)
        return kSentCharacters.find(text::asciiLower(key[0])) != std::string_view::npos;
    const auto named = [&](std::string_view name) { return text::equalsIgnoringCase(key, name); };
    return std::any_of(std::begin(kNamedKeys), std::end(kNamedKeys), named) ||
           isNumberedKey(key, "F", 1, 12) || isNumberedKey(key, "JOY", 1, 4) ||
           isNumberedKey(key, "AUX", 5, 32);
}

Refusal checkKey(std::string_view field, std::string_view key) {
    // An empty field means no key and is not refused.
    if (key.empty() || isKeyName(key))
        return std::nullopt;
    const std::string named = std::string(field) + " " + quotedValue(key);
    if (key.size() == 1) {
        const auto instead = std::find_if(std::begin(kInstead), std::end(kInstead),
                                          [&](const Instead& i) { return i.typed == key[0]; });
        // ; and space need a name rather than Shift, so they get their own wording before the
        // Shift message.
        if (instead != std::end(kInstead) && (key == ";" || key == " "))
            return named + " is named " + std::string(instead->key) + " in a bind: give " +
                   std::string(instead->key) + " instead.";
        if (instead != std::end(kInstead))
            return named +
                   " is typed with Shift, and the game looks a bind up by the key before "
                   "Shift: give " +
                   std::string(instead->key) + " instead.";
        // Backquote and tilde are neither sent characters nor in kInstead, so they reach this
        // test.
        if (key == "`" || key == "~")
            return named + " opens the game's console, whatever is bound to it: give another "
                           "key.";
    }
    // ESCAPE is left out of kNamedKeys, so it is refused here rather than accepted.
    if (text::equalsIgnoringCase(key, "ESCAPE"))
        return named + " opens the game's menu, whatever is bound to it: give another key.";
    // AUX1 to AUX4 are checked after the numbered keys accepted AUX5 to AUX32, so only the low
    // four reach this message.
    if (isNumberedKey(key, "AUX", 1, 4))
        return named + " never reaches the game: joystick buttons arrive as JOY1 to JOY4 and "
                       "AUX5 to AUX32.";
    return named + " is not a key the game knows: give one character, or a key name such as F1, "
                   "TAB, SPACE, MOUSE2 or KP_ENTER.";
}

std::string boundKey(std::string_view key) {
    // Single characters are stored lowercased (A becomes a), matching what the game sends; names
    // keep the case they were given.
    return key.size() == 1 ? std::string(1, text::asciiLower(key[0])) : std::string(key);
}

bool isWheelNotch(std::string_view key) {
    return text::equalsIgnoringCase(key, "MWHEELUP") || text::equalsIgnoringCase(key, "MWHEELDOWN");
}

bool repeatsWhileHeld(std::string_view key) {
    constexpr std::string_view kRepeated[] = {"PGUP",    "PGDN",      "KP_PGUP",
                                              "KP_PGDN", "BACKSPACE", "PAUSE"};
    return std::any_of(std::begin(kRepeated), std::end(kRepeated),
                       [&](std::string_view name) { return text::equalsIgnoringCase(key, name); });
}

bool sameKey(std::string_view a, std::string_view b) {
    // Case-insensitive, so tab and TAB, or A and a, count as the same key.
    return text::equalsIgnoringCase(a, b);
}

} // namespace vexo
