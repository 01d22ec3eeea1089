// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_keys.h"

#include "result_printers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vexo;

// The Windows game sends lower-case letters (for the letter keys, with Shift or without), digits,
// a few unshifted symbols and its named keys; the backquote, "~" and ESCAPE are its own.
TEST(GameKeys, KeysWhoseBindCanFire) {
    for (const char* key :
         {"a",         "Z",      "0",        "9",        "'",          "*",    ",",
          "-",         ".",      "/",        "=",        "[",          "\\",   "]",
          "SEMICOLON", "space",  "F1",       "f12",      "JOY1",       "JOY4", "AUX5",
          "aux32",     "MOUSE3", "KP_ENTER", "kp_slash", "MWHEELDOWN", "PAUSE"})
        EXPECT_TRUE(isKeyName(key)) << key;
    for (const char* key :
         {"",     "!",     "@",    "#",   "$",  "%",      "^",      "&",      "(",
          ")",    "_",     "+",    "{",   "}",  "|",      ":",      "\"",     "<",
          ">",    "?",     ";",    " ",   "`",  "~",      "ESCAPE", "escape", "AUX1",
          "aux4", "AUX33", "JOY5", "F13", "F0", "KEY_F1", "\xE9",   "oo"})
        EXPECT_FALSE(isKeyName(key)) << key;
}

// checkKey puts the given label and the quoted key at the start of each refusal. A shifted symbol
// names its unshifted key (":" gives SEMICOLON), and ";" and " " name their bind names. A control
// character is shown escaped, ESC as \x1B.
TEST(GameKeys, ARefusalSaysWhichKeyToGiveInstead) {
    struct Case {
        const char* key;
        const char* message;
    };
    const Case cases[] = {
        {"!", "The team-orders key \"!\" is typed with Shift, and the game looks a bind up by the "
              "key before Shift: give 1 instead."},
        {"?", "The team-orders key \"?\" is typed with Shift, and the game looks a bind up by the "
              "key before Shift: give / instead."},
        {"\"", "The team-orders key \"\"\" is typed with Shift, and the game looks a bind up by "
               "the key before Shift: give ' instead."},
        {"$", "The team-orders key \"$\" is typed with Shift, and the game looks a bind up by the "
              "key before Shift: give 4 instead."},
        {":", "The team-orders key \":\" is typed with Shift, and the game looks a bind up by the "
              "key before Shift: give SEMICOLON instead."},
        {";", "The team-orders key \";\" is named SEMICOLON in a bind: give SEMICOLON instead."},
        {" ", "The team-orders key \" \" is named SPACE in a bind: give SPACE instead."},
        {"`", "The team-orders key \"`\" opens the game's console, whatever is bound to it: give "
              "another key."},
        {"~", "The team-orders key \"~\" opens the game's console, whatever is bound to it: give "
              "another key."},
        {"Escape", "The team-orders key \"Escape\" opens the game's menu, whatever is bound to "
                   "it: give another key."},
        {"AUX4", "The team-orders key \"AUX4\" never reaches the game: joystick buttons arrive as "
                 "JOY1 to JOY4 and AUX5 to AUX32."},
        {"KEY_F1", "The team-orders key \"KEY_F1\" is not a key the game knows: give one "
                   "character, or a key name such as F1, TAB, SPACE, MOUSE2 or KP_ENTER."},
        {"\x1b[2J", "The team-orders key \"\\x1B[2J\" is not a key the game knows: give one "
                    "character, or a key name such as F1, TAB, SPACE, MOUSE2 or KP_ENTER."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(checkKey("The team-orders key", c.key), std::optional<std::string>(c.message));
    }
    // An empty key draws no refusal here, even though isKeyName rejects it; "O" passes as a
    // letter.
    EXPECT_EQ(checkKey("The team-orders key", ""), std::nullopt);
    EXPECT_EQ(checkKey("The team-orders key", "O"), std::nullopt);
}

// boundKey lower-cases a single letter and leaves symbols and key names as given. sameKey ignores
// letter case but never matches a shifted symbol to its unshifted key.
TEST(GameKeys, ALetterIsBoundAsTheGameReceivesIt) {
    EXPECT_EQ(boundKey("O"), "o");
    EXPECT_EQ(boundKey("o"), "o");
    EXPECT_EQ(boundKey("["), "[");
    EXPECT_EQ(boundKey("KP_Enter"), "KP_Enter"); // the game matches names in any letter case
    EXPECT_TRUE(sameKey("o", "O"));
    EXPECT_TRUE(sameKey("f1", "F1"));
    EXPECT_FALSE(sameKey("1", "!"));
    EXPECT_FALSE(sameKey("[", "{"));
}

} // namespace
