// SPDX-License-Identifier: GPL-3.0-or-later
// The launch's files written all or none on Windows, as on POSIX systems: each new file written
// beside its target and on disk, the old one kept under a second name, a journal in the state
// folder before any target is replaced, a lock on the state folder and on each folder written
// into, and every failure, or the next launch after a kill, putting back what was replaced.
#include "file_writer.h"

#include "console_text.h"
#include "folder_lock.h"
#include "launch_texts.h"
#include "system_text.h"
#include "windows_disk.h"
#include "windows_launch_record.h"

#include <QDir>
#include <QString>

#include <windows.h>

#include <optional>
#include <random>

namespace vexo {
namespace {

std::string newToken() {
    std::random_device random;
    const unsigned long long n = (static_cast<unsigned long long>(random()) << 32) | random();
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", n);
    return text;
}

struct Target {
    const FileToWrite* file = nullptr;
    JournalEntry entry; // its target is the file replaced, links followed
    std::string folder;
    bool added = false; // its new file may exist
    bool backedUp = false;
};

class Launch {
public:
    Launch(const FileSteps& steps, const FileWriterSetup& setup)
        : disk_(steps), wait_(setup.lockWait), notes_(setup.notes), stateLock_(disk_),
          folderLocks_(disk_) {
        givenState_ = setup.stateDirectory.empty() ? launchStateDirectory() : setup.stateDirectory;
        givenTree_ = setup.tree;
    }

    Failure run(const std::vector<FileToWrite>& files) {
        if (auto refused = openStateFolder())
            return refused;
        record_.emplace(disk_, stateFolder_);
        if (auto refused = record_->finishInterruptedLaunch(wait_, notes_))
            return refused;
        if (files.empty())
            return std::nullopt;
        if (auto refused = resolve(files))
            return refused;

        // From here on the journal names every file the launch may leave behind.
        if (const auto error = record_->write(journal(JournalState::Writing)))
            return cannotWriteFile(record_->shownPath(), windowsFileReason(error));
        if (auto failed = lockFolders())
            return abandon(failed);
        for (auto& t : targets_)
            if (auto refused = inspect(t)) // again, now that no other launch can change it
                return abandon(refused);
        if (auto failed = writeNewFiles())
            return abandon(failed);

        // From here on a killed launch is rolled back by the next one.
        if (const auto error = record_->write(journal(JournalState::Replacing)))
            return abandon(cannotWriteFile(record_->shownPath(), windowsFileReason(error)));
        for (const auto& t : targets_)
            if (const auto error = disk_.replace(newFileOf(t.entry), t.entry.target))
                return putBack(cannotWriteFile(t.file->path, windowsFileReason(error)));

        // The launch is done once this journal is in place; what follows only tidies up, and
        // what it cannot remove, the next launch does.
        if (const auto error = record_->write(journal(JournalState::Done)))
            return putBack(cannotWriteFile(record_->shownPath(), windowsFileReason(error)));
        bool tidy = true;
        for (const auto& t : targets_)
            if (t.backedUp)
                tidy = disk_.removeIfPresent(backupOf(t.entry)) == 0 && tidy;
        tidy = folderLocks_.release() && tidy;
        if (tidy)
            record_->remove();
        return std::nullopt;
    }

    // Lets the next launch in. A launch stopped before this, as a kill would, leaves the lock
    // file, which the next launch takes over.
    void done() { stateLock_.release(); }

private:
    Failure openStateFolder() {
        if (givenState_.empty())
            return "Cannot find a folder for the launch journal: LOCALAPPDATA is not set.";
        if (const auto error = disk_.absolute(givenState_, &stateFolder_))
            return "Cannot use the folder " + shownValue(givenState_) + ": " +
                   windowsFileReason(error);
        if (const auto error = disk_.makeFolders(stateFolder_))
            return "Cannot create the folder " + shownValue(nativePath(stateFolder_)) + ": " +
                   windowsFileReason(error);
        const std::string lock = stateFolder_ + "/launch.lock";
        const auto error = stateLock_.acquire(lock, wait_);
        if (error == ERROR_SHARING_VIOLATION)
            return "Another launch is still writing its files; try again when it has finished.";
        if (error)
            return windowsLockFailure(lock, error);
        return std::nullopt;
    }

    Failure resolveTree(const std::vector<FileToWrite>& files) {
        std::string given = givenTree_;
        if (given.empty()) {
            // The deepest folder that holds every file.
            for (const auto& file : files) {
                std::string folder;
                if (const auto error = disk_.absolute(file.path, &folder))
                    return cannotWriteFile(file.path, windowsFileReason(error));
                folder = folderOf(folder);
                if (given.empty())
                    given = folder;
                while (folder != given && !isInside(folder, given) && folderOf(given) != given &&
                       folderOf(given) != ".")
                    given = folderOf(given);
            }
        }
        std::string absolute;
        if (const auto error = disk_.absolute(given, &absolute))
            return cannotWriteFile(files.front().path, windowsFileReason(error));
        if (const auto error = disk_.realPath(absolute, &tree_))
            return cannotWriteFile(files.front().path, windowsFileReason(error));
        return std::nullopt;
    }

