// SPDX-License-Identifier: GPL-3.0-or-later
#include "search_path.h"

#include "console_text.h"
#include "map_name.h"
#include "text.h"

namespace vexo {
namespace {

// The game builds "maps/NAME.bsp" in a buffer of 64 bytes (MAX_QPATH).
constexpr std::size_t kMaxGamePath = 63;

} // namespace

// Pak files, and loose files when looseIgnoreCase_ is set, are keyed lower-cased in folded_. All
// other files are keyed as spelt in exact_. try_emplace keeps the first entry for a key, so an
// earlier place, or an earlier file in the same place, wins over any later one of that name.
void SearchPath::add(SearchPlace place) {
    const std::size_t p = places_.size();
    const bool ignoreCase = place.pak || looseIgnoreCase_;
    auto& index = ignoreCase ? folded_ : exact_;
    for (std::size_t f = 0; f < place.files.size(); ++f)
        index.try_emplace(ignoreCase ? text::asciiLowered(place.files[f]) : place.files[f],
                          Hit{p, f});
    places_.push_back(std::move(place));
}

std::optional<SearchPath::Hit> SearchPath::find(std::string_view path) const {
    std::optional<Hit> hit;
    // The path is looked up as spelt and lower-cased. When both indexes hit, the hit from the
    // earlier place is taken. A place sits in only one index, so the two hits never share a place.
    if (const auto it = exact_.find(std::string(path)); it != exact_.end())
        hit = it->second;
    if (const auto it = folded_.find(text::asciiLowered(path)); it != folded_.end())
        if (!hit || it->second.place < hit->place)
            hit = it->second;
    return hit;
}

std::vector<std::string> searchedGameDirectories(std::string_view gameDir, bool ignoreCase) {
    // "baseq2" is listed only once; an empty gameDir also searches baseq2 alone.
    const bool isBase =
        ignoreCase ? text::equalsIgnoringCase(gameDir, "baseq2") : gameDir == "baseq2";
    if (gameDir.empty() || isBase)
        return {"baseq2"};
    return {std::string(gameDir), "baseq2"};
}

std::string pakFileName(int number) {
    return "pak" + std::to_string(number) + ".pak";
}

std::optional<std::string> mapNameOfFile(std::string_view file, bool ignoreCase) {
    // Requiring more than 9 characters keeps the name non-empty, since "maps/.bsp" is exactly 9.
    // "maps/q2dm1.bsp" (14) gives substr(5, 5), which is "q2dm1".
    if (file.size() <= 9 || !text::startsWith(file, "maps/", ignoreCase) ||
        !text::endsWith(file, ".bsp", ignoreCase))
        return std::nullopt;
    return std::string(file.substr(5, file.size() - 9));
}

std::vector<MapFile> loadableMaps(const SearchPath& path, std::vector<FileNote>& notes) {
    std::vector<MapFile> maps;
    const auto& places = path.places();
    for (std::size_t p = 0; p < places.size(); ++p) {
        const bool ignoreCase = path.ignoresCase(p);
        for (std::size_t f = 0; f < places[p].files.size(); ++f) {
            const std::string& file = places[p].files[f];
            auto name = mapNameOfFile(file, ignoreCase);
            if (!name)
                continue;
            // The game asks for "maps/NAME.bsp", which is the file's own path unless a place that
            // ignores case spells it otherwise.
            std::string asked;
            std::string_view lookup = file;
            // In a place that ignores case, "MAPS/Q2DM1.BSP" gives the name "Q2DM1". The game then
            // asks for "maps/Q2DM1.bsp", which only the folded index can match.
            if (!file.starts_with("maps/") || !file.ends_with(".bsp")) {
                asked = "maps/" + *name + ".bsp";
                lookup = asked;
            }
            // A file is skipped when the lookup lands on a different file, or on none at all, for
            // example when an earlier place holds the same map.
            if (path.find(lookup) != SearchPath::Hit{p, f})
                continue; // the game loads another file under this name
            const auto note = [&](std::string reason) {
                notes.push_back({noteFile(path, {p, f}), std::move(reason)});
            };
            // The checks run in order: path length, console word, then checkMapName. Only the
            // first reason is noted for each file, and a noted file is not listed as loadable.
            if (file.size() > kMaxGamePath)
                note("the game cannot load it: its path is longer than " +
                     std::to_string(kMaxGamePath) + " characters");
            else if (!isConsoleWord(*name))
                note("the map name holds blanks, quotes, semicolons or characters outside "
                     "printable ASCII, which the console cannot take");
            else if (auto refusal = checkMapName(*name))
                note(*refusal);
            else
                maps.push_back({std::move(*name), {p, f}});
        }
    }
    return maps;
}

std::string mapFile(std::string_view mapName) {
    return "maps/" + std::string(mapName) + ".bsp";
}

std::optional<SearchPath::Hit> findMap(const SearchPath& path, std::string_view mapName) {
    return path.find(mapFile(mapName));
}

std::optional<SearchPath::Hit> findNavigation(const SearchPath& path, std::string_view mapName) {
    // The 9 reserved bytes are "maps/" and ".aas". "NAME.aas" at the top of a place is tried
    // first, through substr(5), and "maps/NAME.aas" only when that finds nothing.
    std::string candidate;
    candidate.reserve(mapName.size() + 9);
    candidate.append("maps/").append(mapName).append(".aas");
    if (auto hit = path.find(std::string_view(candidate).substr(5)))
        return hit;
    return path.find(candidate);
}

std::string whereFound(const SearchPath& path, SearchPath::Hit at) {
    const SearchPlace& place = path.places()[at.place];
    // Loose files are joined with "/" whatever the path style is. A pak is named by its source
    // alone.
    return place.pak ? place.source : place.source + "/" + place.files[at.file];
}

std::string noteFile(const SearchPath& path, SearchPath::Hit at) {
    const SearchPlace& place = path.places()[at.place];
    // A pak entry is shown as "SOURCE (FILE)" so the note says which file inside the pak is meant.
    if (place.pak)
        return place.source + " (" + place.files[at.file] + ")";
    return whereFound(path, at);
}

} // namespace vexo
