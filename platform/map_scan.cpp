// SPDX-License-Identifier: GPL-3.0-or-later
#include "map_scan.h"

#include "bsp_file.h"
#include "disk_files.h"
#include "pak_file.h"
#include "path_style.h"
#include "system_text.h"
#include "text.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace vexo {
namespace {

std::string foldedCase(std::string_view name, bool ignoreCase) {
    return ignoreCase ? text::asciiLowered(name) : std::string(name);
}

struct GameDirectory {
    std::string shown; // "gladiator", "baseq2"
    std::string root;  // as the system names it
};

std::vector<GameDirectory> gameDirectories(const MapTree& tree, bool ignoreCase) {
    std::string quake2Dir = tree.quake2Dir;
    if (!quake2Dir.empty() && !nativePaths().isSeparator(quake2Dir.back()))
        quake2Dir += '/';
    std::vector<GameDirectory> dirs;
    for (const auto& dir : searchedGameDirectories(tree.gladiatorDir, ignoreCase)) {
        const QString shown = QDir::fromNativeSeparators(decodeFileName(dir));
        dirs.push_back({encodeFileName(shown), quake2Dir + dir});
    }
    return dirs;
}

// A place of the search path before it joins the path, and for a pak its open file and
// directory, kept for reading the titles.
struct Place {
    SearchPlace place;
    std::string root; // the game directory
    std::unique_ptr<DiskFile> pak;
    std::vector<PakEntry> entries;
};

// pak9.pak down to pak0.pak; missing ones are no news, unreadable ones get a note.
void addPaks(const GameDirectory& dir, const ReadLog& log, std::vector<Place>& places,
             std::vector<FileNote>& notes) {
    for (int n = kPaksPerDirectory - 1; n >= 0; --n) {
        const std::string name = pakFileName(n);
        const std::string shown = dir.shown + "/" + name;
        auto file = std::make_unique<DiskFile>(&log);
        if (!file->open(dir.root + "/" + name)) {
            if (!file->missing())
                notes.push_back({shown, "cannot be opened: " + file->error()});
            continue;
        }
        auto directory = readPakDirectory(*file);
        if (!directory) {
            notes.push_back({shown, directory.message()});
            continue;
        }
        Place p{{shown, true, {}}, dir.root, std::move(file), std::move(directory.value())};
        p.place.files.reserve(p.entries.size());
        for (const auto& e : p.entries)
            p.place.files.push_back(e.name);
        places.push_back(std::move(p));
    }
}

// The .bsp and .aas files below a game directory's maps folder, within the limits. Each folder is
// looked in once: a link to one already looked in (to maps/ itself, say) is not followed again.
class LooseWalk {
public:
    LooseWalk(const MapScanLimits& limits, bool ignoreCase, const std::atomic<bool>* cancel)
        : limits_(limits), ignoreCase_(ignoreCase), cancel_(cancel) {}

    std::vector<std::string> files(const GameDirectory& dir, std::vector<FileNote>& notes) {
        files_.clear();
        seen_.clear();
        notes_ = &notes;
        shown_ = dir.shown + "/";
        entries_ = folders_ = 0;
        tooDeep_ = stopped_ = foldersStopped_ = false;
        const std::string maps = dir.root + "/maps";
        if (const auto identity = folderIdentity(maps); !identity.empty())
            seen_.emplace(identity, shown_ + "maps");
        walk(maps, 0, "maps/");
        // Folders list in no particular order; maps come in the same order every time.
        std::sort(files_.begin(), files_.end());
        const auto note = [&](const std::string& reason) {
            notes.push_back({dir.shown + "/maps", reason});
        };
        if (stopped_)
            note("only the first " + std::to_string(limits_.maxLooseEntries) +
                 " files and folders were looked at");
        if (foldersStopped_)
            note("only the first " + std::to_string(limits_.maxLooseFolders) +
                 " folders were looked in");
        if (tooDeep_)
            note("folders more than " + std::to_string(limits_.maxDepth) +
                 " deep were not looked in");
        return std::move(files_);
    }

private:
    void walk(const std::string& folder, int depth, const std::string& prefix) {
        std::vector<std::string> subfolders;
        visitFolder(folder, [&](const std::string& name, bool isFolder) {
            if (++entries_ > limits_.maxLooseEntries) {
                stopped_ = true;
                return false;
            }
            if (isFolder)
                subfolders.push_back(name);
            else if (text::endsWith(name, ".bsp", ignoreCase_) ||
                     text::endsWith(name, ".aas", ignoreCase_))
                files_.push_back(prefix + name);
            return true;
        });
        std::sort(subfolders.begin(), subfolders.end());
        for (const auto& sub : subfolders) {
            if (stopped_ || foldersStopped_ || (cancel_ != nullptr && *cancel_))
                return;
            if (depth >= limits_.maxDepth) {
                tooDeep_ = true;
                continue;
            }
            if (enter(folder + "/" + sub, shown_ + prefix + sub))
                walk(folder + "/" + sub, depth + 1, prefix + sub + "/");
        }
    }

