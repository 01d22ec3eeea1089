// SPDX-License-Identifier: GPL-3.0-or-later
#include "install_finder.h"

#include "folder_listing.h"
#include "keyvalues.h"
#include "system_text.h"
#include "text.h"
#include "user_folders.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <algorithm>
#include <cstdlib>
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

std::string displayed(const std::string& path) {
    std::string out = fs::path(path).lexically_normal().string();
    while (out.size() > 1 && (out.back() == '/' || out.back() == '\\'))
        out.pop_back();
    return out;
}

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
    const auto canonical = fs::canonical(fs::path(path), ec);
    if (ec || !fs::is_directory(canonical, ec))
        return std::nullopt;
    return canonical.string();
#endif
}

class Search {
public:
    Search(const SearchPlaces& places, bool wineOnPath) : places_(places), wine_(wineOnPath) {}

    std::vector<FoundInstall> run(SearchCounts* counts) {
        for (const auto& root : searchRoots(places_, steamLibraries())) {
            if (root.depth == 0)
                consider(root.path, root.kind);
            else
                walk(root);
        }
        rankInstalls(found_);
        if (counts)
            *counts = {listed_, queuedAtMost_, stopped_};
        return std::move(found_);
    }

private:
    // Whether this is the first time the folder is met, under any name.
    bool firstVisit(const std::string& path) {
        const auto identity = folderIdentity(path);
        return identity && seen_.insert(*identity).second;
    }

    std::vector<std::string> steamLibraries() {
        std::vector<std::string> libraries;
        std::set<std::string> known;
        const auto add = [&](const std::string& path) {
            std::error_code ec;
            const auto canonical = fs::canonical(fs::path(path), ec);
            if (!ec && known.insert(canonical.string()).second)
                libraries.push_back(path);
        };
        for (const auto& root : steamRoots(places_)) {
            add(root);
            for (const auto& listed : librariesListedIn(fs::path(root)))
                add(listed);
        }
        return libraries;
    }

    void consider(const std::string& path, PlaceKind kind) {
        if (listed_ >= kMaxFoldersListed) {
            stopped_ = true;
            return;
        }
        if (!firstVisit(path))
            return;
        classify(path, kind, listCandidate(path));
    }

    void classify(const std::string& path, PlaceKind kind, const FolderListing& listing) {
        listed_ += 1 + static_cast<int>(listing.subfolders.size());
        const auto marks = classifyInstall(listing, wine_, places_.style);
        if (!marks)
            return;
        FoundInstall install{displayed(path), kind, *marks};
        install.marks.baseq2Writable = folderWritable((fs::path(path) / marks->baseq2).string());
        found_.push_back(std::move(install));
    }

    void walk(const SearchRoot& root) {
        if (!firstVisit(root.path))
            return;
        std::deque<std::pair<fs::path, int>> queue{{fs::path(root.path), 0}};
        while (!queue.empty() && listed_ < kMaxFoldersListed) {
            const auto [dir, depth] = queue.front();
            queue.pop_front();
            if (depth > 0 && !firstVisit(dir.string()))
                continue;
            const auto entries = listFolder(dir.string());
            ++listed_;
            bool hasBaseq2 = false;
            for (const auto& e : entries)
                hasBaseq2 =
                    hasBaseq2 || (e.directory && text::equalsIgnoringCase(e.name, "baseq2"));
            if (hasBaseq2) {
                classify(dir.string(), root.kind, listCandidate(dir.string()));
                continue;
            }
            if (depth >= root.depth)
                continue;
            for (const auto& e : entries) {
                // More could never be listed.
                if (queue.size() >= static_cast<std::size_t>(kMaxFoldersListed)) {
                    stopped_ = true;
                    break;
                }
                std::error_code ec;
                const fs::path sub = dir / e.name;
                if (!e.directory || fs::is_symlink(sub, ec) || skippedBelowWinePrefix(e.name))
                    continue;
                queue.emplace_back(sub, depth + 1);
            }
            queuedAtMost_ = std::max(queuedAtMost_, queue.size());
        }
        stopped_ = stopped_ || !queue.empty();
    }

    const SearchPlaces& places_;
    bool wine_;
    std::set<std::string> seen_; // folderIdentity of every folder entered
    std::vector<FoundInstall> found_;
    int listed_ = 0;
    std::size_t queuedAtMost_ = 0;
    bool stopped_ = false; // a folder was left unlisted for the cap
};

} // namespace

SearchPlaces searchPlacesOfThisMachine(const std::vector<std::string>& remembered) {
    SearchPlaces places;
    places.style = nativePaths();
    places.home = userFoldersOfThisMachine().home;
#ifdef _WIN32
    places.winePrefix = encodeFileName(qEnvironmentVariable("WINEPREFIX"));
#else
    // As the bytes they are, like the home.
    const char* winePrefix = std::getenv("WINEPREFIX");
    places.winePrefix = winePrefix != nullptr ? winePrefix : "";
#endif
    places.remembered = remembered;
#ifdef _WIN32
    places.systemFolders.clear();
    const QSettings steam(QStringLiteral("HKEY_CURRENT_USER\\Software\\Valve\\Steam"),
                          QSettings::NativeFormat);
    places.steamRegistryPath =
        QDir::toNativeSeparators(steam.value(QStringLiteral("SteamPath")).toString())
            .toLocal8Bit()
            .toStdString();
#endif
    return places;
}

std::string searchStoppedNote() {
    return "The search stopped after listing " + std::to_string(kMaxFoldersListed) +
           " folders: an install in a folder beyond them was not looked for. Give its directory "
           "with --quake2-dir.";
}

std::vector<FoundInstall> findInstalls(const SearchPlaces& places, bool wineOnPath,
                                       SearchCounts* counts) {
    return Search(places, wineOnPath).run(counts);
}

} // namespace vexo
