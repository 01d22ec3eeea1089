// SPDX-License-Identifier: GPL-3.0-or-later
#include "install_finder.h"

#include "folder_listing.h"
#include "keyvalues.h"
#include "system_text.h"
#include "text.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace vexo {
namespace {

namespace fs = std::filesystem;

// libraryfolders.vdf lists a few libraries; a larger file is not Steam's.
constexpr std::uintmax_t kMaxVdfBytes = 1 << 20;

// Example: "/games/quake2/./" normalizes to "/games/quake2/" and is shown as "/games/quake2"; a
// lone "/" keeps its one character.
std::string displayed(const std::string& path) {
    std::string out = pathName(stdPath(path).lexically_normal());
    while (out.size() > 1 && (out.back() == '/' || out.back() == '\\'))
        out.pop_back();
    return out;
}

// A root's listed Steam libraries, or none when the file is missing, not a regular file, larger
// than kMaxVdfBytes or not parsed as key-values.
std::vector<std::string> librariesListedIn(const fs::path& root) {
    const fs::path file = root / "steamapps" / "libraryfolders.vdf";
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return {};
    const auto size = fs::file_size(file, ec);
    if (ec || size > kMaxVdfBytes)
        return {};
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // The read may return fewer bytes than the size taken before it, if the file shrank meanwhile;
    // only the bytes read are parsed.
    text.resize(static_cast<std::size_t>(in.gcount()));
    const auto parsed = parseKeyValues(text);
    return parsed ? steamLibraryPaths(*parsed) : std::vector<std::string>{};
}

// What a folder is whatever name leads to it (a link, a bind mount): its device and inode, or on
// Windows its canonical path. Nothing when it is not a folder.
std::optional<std::string> folderIdentity(const std::string& path) {
#ifndef _WIN32
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
#else
    std::error_code ec;
    const auto canonical = fs::canonical(stdPath(path), ec);
    if (ec || !fs::is_directory(canonical, ec))
        return std::nullopt;
    return pathName(canonical);
#endif
}

// One search, used once: run moves found_ out, and seen_ and listed_ carry across every root so
// that a folder reached from two roots is listed once.
class Search {
public:
    Search(const SearchPlaces& places, bool wineOnPath) : places_(places), wine_(wineOnPath) {}

    std::vector<FoundInstall> run(SearchCounts* counts) {
        // A root of depth 0 is a candidate in itself and is only classified; a deeper root is
        // walked breadth first down to its depth.
        for (const auto& root : searchRoots(places_, steamLibraries())) {
            if (root.depth == 0)
                consider(root.path, root.kind);
            else
                walk(root);
        }
        rankInstalls(found_);
        // Only listed and queuedAtMost are filled from this search.
        if (counts)
            *counts = {listed_, queuedAtMost_};
        return std::move(found_);
    }

private:
    // Whether this is the first time the folder is met, under any name.
    bool firstVisit(const std::string& path) {
        // A folder whose identity cannot be read (gone, or not a folder) counts as never first, so
        // it is skipped.
        const auto identity = folderIdentity(path);
        return identity && seen_.insert(*identity).second;
    }

    // The Steam roots and the libraries each one lists, each folder once by canonical path, the
    // first spelling met kept; a path that cannot be canonicalized is dropped.
    std::vector<std::string> steamLibraries() {
        std::vector<std::string> libraries;
        std::set<std::string> known;
        const auto add = [&](const std::string& path) {
            std::error_code ec;
            const auto canonical = fs::canonical(stdPath(path), ec);
            if (!ec && known.insert(pathName(canonical)).second)
                libraries.push_back(path);
        };
        for (const auto& root : steamRoots(places_)) {
            add(root);
            for (const auto& listed : librariesListedIn(stdPath(root)))
                add(listed);
        }
        return libraries;
    }

    void consider(const std::string& path, PlaceKind kind) {
        // Once the listing budget is spent, further candidates are skipped silently.
        if (listed_ >= kMaxFoldersListed || !firstVisit(path))
            return;
        classify(path, kind, listCandidate(path));
    }

    void classify(const std::string& path, PlaceKind kind, const FolderListing& listing) {
        // The candidate and each subfolder in its listing count against kMaxFoldersListed.
        listed_ += 1 + static_cast<int>(listing.subfolders.size());
        const auto marks = classifyInstall(listing, wine_, places_.style);
        if (!marks)
            return;
        FoundInstall install{displayed(path), kind, *marks};
        // Whether the found install's own baseq2 folder, by the name the marks give it, can be
        // written into.
        install.marks.baseq2Writable =
            folderWritable(pathName(stdPath(path) / stdPath(marks->baseq2)));
        found_.push_back(std::move(install));
    }

