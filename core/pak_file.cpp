// SPDX-License-Identifier: GPL-3.0-or-later
#include "pak_file.h"

#include "console_text.h"

#include <string_view>

namespace vexo {
namespace {

using Directory = Result<std::vector<PakEntry>>;

Directory refused(std::string reason) {
    return Directory::refused(std::move(reason));
}

} // namespace

Result<std::vector<PakEntry>> readPakDirectory(const ByteSource& pak) {
    const std::uint64_t size = pak.size();
    // The header is 12 bytes: "PACK", then the directory offset and the directory length as
    // little-endian 32-bit values at bytes 4 and 8.
    if (size < kPakHeaderSize)
        return refused("too short for a pak header (" + std::to_string(size) + " bytes)");
    const auto header = pak.read(0, kPakHeaderSize);
    if (!header)
        return refused("the header could not be read");
    if (header->compare(0, 4, "PACK") != 0)
        return refused("not a pak (no \"PACK\" at its start)");
    const std::int32_t dirOffset = littleEndian32(*header, 4);
    const std::int32_t dirLength = littleEndian32(*header, 8);
    // Both header fields are signed, so a value of 2^31 or more reads as negative and is refused
    // here.
    if (dirOffset < 0 || dirLength < 0)
        return refused("the directory has a negative offset or length");
    // The game ignores a partial entry at the end, and so does this.
    const std::size_t count = static_cast<std::size_t>(dirLength) / kPakEntrySize;
    // Checking the count before any directory read bounds that read to 4096 * 64 = 262144 bytes.
    if (count > kMaxPakEntries)
        return refused("the directory lists " + std::to_string(count) +
                       " files; the game loads at most " + std::to_string(kMaxPakEntries));
    // A dirLength of 130 gives count 2 and dirBytes 128; the 2 leftover bytes are never read.
    const std::uint64_t dirBytes = count * kPakEntrySize;
    // An empty directory may point anywhere, even inside the header, as long as offset + 0 does
    // not pass the end of the file.
    if (count > 0 && static_cast<std::uint64_t>(dirOffset) < kPakHeaderSize)
        return refused("the directory overlaps the header");
    if (static_cast<std::uint64_t>(dirOffset) + dirBytes > size)
        return refused("the directory runs past the end of the file");

    std::vector<PakEntry> entries;
    if (count == 0)
        return entries;
    const auto directory = pak.read(static_cast<std::uint64_t>(dirOffset), dirBytes);
    if (!directory)
        return refused("the directory could not be read");
    entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Entry i starts at byte i * 64 of the directory. Its name is searched for a NUL only
        // within its first 56 bytes.
        const std::string_view raw = std::string_view(*directory).substr(i * kPakEntrySize);
        // A name that fills all 56 bytes with no NUL is refused, so every stored name is at most
        // 55 characters.
        const std::size_t nameLength = raw.substr(0, kPakNameSize).find('\0');
        if (nameLength == std::string_view::npos)
            return refused("entry " + std::to_string(i + 1) + " has a name without an end");
        const std::int32_t offset = littleEndian32(raw, kPakNameSize);
        const std::int32_t length = littleEndian32(raw, kPakNameSize + 4);
        const std::string name(raw.substr(0, nameLength));
        // One entry past the end refuses the whole directory. A zero-length entry exactly at the
        // end is accepted.
        if (offset < 0 || length < 0 ||
            static_cast<std::uint64_t>(offset) + static_cast<std::uint64_t>(length) > size)
            return refused(quotedValue(name) + " lies outside the file");
        entries.push_back(
            {name, static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(length)});
    }
    // Entries come back in directory order, and duplicate names are kept.
    return entries;
}

} // namespace vexo
