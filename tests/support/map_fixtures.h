// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Quake II pak archives and maps built in memory, in their real formats, for the tests of the
// map readers and the map scan.
#include "byte_source.h"
#include "map_list.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

// Maps and notes in failed checks, as text.
inline void PrintTo(const FoundMap& m, std::ostream* os) {
    *os << "{" << m.name << " | " << m.title << " | " << (m.botNavigation ? "aas" : "-") << " | "
        << m.source << "}";
}
inline void PrintTo(const FileNote& n, std::ostream* os) {
    *os << "{" << n.file << ": " << n.reason << "}";
}

} // namespace vexo

namespace vexo::testing {

inline std::string le32(std::int64_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return {static_cast<char>(u & 0xff), static_cast<char>((u >> 8) & 0xff),
            static_cast<char>((u >> 16) & 0xff), static_cast<char>((u >> 24) & 0xff)};
}

// Overwrites four bytes at `at` with a little-endian number.
inline void put32(std::string& bytes, std::size_t at, std::int64_t v) {
    bytes.replace(at, 4, le32(v));
}

// A worldspawn with the given message (none when empty), and a spawn point after it.
inline std::string entities(std::string_view message) {
    std::string text = "{\n\"classname\" \"worldspawn\"\n\"sky\" \"unit1_\"\n";
    if (!message.empty())
        text += "\"message\" \"" + std::string(message) + "\"\n";
    return text + "}\n{\n\"classname\" \"info_player_deathmatch\"\n\"origin\" \"0 0 24\"\n}\n";
}

// A version 38 map laid out as the map compiler writes it: the header, eighteen small lumps, and
// the entity text (lump 0) last.
inline std::string bsp(std::string_view entityText, std::int32_t version = 38) {
    std::string bytes = "IBSP" + le32(version);
    const std::size_t header = 8 + 19 * 8;
    std::size_t at = header;
    std::string lumps;
    for (int i = 1; i < 19; ++i) {
        lumps += le32(at) + le32(8);
        at += 8;
    }
    bytes += le32(at) + le32(static_cast<std::int64_t>(entityText.size())) + lumps;
    bytes += std::string(18 * 8, '\x01');
    bytes += entityText;
    return bytes;
}

inline std::string bspTitled(std::string_view message) {
    return bsp(entities(message));
}

// Offset of lump `n`'s (offset, length) pair in a map's header.
inline std::size_t lumpField(int n) {
    return 8 + static_cast<std::size_t>(n) * 8;
}

struct PakMember {
    std::string name;
    std::string bytes;
};

// A pak as the game's tools write it: header, the files, then the directory.
inline std::string pak(const std::vector<PakMember>& members) {
    std::string data;
    std::string directory;
    for (const auto& m : members) {
        std::string name = m.name;
        name.resize(56, '\0');
        directory += name + le32(static_cast<std::int64_t>(12 + data.size())) +
                     le32(static_cast<std::int64_t>(m.bytes.size()));
        data += m.bytes;
    }
    return "PACK" + le32(static_cast<std::int64_t>(12 + data.size())) +
           le32(static_cast<std::int64_t>(directory.size())) + data + directory;
}

// A map whose first entity never ends within the 1 MiB a title is looked for in: each read of its
// title costs that whole MiB.
inline std::string endlessMap() {
    std::string endless = "{\n";
    while (endless.size() < (1u << 20) + 1024)
        endless += "\"key\" \"value\"\n";
    return bsp(endless);
}

// A small hostile pak (1.3 MB): 4,096 entries, as many as the game loads, all naming one map whose
// first entity never ends within the 1 MiB a title is looked for in.
inline std::string hostilePak() {
    const std::string map = endlessMap();
    std::string directory;
    for (int i = 0; i < 4096; ++i) {
        std::string name = "maps/m" + std::to_string(i) + ".bsp";
        name.resize(56, '\0');
        directory += name + le32(12) + le32(static_cast<std::int64_t>(map.size()));
    }
    return "PACK" + le32(static_cast<std::int64_t>(12 + map.size())) +
           le32(static_cast<std::int64_t>(directory.size())) + map + directory;
}

// Where entry `i` of a pak's directory starts.
inline std::size_t pakEntryAt(const std::string& pakBytes, int i) {
    const auto dir = static_cast<std::uint32_t>(static_cast<unsigned char>(pakBytes[4])) |
                     static_cast<std::uint32_t>(static_cast<unsigned char>(pakBytes[5])) << 8 |
                     static_cast<std::uint32_t>(static_cast<unsigned char>(pakBytes[6])) << 16 |
                     static_cast<std::uint32_t>(static_cast<unsigned char>(pakBytes[7])) << 24;
    return dir + static_cast<std::size_t>(i) * 64;
}

// Bytes in memory that remember every range asked of them.
class WatchedSource : public ByteSource {
public:
    explicit WatchedSource(std::string bytes) : bytes_(std::move(bytes)) {}
    std::uint64_t size() const override { return bytes_.size(); }
    std::optional<std::string> read(std::uint64_t offset, std::size_t length) const override {
        reads.push_back({offset, length});
        return MemorySource(bytes_).read(offset, length);
    }
    std::uint64_t bytesRead() const {
        std::uint64_t total = 0;
        for (const auto& r : reads)
            total += r.length;
        return total;
    }

    struct Range {
        std::uint64_t offset;
        std::size_t length;
        bool operator==(const Range&) const = default;
    };
    mutable std::vector<Range> reads;

private:
    std::string bytes_;
};

} // namespace vexo::testing
