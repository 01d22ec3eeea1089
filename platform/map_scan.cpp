#include "map_scan.h"

#include "bsp_file.h"
#include "pak_file.h"
#include "path_style.h"
#include "text.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>

namespace vexo {
namespace {

using ReadLog = std::function<void(const std::string&, std::uint64_t, std::size_t)>;

QString decode(std::string_view s) {
    return QFile::decodeName(QByteArray(s.data(), static_cast<qsizetype>(s.size())));
}
std::string encode(const QString& s) {
    return QFile::encodeName(s).toStdString();
}

bool endsWith(std::string_view s, std::string_view tail, bool ignoreCase) {
    if (s.size() < tail.size())
        return false;
    const auto part = s.substr(s.size() - tail.size());
    return ignoreCase ? text::equalsIgnoringCase(part, tail) : part == tail;
}

// A file on disk, read a range at a time.
class FileSource final : public ByteSource {
public:
    FileSource(const QString& path, const ReadLog& log) : file_(path), log_(log) {
        if (log_)
            logName_ = encode(path);
    }
    bool open() {
        if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return false;
        size_ = static_cast<std::uint64_t>(file_.size());
        return true;
    }
    std::string error() const { return encode(file_.errorString()); }

    std::uint64_t size() const override { return size_; }
    std::optional<std::string> read(std::uint64_t offset, std::size_t length) const override {
        if (log_)
            log_(logName_, offset, length);
        std::string bytes(length, '\0');
        if (!file_.seek(static_cast<qint64>(offset)) ||
            file_.read(bytes.data(), static_cast<qint64>(length)) != static_cast<qint64>(length))
            return std::nullopt;
        return bytes;
    }

private:
    mutable QFile file_;
    const ReadLog& log_;
    std::string logName_;
    std::uint64_t size_ = 0;
};

struct GameDirectory {
    std::string shown; // "gladiator", "baseq2"
    QString root;
};

std::vector<GameDirectory> gameDirectories(const MapTree& tree, bool ignoreCase) {
    std::vector<GameDirectory> dirs;
    for (const auto& dir : searchedGameDirectories(tree.gladiatorDir, ignoreCase))
        dirs.push_back({encode(QDir::fromNativeSeparators(decode(dir))),
                        decode(tree.quake2Dir) + decode(dir)});
    return dirs;
}

// A place of the search path, and for a pak its open file and directory.
struct Place {
    SearchPlace place;
    QString root; // the game directory of a loose place
    std::unique_ptr<FileSource> pak;
    std::vector<PakEntry> entries;
};

// pak9.pak down to pak0.pak; missing ones are no news, unreadable ones get a note.
void addPaks(const GameDirectory& dir, const ReadLog& log, std::vector<Place>& places,
             std::vector<FileNote>& notes) {
    for (int n = kPaksPerDirectory - 1; n >= 0; --n) {
        const std::string name = pakFileName(n);
        const std::string shown = dir.shown + "/" + name;
        const QString path = dir.root + QLatin1Char('/') + decode(name);
        auto file = std::make_unique<FileSource>(path, log);
        if (!file->open()) {
            if (QFileInfo::exists(path))
                notes.push_back({shown, "cannot be opened: " + file->error()});
            continue;
        }
        auto directory = readPakDirectory(*file);
        if (!directory) {
            notes.push_back({shown, directory.message()});
            continue;
        }
        Place p{{shown, true, {}}, {}, std::move(file), std::move(directory.value())};
        p.place.files.reserve(p.entries.size());
        for (const auto& e : p.entries)
            p.place.files.push_back(e.name);
        places.push_back(std::move(p));
    }
}

// The .bsp and .aas files below a game directory's maps folder, within the limits.
class LooseWalk {
public:
    LooseWalk(const MapScanLimits& limits, bool ignoreCase, const std::atomic<bool>* cancel)
        : limits_(limits), ignoreCase_(ignoreCase), cancel_(cancel) {}