    // Whether to look in the folder: it is not one looked in already, under any name, and the
    // walk has not looked in as many folders as it may.
    bool enter(const std::string& folder, const std::string& shown) {
        const auto identity = folderIdentity(folder);
        if (!identity.empty()) {
            const auto [at, first] = seen_.emplace(identity, shown);
            if (!first) {
                notes_->push_back({shown, "not looked in: the same folder as " + at->second});
                return false;
            }
        }
        if (++folders_ > limits_.maxLooseFolders) {
            foldersStopped_ = true;
            return false;
        }
        return true;
    }

    const MapScanLimits& limits_;
    bool ignoreCase_;
    const std::atomic<bool>* cancel_;
    std::vector<std::string> files_;
    std::map<std::string, std::string> seen_; // folder identity: where it was looked in
    std::vector<FileNote>* notes_ = nullptr;
    std::string shown_; // the game directory as notes name it, with its "/"
    std::size_t entries_ = 0;
    std::size_t folders_ = 0;
    bool tooDeep_ = false;
    bool stopped_ = false;
    bool foldersStopped_ = false;
};

// The bot also looks for NAME.aas outside maps/: the .aas files in the game directory and in
// each folder a map's name names. Such folders seldom exist, so only those whose first folder is
// one of the game directory's own folders are looked into.
void addNavigationFiles(Place& loose, const std::set<std::string, std::less<>>& folders,
                        bool ignoreCase, std::size_t maxEntries) {
    std::set<std::string> rootFolders;
    const auto list = [&](const std::string& folder, bool atRoot) {
        std::size_t entries = 0;
        visitFolder(folder.empty() ? loose.root : loose.root + "/" + folder,
                    [&](const std::string& name, bool isFolder) {
                        if (isFolder && atRoot)
                            rootFolders.insert(foldedCase(name, ignoreCase));
                        else if (!isFolder && text::endsWith(name, ".aas", ignoreCase))
                            loose.place.files.push_back(folder.empty() ? name
                                                                       : folder + "/" + name);
                        return ++entries < maxEntries;
                    });
    };
    list({}, true);
    for (const auto& folder : folders)
        if (!folder.empty() &&
            rootFolders.count(foldedCase(folder.substr(0, folder.find('/')), ignoreCase)) != 0)
            list(folder, false);
}

using Folders = std::set<std::string, std::less<>>;

Folders mapFolders(const std::vector<Place>& places, bool looseIgnoreCase) {
    Folders folders;
    for (const Place& p : places) {
        const bool ignoreCase = p.place.pak || looseIgnoreCase;
        for (const auto& file : p.place.files) {
            if (const auto name = mapNameOfFile(file, ignoreCase)) {
                const auto slash = name->rfind('/');
                const std::string_view folder(name->data(), slash == std::string::npos ? 0 : slash);
                if (folders.find(folder) == folders.end())
                    folders.emplace(folder);
            }
        }
    }
    return folders;
}

bool cancelled(const MapScanCallbacks& callbacks) {
    return callbacks.cancel != nullptr && callbacks.cancel->load();
}

std::string shownRoot(const std::string& root) {
    return encodeFileName(QDir::toNativeSeparators(decodeFileName(root)));
}

// The places of the search path, in the game's order: each directory's paks, then its loose
// files. Nothing when the scan was cancelled meanwhile.
std::optional<std::vector<Place>> placesOf(const std::vector<GameDirectory>& dirs,
                                           const MapScanCallbacks& callbacks,
                                           const MapScanLimits& limits, bool ignoreCase,
                                           MapScanSummary& summary) {
    std::vector<Place> places;
    LooseWalk walk(limits, ignoreCase, callbacks.cancel);
    for (const auto& dir : dirs) {
        summary.searched.push_back(shownRoot(dir.root));
        addPaks(dir, callbacks.readLog, places, summary.notes);
        places.push_back({{dir.shown, false, walk.files(dir, summary.notes)}, dir.root, {}, {}});
        if (cancelled(callbacks))
            return std::nullopt;
    }
    return places;
}

// The maps' titles, each file read once whatever names lead to it (hard links, links, folder
// links, paks that are one file): each range of its bytes is read once, and all its maps together
// read no more entity bytes than it holds.
class Titles {
public:
    explicit Titles(const ReadLog& log) : log_(log) {}

