// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "byte_source.h"
#include "result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vexo {

// One file inside a pak: its name as stored ("maps/q2dm1.bsp") and where its bytes lie.
struct PakEntry {
    std::string name;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    bool operator==(const PakEntry&) const = default;
};

// The game refuses a pak of more files than this; it also bounds the directory read to 256 KiB.
inline constexpr std::size_t kMaxPakEntries = 4096;
inline constexpr std::size_t kPakHeaderSize = 12;
inline constexpr std::size_t kPakEntrySize = 64;
inline constexpr std::size_t kPakNameSize = 56;

// The directory of a pak, read from its header and directory only. A pak that is not one, or
// whose directory or entries do not fit the file, is refused whole with the reason.
Result<std::vector<PakEntry>> readPakDirectory(const ByteSource& pak);

} // namespace vexo
