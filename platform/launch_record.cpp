// SPDX-License-Identifier: GPL-3.0-or-later
#include "launch_record.h"

#include "console_text.h"
#include "folder_lock.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace vexo {
namespace {

// What putting an entry's target back takes, decided before anything is done.
enum class Undo {
    Nothing,       // nothing of the launch is left there
    DropNewFile,   // the new file never replaced the target: it goes, with the backup
    RestoreBackup, // the target is the launch's file: the backup goes back over it
    DropBackup,    // the old file is back already; its second name goes
    RemoveTarget,  // a file the launch created: it goes
    MovedOn,       // the target is neither the launch's file nor the old one: left alone
};

struct Plan {
    Undo undo = Undo::Nothing;
    int error = 0;
};

Plan undoOf(const Disk& disk, const JournalEntry& e) {
    if (const int error = disk.linkStat(newFileOf(e)); error != ENOENT)
        return {Undo::DropNewFile, error};
    struct stat target {};
    const int error = disk.linkStat(e.target, &target);
    if (error != 0 && error != ENOENT)
        return {Undo::Nothing, error};
    const bool there = error == 0;
    const bool launchs = there && identityOf(target) == e.written;
    if (!e.existed)
        return {launchs ? Undo::RemoveTarget : there ? Undo::MovedOn : Undo::Nothing, 0};
    const int missing = disk.linkStat(backupOf(e));
    if (missing != 0 && missing != ENOENT)
        return {Undo::Nothing, missing};
    // Put back before, by a launch cut short: the backup's inode is the target's again.
    if (there && static_cast<std::uint64_t>(target.st_ino) == e.backupInode)
        return {missing == 0 ? Undo::DropBackup : Undo::Nothing, 0};
    return {launchs && missing == 0 ? Undo::RestoreBackup : Undo::MovedOn, 0};
}

int carryOut(const Disk& disk, const JournalEntry& e, Undo undo) {
    switch (undo) {
    case Undo::DropNewFile:
        if (const int error = disk.removeIfPresent(newFileOf(e)))
            return error;
        return disk.removeIfPresent(backupOf(e));
    case Undo::RestoreBackup:
        return disk.steps.rename(backupOf(e).c_str(), e.target.c_str()) == 0 ? 0 : errno;
    case Undo::DropBackup:
        return disk.removeIfPresent(backupOf(e));
    case Undo::RemoveTarget:
        return disk.removeIfPresent(e.target);
    case Undo::Nothing:
    case Undo::MovedOn:
        break;
    }
    return 0;
}

// Whether the folder of the entry holds anything of its launch: the new file, the backup, the
// file the launch wrote, or a lock file a killed launch left. A journal makes Vexo touch, or lock,
// no folder but these.
int holdsLaunchFile(const Disk& disk, const JournalEntry& e, bool* holds) {
    *holds = false;
    for (const auto& own :
         {newFileOf(e), backupOf(e), folderOf(e.target) + "/" + kFolderLockName}) {
        const int error = disk.linkStat(own);
        if (error == 0) {
            *holds = true;
            return 0;
        }
        if (error != ENOENT && error != ENOTDIR)
            return error;
    }
    struct stat target {};
    const int error = disk.linkStat(e.target, &target);
    if (error == 0)
        *holds = identityOf(target) == e.written;
    return error == ENOENT || error == ENOTDIR ? 0 : error;
}

// Putting a set back renames onto its targets and removes them: only Vexo's own files. Any other
// journal acts only on the launch's new files, backups and lock files, which are.
bool actsOnOwnFilesOnly(const Journal& journal) {
    const auto foreign = [](const JournalEntry& e) { return !isOwnFileName(nameOf(e.target)); };
    return journal.state != JournalState::Replacing ||
           std::none_of(journal.entries.begin(), journal.entries.end(), foreign);
}

// The entries whose folders hold something of their launch, and those folders; or the first
// folder that could not be looked into, and why.
struct PresentEntries {
    std::vector<JournalEntry> entries;
    std::vector<std::string> folders;
    int error = 0;
    std::string folder;
};

PresentEntries presentEntries(const Disk& disk, const std::vector<JournalEntry>& entries) {
    PresentEntries present;
    for (const auto& e : entries) {
        bool holds = false;
        if (const int failed = holdsLaunchFile(disk, e, &holds)) {
            present.error = failed;
            present.folder = folderOf(e.target);
            return present;
        }
        if (holds) {
            present.entries.push_back(e);
            present.folders.push_back(folderOf(e.target));
        }
    }
    return present;
}

std::string movedOnNote(const std::string& target, const std::string& staleJournal) {
    return "The launch before this one was interrupted, but " + shownValue(target) +
           " has been written since: its files are left as they are, and its record is set "
           "aside as " +
           shownValue(staleJournal) + ".";
}

} // namespace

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
    std::vector<Undo> plan;
    for (const auto& e : entries) {
        const Plan p = undoOf(disk, e);
        if (p.error)
            return {p.error, e.target};
        if (p.undo == Undo::MovedOn)
            return {0, e.target, true};
        plan.push_back(p.undo);
    }
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (const int error = carryOut(disk, entries[i], plan[i]); error && error != ENOENT)
            return {error, entries[i].target};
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