    std::vector<std::string> files(const GameDirectory& dir, std::vector<FileNote>& notes) {
        files_.clear();
        entries_ = 0;
        tooDeep_ = stopped_ = false;
        walk(dir.root + QStringLiteral("/maps"), 0, "maps/");
        // Folders list in no particular order; maps come in the same order every time.
        std::sort(files_.begin(), files_.end());
        if (stopped_)
            notes.push_back({dir.shown + "/maps", "only the first " +
                                                      std::to_string(limits_.maxLooseEntries) +
                                                      " files and folders were looked at"});
        if (tooDeep_)
            notes.push_back({dir.shown + "/maps", "folders more than " +
                                                      std::to_string(limits_.maxDepth) +
                                                      " deep were not looked in"});
        return std::move(files_);
    }

private:
    void walk(const QString& folder, int depth, const std::string& prefix) {
        QDirIterator it(folder, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
        while (!stopped_ && it.hasNext()) {
            it.next();
            if (++entries_ > limits_.maxLooseEntries || (cancel_ && *cancel_)) {
                stopped_ = entries_ > limits_.maxLooseEntries;
                return;
            }
            const QFileInfo info = it.fileInfo();
            const std::string name = encode(info.fileName());
            if (info.isDir()) {
                if (depth < limits_.maxDepth)
                    walk(info.filePath(), depth + 1, prefix + name + "/");
                else
                    tooDeep_ = true;
            } else if (endsWith(name, ".bsp", ignoreCase_) || endsWith(name, ".aas", ignoreCase_)) {
                files_.push_back(prefix + name);
            }
        }
    }

    const MapScanLimits& limits_;
    bool ignoreCase_;
    const std::atomic<bool>* cancel_;
    std::vector<std::string> files_;
    std::size_t entries_ = 0;
    bool tooDeep_ = false;
    bool stopped_ = false;
};

// The bot also looks for NAME.aas beside maps/: the .aas files in each folder a map's name
// names, from the game directory.
void addNavigationFiles(Place& loose, const std::set<std::string>& folders, bool ignoreCase,
                        std::size_t maxEntries) {
    for (const auto& folder : folders) {
        const QString path =
            folder.empty() ? loose.root : loose.root + QLatin1Char('/') + decode(folder);
        QDirIterator it(path, QDir::Files | QDir::Hidden);
        for (std::size_t n = 0; n < maxEntries && it.hasNext(); ++n) {
            const std::string name = encode(it.nextFileInfo().fileName());
            if (endsWith(name, ".aas", ignoreCase))
                loose.place.files.push_back(folder.empty() ? name : folder + "/" + name);
        }
    }
}

std::set<std::string> mapFolders(const std::vector<Place>& places, bool looseIgnoreCase) {
    std::set<std::string> folders;
    for (const Place& p : places) {
        const bool ignoreCase = p.place.pak || looseIgnoreCase;
        for (const auto& file : p.place.files) {
            if (const auto name = mapNameOfFile(file, ignoreCase)) {
                const auto slash = name->rfind('/');
                folders.insert(slash == std::string::npos ? std::string() : name->substr(0, slash));
            }
        }
    }
    return folders;
}

bool cancelled(const MapScanCallbacks& callbacks) {
    return callbacks.cancel != nullptr && callbacks.cancel->load();
}

} // namespace

MapScanSummary scanMaps(const MapTree& tree, const MapScanCallbacks& callbacks,
                        const MapScanLimits& limits) {
    MapScanSummary summary;
    const bool ignoreCase = nativePaths().windows;
    const auto dirs = gameDirectories(tree, ignoreCase);

    // The places in search order: each directory's paks, then its loose files.
    std::vector<Place> places;
    LooseWalk walk(limits, ignoreCase, callbacks.cancel);
    for (const auto& dir : dirs) {
        summary.searched.push_back(encode(QDir::toNativeSeparators(dir.root)));
        addPaks(dir, callbacks.readLog, places, summary.notes);
        Place loose{{dir.shown, false, walk.files(dir, summary.notes)}, dir.root, nullptr, {}};
        places.push_back(std::move(loose));
        if (cancelled(callbacks)) {
            summary.cancelled = true;
            return summary;
        }
    }
    const auto folders = mapFolders(places, ignoreCase);
    SearchPath path(ignoreCase);
    for (auto& p : places) {
        if (!p.place.pak)
            addNavigationFiles(p, folders, ignoreCase, limits.maxLooseEntries);
        path.add(p.place);
    }

    const auto maps = loadableMaps(path, summary.notes);
    if (callbacks.progress)
        callbacks.progress(0, maps.size());
    std::vector<FoundMap> batch;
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
        const Place& place = places[map.at.place];
        std::optional<Result<std::string>> title;
        if (place.pak) {
            const PakEntry& entry = place.entries[map.at.file];
            title = readBspTitle(ByteWindow(*place.pak, entry.offset, entry.length));
        } else {
            FileSource file(place.root + QLatin1Char('/') + decode(place.place.files[map.at.file]),
                            callbacks.readLog);
            if (!file.open()) {
                summary.notes.push_back(
                    {noteFile(path, map.at), "cannot be opened: " + file.error()});
                continue;
            }
            title = readBspTitle(file);
        }
        if (!*title) {
            summary.notes.push_back({noteFile(path, map.at), title->message()});
            continue;
        }
        batch.push_back({map.name, title->value(), findNavigation(path, map.name).has_value(),
                         whereFound(path, map.at)});
        if (batch.size() >= limits.batchSize)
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

SearchPath navigationSearchPath(const MapTree& tree, std::string_view mapName,
                                std::vector<FileNote>& notes) {
    const bool ignoreCase = nativePaths().windows;
    const std::string name(mapName);
    SearchPath path(ignoreCase);
    const ReadLog noLog;
    for (const auto& dir : gameDirectories(tree, ignoreCase)) {
        std::vector<Place> places;
        addPaks(dir, noLog, places, notes);
        SearchPlace loose{dir.shown, false, {}};
        for (const std::string& candidate : {name + ".aas", "maps/" + name + ".aas"})
            if (QFileInfo(dir.root + QLatin1Char('/') + decode(candidate)).isFile())
                loose.files.push_back(candidate);
        for (auto& p : places)
            path.add(std::move(p.place));
        path.add(std::move(loose));
    }
    return path;
}

} // namespace vexo
