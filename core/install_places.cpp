// SPDX-License-Identifier: GPL-3.0-or-later
#include "install_places.h"

#include "text.h"

namespace vexo {
namespace {

// `name` inside `dir`, its folders ("/" between them) spelled in the style.
std::string inside(std::string_view dir, std::string_view name, const PathStyle& style) {
    // Turns the "/" in `name` into the style's separator before joining it to `dir`.
    return pathInside(dir, withStyleSeparators(name, style), style);
}

} // namespace

// On Windows the only root is the registry's Steam path, and there is none when that path is
// empty.
std::vector<std::string> steamRoots(const SearchPlaces& p) {
    if (p.style.windows) {
        if (p.steamRegistryPath.empty())
            return {};
        return {p.steamRegistryPath};
    }
    // Without a home folder there is nothing to join, so no roots. Otherwise all four candidates
    // are returned in this order.
    if (p.home.empty())
        return {};
    return {inside(p.home, ".local/share/Steam", p.style), inside(p.home, ".steam/steam", p.style),
            inside(p.home, ".steam/root", p.style),
            inside(p.home, ".var/app/com.valvesoftware.Steam/.local/share/Steam", p.style)};
}

std::vector<SearchRoot> searchRoots(const SearchPlaces& p,
                                    const std::vector<std::string>& steamLibraries) {
    std::vector<SearchRoot> roots;
    // Remembered directories come first and keep their order; empty ones are skipped.
    for (const auto& dir : p.remembered) {
        if (!dir.empty())
            roots.push_back({dir, PlaceKind::Remembered});
    }
    // The home-based places (~/quake2, the GOG folder and ~/.wine) are added only on a POSIX
    // system with a known home.
    const bool posixHome = !p.style.windows && !p.home.empty();
    if (posixHome)
        roots.push_back({inside(p.home, "quake2", p.style), PlaceKind::Home});
    for (const auto& library : steamLibraries)
        roots.push_back({inside(library, "steamapps/common/Quake 2", p.style), PlaceKind::Steam});
    // The Windows branch returns here, so `winePrefix` and `systemFolders` are never used on
    // Windows.
    if (p.style.windows) {
        for (const auto& dir : p.gogRegistryPaths) {
            if (!dir.empty())
                roots.push_back({dir, PlaceKind::Gog});
        }
        roots.push_back({"C:\\GOG Games\\Quake II", PlaceKind::Gog});
        roots.push_back({"C:\\Quake2", PlaceKind::System});
        roots.push_back({"C:\\Games\\Quake2", PlaceKind::System});
        return roots;
    }
    if (posixHome) {
        roots.push_back({inside(p.home, "GOG Games/Quake II", p.style), PlaceKind::Gog});
        roots.push_back(
            {inside(p.home, ".wine/drive_c", p.style), PlaceKind::WinePrefix, kWinePrefixDepth});
    }
    // $WINEPREFIX's drive_c comes after ~/.wine's and is searched just as deep.
    if (!p.winePrefix.empty())
        roots.push_back(
            {inside(p.winePrefix, "drive_c", p.style), PlaceKind::WinePrefix, kWinePrefixDepth});
    for (const auto& dir : p.systemFolders)
        roots.push_back({dir, PlaceKind::System});
    return roots;
}

// Matches only "windows", in any letter case.
bool skippedBelowWinePrefix(std::string_view name) {
    return text::equalsIgnoringCase(name, "windows");
}

} // namespace vexo
