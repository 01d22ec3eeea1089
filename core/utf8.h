// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vexo {

struct Utf8Character {
    std::size_t length = 0; // in bytes; 0 when the text does not start with a character
    std::uint32_t code = 0;
};

// The character that `text` starts with in UTF-8: one to four bytes in the shortest form, no
// surrogate and nothing past U+10FFFF. Length 0 for anything else, a broken or overlong sequence
// among it, and for an empty text.
Utf8Character firstUtf8Character(std::string_view text);

// Whether the whole text is UTF-8: such characters, one after the other.
bool isUtf8(std::string_view text);

} // namespace vexo