    Failure resolve(const std::vector<FileToWrite>& files) {
        if (auto refused = resolveTree(files))
            return refused;
        for (const auto& file : files) {
            Target t;
            t.file = &file;
            std::string path;
            if (const auto error = disk_.absolute(file.path, &path))
                return cannotWriteFile(file.path, windowsFileReason(error));
            if (const auto error = disk_.realPath(path, &t.entry.target))
                return cannotWriteFile(file.path, windowsFileReason(error));
            // A link may lead to another file of the tree, never out of it.
            if (!isInside(t.entry.target, tree_))
                return cannotWriteFile(
                    file.path,
                    (sameWindowsName(t.entry.target, path) ? "it leads to " : "it is a link to ") +
                        shownValue(nativePath(t.entry.target)) + ", outside the Quake II folder " +
                        shownValue(nativePath(tree_)));
            const std::string name = nameOf(t.entry.target);
            if (sameWindowsName(name, kFolderLockName))
                return cannotWriteFile(file.path,
                                       "the name is taken by the launch's own lock file");
            t.folder = folderOf(t.entry.target);
            for (const auto& other : targets_)
                if (sameWindowsName(other.entry.target, t.entry.target))
                    return cannotWriteFile(file.path, "the launch names this file twice");
            t.entry.token = newToken();
            if (auto refused = inspect(t))
                return refused;
            targets_.push_back(std::move(t));
        }
        return std::nullopt;
    }

    // Whether the target exists and may be replaced now.
    Failure inspect(Target& t) const {
        const std::string& given = t.file->path;
        WindowsFile file;
        if (const auto error = disk_.look(t.entry.target, &file))
            return cannotWriteFile(given, windowsFileReason(error));
        t.entry.existed = file.exists;
        if (!file.exists)
            return std::nullopt;
        if (file.folder)
            return cannotWriteFile(given, windowsFileReason(kWindowsFoundFolder));
        if (file.link)
            return cannotWriteFile(given, windowsFileReason(kWindowsFoundLink));
        if (file.readOnly)
            return cannotWriteFile(given, "the file is read-only");
        // Another program holding the file unshared would make its replacing fail half way.
        if (const auto error = disk_.heldByAnother(t.entry.target))
            return cannotWriteFile(given, error == ERROR_SHARING_VIOLATION
                                              ? "another program has the file open; close it "
                                                "and try again"
                                              : windowsFileReason(error));
        return std::nullopt;
    }

    Failure lockFolders() {
        std::vector<std::string> folders;
        for (const auto& t : targets_)
            folders.push_back(t.folder);
        const auto locked = folderLocks_.acquire(folders, wait_);
        if (locked.error == ERROR_SHARING_VIOLATION)
            return anotherLaunchIn(nativePath(locked.folder));
        if (locked.error)
            return windowsLockFailure(locked.folder + "/" + kFolderLockName, locked.error);
        return std::nullopt;
    }

    Failure writeNewFiles() {
        for (auto& t : targets_) {
            t.added = true;
            if (const auto error = disk_.writeNewFile(newFileOf(t.entry), t.file->text,
                                                      t.file->secret, &t.entry.written))
                return cannotWriteFile(t.file->path, windowsFileReason(error));
            if (!t.entry.existed)
                continue;
            t.backedUp = true;
            if (const auto error = disk_.keepSecondName(t.entry.target, backupOf(t.entry),
                                                        t.file->secret, &t.entry.backupInode))
                return cannotWriteFile(t.file->path, windowsFileReason(error));
        }
        return std::nullopt;
    }

    Journal journal(JournalState state) const {
        Journal j{state, windowsHostName(), {}, tree_};
        for (const auto& t : targets_)
            j.entries.push_back(t.entry);
        return j;
    }

    // A failure before any target was replaced: the launch's files go, and its journal with them.
    Failure abandon(Failure failure) {
        bool tidy = true;
        for (const auto& t : targets_) {
            if (t.added)
                tidy = disk_.removeIfPresent(newFileOf(t.entry)) == 0 && tidy;
            if (t.backedUp)
                tidy = disk_.removeIfPresent(backupOf(t.entry)) == 0 && tidy;
        }
        tidy = folderLocks_.release() && tidy;
        if (tidy)
            record_->remove();
        return failure;
    }

    // A failure once targets may have been replaced. What cannot be put back now stays in the
    // journal for the next launch.
    Failure putBack(Failure failure) {
        const auto failed = windowsRollBack(disk_, journal(JournalState::Replacing).entries);
        bool back = failed.error == 0 && !failed.movedOn;
        back = folderLocks_.release() && back;
        if (back)
            record_->remove();
        return failure;
    }

    WindowsDisk disk_;
    std::chrono::milliseconds wait_;
    std::vector<std::string>* notes_;
    std::string givenState_;
    std::string givenTree_;
    std::string stateFolder_;
    std::string tree_;
    std::optional<WindowsLaunchRecord> record_;
    WindowsLock stateLock_;
    WindowsFolderLocks folderLocks_;
    std::vector<Target> targets_;
};

} // namespace

const FileSteps& systemFileSteps() {
    static const FileSteps steps{};
    return steps;
}

Failure writeFilesAtomically(const std::vector<FileToWrite>& files, const FileWriterSetup& setup) {
    Launch launch(setup.steps ? *setup.steps : systemFileSteps(), setup);
    auto failure = launch.run(files);
    launch.done();
    return failure;
}

std::string fileBehindLinks(const std::string& path) {
    const WindowsDisk disk(systemFileSteps());
    std::string absolute, real;
    WindowsFile file;
    if (disk.absolute(path, &absolute) || disk.look(absolute, &file) || !file.link ||
        disk.realPath(absolute, &real))
        return path;
    return nativePath(real);
}

std::string launchStateDirectory() {
    const QString local = qEnvironmentVariable("LOCALAPPDATA");
    if (local.isEmpty())
        return {};
    return encodeFileName(QDir::toNativeSeparators(local + QStringLiteral("/Vexo")));
}

} // namespace vexo