    // A map's title from its entities, from its pak or its loose file. Nothing, with a note, when
    // the loose file cannot be opened.
    std::optional<Result<std::string>> of(Place& place, const MapFile& map, const SearchPath& path,
                                          std::vector<FileNote>& notes) {
        if (place.pak) {
            const PakEntry& entry = place.entries[map.at.file];
            return read(*place.pak, entry.offset, entry.length);
        }
        DiskFile file(&log_);
        if (!file.open(place.root + "/" + path.places()[map.at.place].files[map.at.file])) {
            notes.push_back({noteFile(path, map.at), "cannot be opened: " + file.error()});
            return std::nullopt;
        }
        return read(file, 0, file.size());
    }

private:
    struct FileRead {
        EntityBudget budget;
        std::map<std::pair<std::uint64_t, std::uint64_t>, Result<std::string>> titles;
    };

    Result<std::string> read(const DiskFile& file, std::uint64_t offset, std::uint64_t length) {
        FileRead& f =
            files_.try_emplace(file.identity(), FileRead{{file.size()}, {}}).first->second;
        const std::pair range{offset, length};
        auto known = f.titles.find(range);
        if (known == f.titles.end())
            known =
                f.titles.emplace(range, readBspTitle(ByteWindow(file, offset, length), &f.budget))
                    .first;
        return known->second;
    }

    const ReadLog& log_;
    std::map<std::string, FileRead> files_; // by the file's identity
};

} // namespace

MapScanSummary scanMaps(const MapTree& tree, const MapScanCallbacks& callbacks,
                        const MapScanLimits& limits) {
    MapScanSummary summary;
    const bool ignoreCase = nativePaths().windows;
    auto places =
        placesOf(gameDirectories(tree, ignoreCase), callbacks, limits, ignoreCase, summary);
    if (!places) {
        summary.cancelled = true;
        return summary;
    }
    const auto folders = mapFolders(*places, ignoreCase);
    SearchPath path(ignoreCase);
    for (auto& p : *places) {
        if (!p.place.pak)
            addNavigationFiles(p, folders, ignoreCase, limits.maxLooseEntries);
        path.add(std::move(p.place));
    }

    const auto maps = loadableMaps(path, summary.notes);
    if (callbacks.progress)
        callbacks.progress(0, maps.size());
    std::vector<FoundMap> batch;
    Titles titles(callbacks.readLog);
    const auto deliver = [&](std::size_t done) {
        summary.maps += batch.size();
        if (callbacks.batch && !batch.empty())
            callbacks.batch(std::exchange(batch, {}));
        batch.clear();
        if (callbacks.progress)
            callbacks.progress(done, maps.size());
    };
    for (std::size_t i = 0; i < maps.size(); ++i) {
        if (cancelled(callbacks)) {
            summary.cancelled = true;
            return summary;
        }
        const MapFile& map = maps[i];
        const auto title = titles.of((*places)[map.at.place], map, path, summary.notes);
        if (!title)
            continue;
        if (!*title) {
            summary.notes.push_back({noteFile(path, map.at), title->message()});
            continue;
        }
        batch.push_back({map.name, title->value(), findNavigation(path, map.name).has_value(),
                         whereFound(path, map.at)});
        if (batch.size() >= (summary.maps == 0 ? limits.firstBatchSize : limits.batchSize))
            deliver(i + 1);
    }
    deliver(maps.size());
    return summary;
}

MapScanResult scanMapsNow(const MapTree& tree, const MapScanLimits& limits) {
    MapScanResult result;
    MapScanCallbacks callbacks;
    callbacks.batch = [&](std::vector<FoundMap> maps) {
        result.maps.insert(result.maps.end(), std::make_move_iterator(maps.begin()),
                           std::make_move_iterator(maps.end()));
    };
    result.summary = scanMaps(tree, callbacks, limits);
    sortMaps(result.maps);
    return result;
}

SearchPath lookupSearchPath(const MapTree& tree, const std::vector<std::string>& looseFiles,
                            std::vector<FileNote>& notes) {
    const bool ignoreCase = nativePaths().windows;
    SearchPath path(ignoreCase);
    const ReadLog noLog;
    for (const auto& dir : gameDirectories(tree, ignoreCase)) {
        std::vector<Place> places;
        addPaks(dir, noLog, places, notes);
        SearchPlace loose{dir.shown, false, {}};
        for (const std::string& candidate : looseFiles) {
            DiskFile file;
            if (file.open(dir.root + "/" + candidate))
                loose.files.push_back(candidate);
        }
        for (auto& p : places)
            path.add(std::move(p.place));
        path.add(std::move(loose));
    }
    return path;
}

SearchPath navigationSearchPath(const MapTree& tree, std::string_view mapName,
                                std::vector<FileNote>& notes) {
    const std::string name(mapName);
    return lookupSearchPath(tree, {name + ".aas", "maps/" + name + ".aas"}, notes);
}

} // namespace vexo