Failure LaunchRecord::setAside(const std::string& suffix) const {
    if (disk_.steps.rename(path_.c_str(), (path_ + suffix).c_str()) == 0)
        return std::nullopt;
    return "Cannot set aside the file " + shownValue(path_) + ", which is not a journal Vexo " +
           "can act on: " + reasonOf(errno);
}

Failure LaunchRecord::finishInterruptedLaunch(std::chrono::milliseconds lockWait,
                                              std::vector<std::string>* notes) const {
    // The journal being replaced when a launch was killed.
    if (const int error = disk_.removeIfPresent(path_ + ".new"))
        return "Cannot write the file " + shownValue(path_ + ".new") + ": " + reasonOf(error);
    std::string text;
    const int error = disk_.readFile(path_, kMaxJournalSize, &text);
    if (error == ENOENT)
        return std::nullopt;
    // A pipe, a link or a folder in its place is no journal: set aside, it blocks nothing.
    if (error && error != EFBIG && foundInstead(error).empty())
        return "Cannot read the file " + shownValue(path_) + ": " + reasonOf(error);
    const auto journal = error ? std::nullopt : parseJournal(text);
    if (!journal || journal->host != hostName() || !actsOnOwnFilesOnly(*journal))
        return setAside(".unreadable");

    const auto interrupted = [&](const std::string& reason) -> Failure {
        return "The launch before this one was interrupted, and its files could not be put back "
               "(its record stays in " +
               shownValue(path_) + "): " + reason;
    };
    const auto present = presentEntries(disk_, journal->entries);
    if (present.error)
        return interrupted("Cannot write into the folder " + shownValue(present.folder) + ": " +
                           reasonOf(present.error));
    FolderLocks locks(disk_.steps);
    if (const auto locked = locks.acquire(present.folders, lockWait, true); locked.error) {
        if (locked.error == EWOULDBLOCK)
            return anotherLaunchIn(locked.folder);
        if (!foundInstead(locked.error).empty())
            return lockTaken(locked.folder + "/" + kFolderLockName, locked.error);
        return interrupted("Cannot write into the folder " + shownValue(locked.folder) + ": " +
                           reasonOf(locked.error));
    }

    if (journal->state == JournalState::Replacing) {
        const auto failed = rollBack(disk_, present.entries);
        if (failed.movedOn) {
            // Written since by a launch that kept another journal (another user, or a
            // sandbox): putting the set back would mix two launches' files.
            if (notes)
                notes->push_back(movedOnNote(failed.target, path_ + ".stale"));
            locks.release();
            return setAside(".stale");
        }
        if (failed.error)
            return interrupted("Cannot write the file " + shownValue(failed.target) + ": " +
                               reasonOf(failed.error));
        for (const auto& folder : locks.folders())
            if (const int failedSync = disk_.syncFolder(folder))
                return interrupted("Cannot write into the folder " + shownValue(folder) + ": " +
                                   reasonOf(failedSync));
    } else {
        // Writing: no target was touched; Done: every target was replaced.
        removeLeftovers(disk_, present.entries);
    }
    // A lock file that could not be removed keeps the journal, which names its folder.
    if (locks.release())
        remove();
    return std::nullopt;
}

} // namespace vexo
