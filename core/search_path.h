// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "map_list.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vexo {

// One place the game looks for files: a pak, or the loose files of a game directory.
struct SearchPlace {
    std::string source; // as shown to the user: "baseq2/pak1.pak", "gladiator"
    bool pak = false;
    std::vector<std::string> files; // paths inside it, "/" between folders, as spelled there
};

// What files exist where, in the order the game searches, and how it finds one: a pak compares
// names without regard to ASCII letter case, loose files compare as the file system does.
class SearchPath {
public:
    explicit SearchPath(bool looseNamesIgnoreCase) : looseIgnoreCase_(looseNamesIgnoreCase) {}

    // Searched after every place added before it.
    void add(SearchPlace place);

    struct Hit {
        std::size_t place;
        std::size_t file;
        bool operator==(const Hit&) const = default;
    };
    // The first place holding `path`, and which of its files it is.
    std::optional<Hit> find(std::string_view path) const;

    const std::vector<SearchPlace>& places() const { return places_; }
    bool ignoresCase(std::size_t place) const { return places_[place].pak || looseIgnoreCase_; }

private:
    bool looseIgnoreCase_;
    std::vector<SearchPlace> places_;
    // Each name to its first file in the search order: for the places that ignore letter case by
    // the name in ASCII lower case, for the others by the name as spelled.
    std::unordered_map<std::string, Hit> folded_;
    std::unordered_map<std::string, Hit> exact_;
};

// The game directories of a match in the order the game searches them: the game directory, then
// baseq2. The game directory is left out when it is empty or baseq2 itself.
std::vector<std::string> searchedGameDirectories(std::string_view gameDir, bool ignoreCase);
// Within one game directory: pak9.pak down to pak0.pak, then its loose files.
inline constexpr int kPaksPerDirectory = 10;
std::string pakFileName(int number);

// The name of the map a file holds, when its path is "maps/NAME.bsp" (compared without letter case
// where the place ignores it).
std::optional<std::string> mapNameOfFile(std::string_view file, bool ignoreCase);

// A map file that the game loads under its name.
struct MapFile {
    std::string name;
    SearchPath::Hit at;
};

// Every map the game can load, each once, where the game finds it: for each "maps/NAME.bsp" in
// any place, the first place that holds that path. A name the game cannot take (its path longer
// than the game's 63 characters, not one console word, or not loaded as a map) gets a note
// instead.
std::vector<MapFile> loadableMaps(const SearchPath& path, std::vector<FileNote>& notes);

// "maps/NAME.bsp": the file the game loads for a map.
std::string mapFile(std::string_view mapName);
// Where the game finds a map's file; nothing when it finds none.
std::optional<SearchPath::Hit> findMap(const SearchPath& path, std::string_view mapName);

// Where the Gladiator bot finds a map's navigation file: "NAME.aas", else "maps/NAME.aas", each
// through the whole search path; nothing when it finds none.
std::optional<SearchPath::Hit> findNavigation(const SearchPath& path, std::string_view mapName);

// Where a file was found, as the user reads it: the pak ("baseq2/pak0.pak") or the loose file's
// path from the Quake II directory ("gladiator/maps/dm/x.bsp").
std::string whereFound(const SearchPath& path, SearchPath::Hit at);
// The file itself, as a note names it: a loose file as above, a file in a pak as
// "baseq2/pak0.pak (maps/x.bsp)"; formatNote shows it escaped.
std::string noteFile(const SearchPath& path, SearchPath::Hit at);

} // namespace vexo
