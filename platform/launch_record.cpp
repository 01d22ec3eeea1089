#include "launch_record.h"

#include "folder_lock.h"

#include <cerrno>
#include <unistd.h>

namespace vexo {

LaunchRecord::LaunchRecord(const Disk& disk, std::string stateFolder)
    : disk_(disk), folder_(std::move(stateFolder)), path_(folder_ + "/launch.journal") {}

LaunchRecord::Written LaunchRecord::write(const Journal& journal) const {
    const std::string next = path_ + ".new";
    if (const int error =
            disk_.writeNewFile(next, formatJournal(journal), 0600, nullptr, nullptr)) {
        disk_.removeIfPresent(next);
        return {error, false};
    }
    if (disk_.steps.rename(next.c_str(), path_.c_str()) != 0) {
        const int error = errno;
        disk_.removeIfPresent(next);
        return {error, false};
    }
    return {disk_.syncFolder(folder_), true};
}

void LaunchRecord::remove() const {
    disk_.removeIfPresent(path_);
}

RollBackFailure rollBack(const Disk& disk, const std::vector<JournalEntry>& entries) {
    for (const auto& e : entries) {
        const std::string added = newFileOf(e);
        const std::string backup = backupOf(e);
        // Every new file was written before the first target was replaced: one still there never
        // replaced its target.
        int error = disk.stat(added);
        if (error == 0) {
            if ((error = disk.removeIfPresent(added)) || (error = disk.removeIfPresent(backup)))
                return {error, e.target};
            continue;
        }
        if (error != ENOENT)
            return {error, e.target};
        if (e.existed) {
            // The backup holds the old file; restoring it twice (or over itself) is harmless.
            error = disk.stat(backup);
            if (error == 0 && disk.steps.rename(backup.c_str(), e.target.c_str()) != 0)
                error = errno;
            if (error == 0)
                error = disk.removeIfPresent(backup);
            if (error != 0 && error != ENOENT)
                return {error, e.target};
            continue;
        }
        // A target the launch created: removed, but only while it is the launch's own file.
        struct stat st {};
        error = disk.stat(e.target, &st);
        if (error == 0 && st.st_ino == e.inode && disk.steps.unlink(e.target.c_str()) != 0)
            error = errno;
        if (error != 0 && error != ENOENT)
            return {error, e.target};
    }
    return {};
}

void removeLeftovers(const Disk& disk, const std::vector<JournalEntry>& entries) {
    for (const auto& e : entries) {
        disk.removeIfPresent(newFileOf(e));
        disk.removeIfPresent(backupOf(e));
    }
}

std::string hostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

Refusal LaunchRecord::finishInterruptedLaunch(std::chrono::milliseconds lockWait) const {
    // The journal being replaced when a launch was killed.
    if (const int error = disk_.removeIfPresent(path_ + ".new"))
        return "Cannot write the file " + path_ + ".new: " + reasonOf(error);
    if (const int error = disk_.stat(path_))
        return error == ENOENT ? Refusal()
                               : "Cannot read the file " + path_ + ": " + reasonOf(error);
    std::string text;
    if (const int error = disk_.readFile(path_, kMaxJournalSize, &text); error && error != EFBIG)
        return "Cannot read the file " + path_ + ": " + reasonOf(error);
    const auto journal = parseJournal(text);
    if (!journal || journal->host != hostName()) {
        disk_.steps.rename(path_.c_str(), (path_ + ".unreadable").c_str());
        return std::nullopt;
    }

    const auto interrupted = [&](const std::string& reason) -> Refusal {
        return "The launch before this one was interrupted, and its files could not be put back "
               "(its record stays in " +
               path_ + "): " + reason;
    };
    std::vector<std::string> folders;
    for (const auto& e : journal->entries)
        folders.push_back(folderOf(e.target));
    // A folder that is gone holds nothing of the launch any more.
    FolderLocks locks(disk_.steps);
    if (const auto locked = locks.acquire(folders, lockWait, true); locked.error) {
        if (locked.error == EWOULDBLOCK)
            return "Another launch is writing into the folder " + locked.folder +
                   "; try again when it has finished.";
        return interrupted("Cannot write into the folder " + locked.folder + ": " +
                           reasonOf(locked.error));
    }
    std::vector<JournalEntry> present;
    for (const auto& e : journal->entries) {
        const int error = disk_.stat(folderOf(e.target) + "/.");
        if (error == 0)
            present.push_back(e);
        else if (error != ENOENT && error != ENOTDIR)
            return interrupted("Cannot write into the folder " + folderOf(e.target) + ": " +
                               reasonOf(error));
    }

    if (journal->state == JournalState::Replacing) {
        if (const auto failed = rollBack(disk_, present); failed.error)
            return interrupted("Cannot write the file " + failed.target + ": " +
                               reasonOf(failed.error));
        for (const auto& folder : locks.folders())
            if (const int error = disk_.syncFolder(folder))
                return interrupted("Cannot write into the folder " + folder + ": " +
                                   reasonOf(error));
    } else {
        // Writing: no target was touched; Done: every target was replaced.
        removeLeftovers(disk_, present);
    }
    // A lock file that could not be removed keeps the journal, which names its folder.
    if (locks.release())
        remove();
    return std::nullopt;
}

} // namespace vexo
