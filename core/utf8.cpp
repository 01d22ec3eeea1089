// SPDX-License-Identifier: GPL-3.0-or-later
#include "utf8.h"

namespace vexo {

Utf8Character firstUtf8Character(std::string_view text) {
    if (text.empty())
        return {};
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(0);
    // ASCII is one byte and is its own code.
    if (lead < 0x80)
        return {1, lead};
    // Lead bytes 0x80..0xC1 and 0xF5..0xFF start no character; C0 and C1 could only open overlong
    // two-byte forms.
    const std::size_t n = lead >= 0xF0 && lead <= 0xF4  ? 4
                          : lead >= 0xE0 && lead < 0xF0 ? 3
                          : lead >= 0xC2 && lead < 0xE0 ? 2
                                                        : 0;
    if (n == 0 || text.size() < n)
        return {};
    // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    std::uint32_t code = lead & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        // Each continuation byte must be 10xxxxxx and adds six bits.
        if ((byte(k) & 0xC0) != 0x80)
            return {};
        code = (code << 6) | (byte(k) & 0x3F);
    }
    constexpr std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = code >= 0xD800 && code < 0xE000;
    // Overlong forms fall below their length's minimum: E0 80 80 decodes to 0, under 0x800.
    if (code < least[n] || code > 0x10FFFF || surrogate)
        return {};
    return {n, code};
}

bool isUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = firstUtf8Character(text).length;
        // Any broken or truncated sequence ends the scan; an empty text counts as UTF-8.
        if (length == 0)
            return false;
        text.remove_prefix(length);
    }
    return true;
}

} // namespace vexo
