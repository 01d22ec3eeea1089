// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "result.h"

#include <string>
#include <string_view>

namespace vexo {

// Keys as the game receives them. The game looks a bind up by the key it receives before Shift,
// and the Windows game (the one the Gladiator bot runs in) sends, for printable keys, lower-case
// letters, digits and the unshifted symbols ' * , - . / = [ \ ] only; a semicolon is bound as
// SEMICOLON. The backquote, "~" and ESCAPE open the console and the menu whatever is bound to
// them, and joystick buttons arrive as JOY1 to JOY4 and AUX5 to AUX32.

// Whether a bind of `key` can fire: one of the characters above, a letter in either case, or a
// key name the game knows (TAB, F1, MOUSE2, KP_ENTER ...) in any letter case.
bool isKeyName(std::string_view key);

// Nothing for an empty field or a key that can fire; else why not, and which key to give
// instead where there is one ("!" is Shift and 1).
Refusal checkKey(std::string_view field, std::string_view key);

// The key as a bind line names it: a letter in lower case, the key the game receives for it.
std::string boundKey(std::string_view key);

// Whether `key` is a notch of the mouse wheel (MWHEELUP or MWHEELDOWN, in any letter case): a
// press and a release at once, of which a turn of the wheel sends several within milliseconds.
bool isWheelNotch(std::string_view key);

// Whether the game passes the system's key repeat through while `key` is held, running its bind
// again and again: PGUP, PGDN, KP_PGUP, KP_PGDN, BACKSPACE and PAUSE, in any letter case.
bool repeatsWhileHeld(std::string_view key);

// Whether two fields name the same key of the game: letters and key names in any letter case.
bool sameKey(std::string_view a, std::string_view b);

} // namespace vexo
