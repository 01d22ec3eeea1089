// SPDX-License-Identifier: GPL-3.0-or-later
// A pak's directory from any bytes: refused with a reason that shows as it is, or entries whose
// bytes lie within the file, whose names are the stored names up to their NUL, and no more entries
// than the game loads; reads stay inside the file and within the header and the largest directory.
#include "bounded_source.h"
#include "pak_file.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vexo;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fuzz::BoundedSource source(bytes);
    const auto directory = readPakDirectory(source);

    if (source.bytesRead() > kPakHeaderSize + kMaxPakEntries * kPakEntrySize)
        fuzz::fail("read " + std::to_string(source.bytesRead()) + " bytes of a pak");
    if (!directory) {
        if (directory.message().empty() || !fuzz::shownAsItIs(directory.message()))
            fuzz::fail("refused without a reason that shows as it is: " + directory.message());
        return 0;
    }
    // Accepted: the header says where the directory is, and each entry is read back from it.
    std::int32_t dirOffset = 0;
    std::int32_t dirLength = 0;
    std::memcpy(&dirOffset, data + 4, 4);
    std::memcpy(&dirLength, data + 8, 4);
    const auto& entries = *directory;
    if (entries.size() > kMaxPakEntries ||
        entries.size() != static_cast<std::size_t>(dirLength) / kPakEntrySize)
        fuzz::fail(std::to_string(entries.size()) + " entries for a directory of " +
                   std::to_string(dirLength) + " bytes");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const PakEntry& e = entries[i];
        const auto raw =
            bytes.substr(static_cast<std::size_t>(dirOffset) + i * kPakEntrySize, kPakEntrySize);
        if (e.name.size() >= kPakNameSize || e.name.find('\0') != std::string::npos ||
            raw.substr(0, e.name.size() + 1) != e.name + '\0')
            fuzz::fail("entry " + std::to_string(i) + " has a name that is not the stored one");
        if (std::uint64_t(e.offset) + e.length > size)
            fuzz::fail("entry " + std::to_string(i) + " lies outside the file");
    }
    return 0;
}
