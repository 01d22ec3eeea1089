#include "search_path.h"

#include "console_text.h"
#include "text.h"

namespace vexo {
namespace {

// The game builds "maps/NAME.bsp" in a buffer of 64 bytes (MAX_QPATH).
constexpr std::size_t kMaxGamePath = 63;

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool startsWith(std::string_view s, std::string_view head, bool ignoreCase) {
    if (s.size() < head.size())
        return false;
    const auto part = s.substr(0, head.size());
    return ignoreCase ? text::equalsIgnoringCase(part, head) : part == head;
}

bool endsWith(std::string_view s, std::string_view tail, bool ignoreCase) {
    if (s.size() < tail.size())
        return false;
    const auto part = s.substr(s.size() - tail.size());
    return ignoreCase ? text::equalsIgnoringCase(part, tail) : part == tail;
}

} // namespace

void SearchPath::add(SearchPlace place) {
    const bool ignoreCase = place.pak || looseIgnoreCase_;
    std::unordered_map<std::string, std::size_t> names;
    names.reserve(place.files.size());
    for (std::size_t i = 0; i < place.files.size(); ++i)
        names.try_emplace(ignoreCase ? lowered(place.files[i]) : place.files[i], i);
    places_.push_back(std::move(place));
    index_.push_back(std::move(names));
}

std::optional<SearchPath::Hit> SearchPath::find(std::string_view path) const {
    const std::string exact(path);
    const std::string low = lowered(path);
    for (std::size_t p = 0; p < places_.size(); ++p) {
        const auto& names = index_[p];
        const auto it = names.find(ignoresCase(p) ? low : exact);
        if (it != names.end())
            return Hit{p, it->second};
    }
    return std::nullopt;
}

std::vector<std::string> searchedGameDirectories(std::string_view gameDir, bool ignoreCase) {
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
    if (file.size() <= 9 || !startsWith(file, "maps/", ignoreCase) ||
        !endsWith(file, ".bsp", ignoreCase))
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
            if (!name || path.find("maps/" + *name + ".bsp") != SearchPath::Hit{p, f})
                continue; // the game loads another file under this name
            const auto note = [&](std::string reason) {
                notes.push_back({noteFile(path, {p, f}), std::move(reason)});
            };
            if (file.size() > kMaxGamePath)
                note("the game cannot load it: its path is longer than " +
                     std::to_string(kMaxGamePath) + " characters");
            else if (!isConsoleWord(*name))
                note("the map name holds blanks, quotes, semicolons or characters outside "
                     "printable ASCII, which the console cannot take");
            else
                maps.push_back({std::move(*name), {p, f}});
        }
    }
    return maps;
}

std::optional<SearchPath::Hit> findNavigation(const SearchPath& path, std::string_view mapName) {
    const std::string name(mapName);
    if (auto hit = path.find(name + ".aas"))
        return hit;
    return path.find("maps/" + name + ".aas");
}

std::string whereFound(const SearchPath& path, SearchPath::Hit at) {
    const SearchPlace& place = path.places()[at.place];
    return place.pak ? place.source : place.source + "/" + place.files[at.file];
}

std::string noteFile(const SearchPath& path, SearchPath::Hit at) {
    const SearchPlace& place = path.places()[at.place];
    if (place.pak)
        return printableName(place.source) + " (" + printableName(place.files[at.file]) + ")";
    return printableName(whereFound(path, at));
}

} // namespace vexo
