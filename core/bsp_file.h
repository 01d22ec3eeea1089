// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "byte_source.h"
#include "result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vexo {

inline constexpr std::size_t kBspLumps = 19;
inline constexpr std::size_t kBspHeaderSize = 8 + kBspLumps * 8;
// The entity lump is read only until the first entity (worldspawn) ends, and never past this.
inline constexpr std::size_t kMaxEntityRead = 1 << 20;
// The first read of the entity lump: worldspawn is nearly always a few hundred bytes.
inline constexpr std::size_t kFirstEntityRead = 4096;
inline constexpr std::size_t kMaxTitleLength = 255;

// The entity bytes the maps of one archive may still read between them, at first the archive's
// size: the maps of a sound archive never share a byte, so only a hostile one (thousands of
// entries naming one map whose first entity never ends) runs out, and costs no more than reading
// it once.
struct EntityBudget {
    std::uint64_t left = 0;
};

// A map's title: worldspawn's "message", read from the header and the entity lump only, as the
// game shows it (see displayTitle); empty when the map has none. A file that is not a sound
// Quake II map is refused with the reason, and so is a map whose entities would take more than
// what is left of `budget`, when one is given.
Result<std::string> readBspTitle(const ByteSource& bsp, EntityBudget* budget = nullptr);

// A "message" value as the game shows it: its "\n" escape is a line break and any other backslash
// keeps only itself (as the game module stores the value); the high bit of Quake's coloured
// characters is dropped, a line break becomes a blank, other control characters go, blanks at
// either end are trimmed, and at most kMaxTitleLength characters are kept.
std::string displayTitle(std::string_view message);

} // namespace vexo
