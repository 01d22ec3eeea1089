// SPDX-License-Identifier: GPL-3.0-or-later
#include "map_tree.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace vexo::bench {
namespace {

namespace fs = std::filesystem;

// Packs the low four bytes of v, least significant first; higher bits are dropped. For example
// 0x12345678 becomes the bytes 78 56 34 12.
std::string le32(std::uint64_t v) {
    return {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
            static_cast<char>((v >> 16) & 0xff), static_cast<char>((v >> 24) & 0xff)};
}

// A worldspawn of the size compiled maps have, and a few entities after it.
std::string entityText(const std::string& title) {
    std::string text = "{\n\"classname\" \"worldspawn\"\n\"sky\" \"unit1_\"\n\"sounds\" \"5\"\n"
                       "\"wad\" \"gfx/base.wad\"\n\"message\" \"" +
                       title + "\"\n}\n";
    // Eight deathmatch starts, at x = 0, 64, … 448.
    for (int i = 0; i < 8; ++i)
        text += "{\n\"classname\" \"info_player_deathmatch\"\n\"origin\" \"" +
                std::to_string(i * 64) + " 128 24\"\n\"angle\" \"90\"\n}\n";
    return text;
}

// The map's header, and its entity lump last (as the map compiler writes it) at its end.
struct MapBytes {
    std::string header;
    std::string entities;
    std::uint64_t entitiesAt;
};

// The header is 160 bytes: "IBSP", version 38, then 19 entries of offset and length. The first
// entry is the entity lump; the other 18 are equal lumps that run from byte 160 up to the entity
// lump and lie in the holes. Requires size to be at least the entity text plus 160, or the
// unsigned subtraction wraps.
MapBytes mapBytes(const std::string& title, std::uint64_t size) {
    MapBytes m{"IBSP" + le32(38), entityText(title), 0};
    // The entity lump ends exactly at size, so writing it also sets the file's length.
    m.entitiesAt = size - m.entities.size();
    // Integer division leaves up to 17 bytes unassigned before the entity lump. For example, with
    // entitiesAt - 160 = 1,000, lump is 55 and 10 bytes stay outside every lump.
    const std::uint64_t lump = (m.entitiesAt - 160) / 18;
    m.header += le32(m.entitiesAt) + le32(m.entities.size());
    for (int i = 0; i < 18; ++i)
        m.header += le32(160 + i * lump) + le32(lump);
    return m;
}

// pwrite leaves the file position alone, so pieces can go in any order. Any short write or error
// exits with status 2, so a tree is never left half-made without notice.
void writeAt(int fd, const std::string& bytes, std::uint64_t at) {
    if (pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(at)) !=
        static_cast<ssize_t>(bytes.size())) {
        std::perror("make_map_tree");
        std::exit(2);
    }
}

// O_TRUNC resets a file left over from an earlier run, so everything past what is written again
// becomes a hole.
int create(const fs::path& file) {
    fs::create_directories(file.parent_path());
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        std::perror(file.c_str());
        std::exit(2);
    }
    return fd;
}

// Only the header and the entity lump are written. The gap between them stays a hole, and the
// file's length is size.
void writeMap(const fs::path& file, const std::string& title, std::uint64_t size) {
    const int fd = create(file);
    const MapBytes m = mapBytes(title, size);
    writeAt(fd, m.header, 0);
    writeAt(fd, m.entities, m.entitiesAt);
    close(fd);
}

// Lays out a PACK file. A 12-byte header comes first, then the members end to end from byte 12,
// each mapSize long, then the directory. Each directory entry is 64 bytes: a 56-byte name, an
// offset and a length. With two names and 1 MiB maps, the members sit at 12 and 1,048,588, and the
// directory sits at 2,097,164 and is 128 bytes long.
void writePak(const fs::path& file, const std::vector<std::string>& names, std::uint64_t mapSize) {
    const int fd = create(file);
    std::string directory;
    std::uint64_t at = 12;
    for (const auto& name : names) {
        // A member's own header offsets count from the member's start, so both writes add at.
        const MapBytes m = mapBytes("Collector's " + name, mapSize);
        writeAt(fd, m.header, at);
        writeAt(fd, m.entities, at + m.entitiesAt);
        std::string entry = "maps/" + name + ".bsp";
        // The name is padded with NULs to 56 bytes; a longer name is cut.
        entry.resize(56, '\0');
        directory += entry + le32(at) + le32(mapSize);
        at += mapSize;
    }
    // The header goes in last, because the directory's offset is known only after every member.
    // With no names, it points to an empty directory at 12.
    writeAt(fd, "PACK" + le32(at) + le32(directory.size()), 0);
    writeAt(fd, directory, at);
    close(fd);
}

} // namespace

TreeMade makeCollectorTree(const fs::path& root, const CollectorTree& shape) {
    TreeMade made;
    // Integer division: 2,005 maps over 10 paks make 200 a pak, and the other 5 are never made.
    // Ignored paks hold as many maps as counted ones.
    const int perPak = shape.paks > 0 ? shape.mapsInPaks / shape.paks : 0;
    // Ignored paks take the numbers after the counted ones, so with 10 paks and 2 ignored they are
    // pak10 and pak11.
    for (int p = 0; p < shape.paks + shape.ignoredPaks; ++p) {
        std::vector<std::string> names;
        for (int m = 0; m < perPak; ++m)
            names.push_back(
                std::string("p").append(std::to_string(p)).append("/dm").append(std::to_string(m)));
        writePak(root / "baseq2" / ("pak" + std::to_string(p) + ".pak"), names, shape.mapBytes);
        if (p < shape.paks) {
            made.maps += perPak;
            made.bytesOnPaper += perPak * shape.mapBytes;
        }
    }
    // Loose maps ten to a folder, in folders ten to a parent; every third has a navigation file
    // where the bot's tools put it.
    for (int i = 0; i < shape.looseMaps; ++i) {
        // Even-numbered loose maps go under baseq2, odd ones under gladiator.
        const fs::path game = root / (i % 2 == 0 ? "baseq2" : "gladiator");
        // Map i = 1234 becomes set12/group3/loose1234: ten maps a group, ten groups a set.
        const std::string name = "set" + std::to_string(i / 100) + "/group" +
                                 std::to_string(i / 10 % 10) + "/loose" + std::to_string(i);
        writeMap(game / "maps" / (name + ".bsp"), "Loose " + std::to_string(i), shape.mapBytes);
        // For i = 0, 3, 6 and so on, an empty .aas is made. It always goes under gladiator/maps,
        // whichever game folder holds the .bsp.
        if (i % 3 == 0) {
            const fs::path aas = root / "gladiator" / "maps" / (name + ".aas");
            fs::create_directories(aas.parent_path());
            close(create(aas));
        }
        // Only the .bsp files count as maps; the .aas files do not.
        ++made.maps;
        made.bytesOnPaper += shape.mapBytes;
    }
    return made;
}

} // namespace vexo::bench