    void walk(const SearchRoot& root) {
        // The root's identity is recorded here, so the loop below must not test depth 0 again: a
        // second firstVisit would return false and skip the root.
        if (!firstVisit(root.path))
            return;
        std::deque<std::pair<fs::path, int>> queue{{stdPath(root.path), 0}};
        while (!queue.empty() && listed_ < kMaxFoldersListed) {
            const auto [dir, depth] = queue.front();
            queue.pop_front();
            if (depth > 0 && !firstVisit(pathName(dir)))
                continue;
            const auto entries = listFolder(pathName(dir));
            ++listed_;
            bool hasBaseq2 = false;
            for (const auto& e : entries)
                hasBaseq2 =
                    hasBaseq2 || (e.directory && text::equalsIgnoringCase(e.name, "baseq2"));
            // A folder holding baseq2, in any letter case, is classified as a candidate and not
            // descended into.
            if (hasBaseq2) {
                classify(pathName(dir), root.kind, listCandidate(pathName(dir)));
                continue;
            }
            // At the root's depth, folders are listed but their subfolders are not queued.
            if (depth >= root.depth)
                continue;
            for (const auto& e : entries) {
                // More could never be listed.
                if (queue.size() >= static_cast<std::size_t>(kMaxFoldersListed))
                    break;
                std::error_code ec;
                const fs::path sub = dir / stdPath(e.name);
                // Plain files, links to folders and the folders skippedBelowWinePrefix names are
                // never queued, which keeps the walk off links and loops.
                if (!e.directory || fs::is_symlink(sub, ec) || skippedBelowWinePrefix(e.name))
                    continue;
                queue.emplace_back(sub, depth + 1);
            }
            // Sampled after each folder's children are queued, the largest queue seen so far.
            queuedAtMost_ = std::max(queuedAtMost_, queue.size());
        }
    }

    const SearchPlaces& places_;
    bool wine_;
    std::set<std::string> seen_; // folderIdentity of every folder entered
    std::vector<FoundInstall> found_;
    int listed_ = 0;
    std::size_t queuedAtMost_ = 0;
};

#ifdef _WIN32
// The folders of the games GOG's installers recorded, each under its game's id with a "path",
// in the registry's 32-bit view and then in its own.
std::vector<std::string> gogGameFolders() {
    std::vector<std::string> folders;
    for (const char* key : {"HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\GOG.com\\Games",
                            "HKEY_LOCAL_MACHINE\\SOFTWARE\\GOG.com\\Games"}) {
        const QSettings games(QString::fromLatin1(key), QSettings::NativeFormat);
        for (const auto& id : games.childGroups()) {
            // A game id without a path is skipped.
            const QString path = games.value(id + QStringLiteral("/path")).toString();
            if (!path.isEmpty())
                folders.push_back(encodeFileName(QDir::toNativeSeparators(path)));
        }
    }
    return folders;
}
#endif

} // namespace

SearchPlaces searchPlacesOfThisMachine(const std::vector<std::string>& remembered) {
    SearchPlaces places;
    places.style = nativePaths();
    places.home = encodeFileName(QDir::homePath());
    // An unset WINEPREFIX gives an empty string.
    places.winePrefix = encodeFileName(qEnvironmentVariable("WINEPREFIX"));
    places.remembered = remembered;
#ifdef _WIN32
    // Windows searches no system folders; the registry's Steam and GOG paths stand in their place.
    places.systemFolders.clear();
    const QSettings steam(QStringLiteral("HKEY_CURRENT_USER\\Software\\Valve\\Steam"),
                          QSettings::NativeFormat);
    // A missing SteamPath value gives an empty string.
    places.steamRegistryPath = encodeFileName(
        QDir::toNativeSeparators(steam.value(QStringLiteral("SteamPath")).toString()));
    places.gogRegistryPaths = gogGameFolders();
#endif
    return places;
}

std::vector<FoundInstall> findInstalls(const SearchPlaces& places, bool wineOnPath,
                                       SearchCounts* counts) {
    return Search(places, wineOnPath).run(counts);
}

} // namespace vexo
