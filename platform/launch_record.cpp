// SPDX-License-Identifier: GPL-3.0-or-later
#include "launch_record.h"

#include "console_text.h"
#include "folder_lock.h"
#include "launch_texts.h"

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

// Whether the folder of the entry holds a file of Vexo's that its launch left: the new file, the
// backup, or the lock a killed launch held. A journal makes Vexo touch, or lock, no folder but
// these: a file that merely has the identity the journal gives is no sign of a launch.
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
    return 0;
}

// The first target a putting back would remove or replace though its folder holds nothing of the
// launch: the file the journal says the launch wrote, with no new file, backup or lock beside it.
std::string actedOnWithoutTrace(const Disk& disk, const std::vector<JournalEntry>& entries) {
    for (const auto& e : entries) {
        bool holds = false;
        struct stat target {};
        if (holdsLaunchFile(disk, e, &holds) == 0 && !holds &&
            disk.linkStat(e.target, &target) == 0 && identityOf(target) == e.written)
            return e.target;
    }
    return {};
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

// The first target that does not lie in the journal's tree as the disk stands now: one named
// through "..", or whose folder a link now leads elsewhere. A target whose folder is gone holds
// nothing and is no reason. "" when there is none, or the error of a folder that could not be
// looked into.
std::string targetOutsideTree(const Disk& disk, const Journal& journal, int* error) {
    *error = 0;
    for (const auto& e : journal.entries) {
        std::string folder;
        const int failed = disk.realPath(folderOf(e.target), &folder);
        if (failed == ENOENT || failed == ENOTDIR)
            continue;
        if (failed) {
            *error = failed;
            return e.target;
        }
        if (folder != folderOf(e.target) || !isInside(e.target, journal.tree))
            return e.target;
    }
    return {};
}

// Whether a file of the entry's names is the one its launch made: a plain file of the identity
// the journal gives, or of any identity when the journal was written before the file was.
bool isLaunchs(const Disk& disk, const std::string& path, bool known, std::uint64_t inode,
               const FileIdentity* whole) {
    struct stat st {};
    if (disk.linkStat(path, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (!known)
        return true;
    if (inode == 0)
        return false;
    return whole ? identityOf(st) == *whole : static_cast<std::uint64_t>(st.st_ino) == inode;
}

// The new files and backups a journal set aside leaves in its tree: they hold a launch's texts,
// an older password among them, and nothing puts them back now. A journal still in its writing
// state was written before them, and their random names are theirs alone.
void removeOwnTemporaryFiles(const Disk& disk, const Journal& journal) {
    const bool known = journal.state != JournalState::Writing;
    for (const auto& e : journal.entries) {
        if (isLaunchs(disk, newFileOf(e), known, e.written.inode, &e.written))
            disk.removeIfPresent(newFileOf(e));
        if (isLaunchs(disk, backupOf(e), known, e.backupInode, nullptr))
            disk.removeIfPresent(backupOf(e));
    }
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

Failure LaunchRecord::setAside(const std::string& suffix, std::vector<std::string>* notes,
                               const std::string& why) const {
    if (disk_.steps.rename(path_.c_str(), (path_ + suffix).c_str()) == 0) {
        if (notes)
            notes->push_back(setAsideNote(path_, why, path_ + suffix));
        return std::nullopt;
    }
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
    const std::string untouched = kNothingChanged;
    if (!journal && !error && isOlderJournal(text))
        return setAside(".unreadable", notes,
                        "was kept by an older Vexo, which did not record the Quake II folder of "
                        "the launch" +
                            untouched);
    if (!journal)
        return setAside(".unreadable", notes, "cannot be read as one" + untouched);
    int unseen = 0;
    if (const auto outside = targetOutsideTree(disk_, *journal, &unseen); unseen)
        return "Cannot read the folder of " + shownValue(outside) + ": " + reasonOf(unseen);
    else if (!outside.empty())
        return setAside(".unreadable", notes,
                        "names " + shownValue(outside) + ", which is not in the launch's folder " +
                            shownValue(journal->tree) + untouched);
    // What is left of a launch of another machine sharing this home goes; its files are put back
    // by nobody, and the next launch writes them whole.
    const std::string tidied = kTidiedUp;
    if (journal->host != hostName()) {
        removeOwnTemporaryFiles(disk_, *journal);
        return setAside(".unreadable", notes,
                        "was kept under another host name, " + shownValue(journal->host) + tidied);
    }
    if (!actsOnOwnFilesOnly(*journal)) {
        removeOwnTemporaryFiles(disk_, *journal);
        return setAside(".unreadable", notes, "names files that Vexo does not write" + tidied);
    }
    if (const auto bare = actedOnWithoutTrace(disk_, journal->entries);
        journal->state == JournalState::Replacing && !bare.empty())
        return setAside(".unreadable", notes,
                        "would put back " + shownValue(bare) +
                            ", beside which there is no new file, backup or lock of that launch" +
                            untouched);

    const auto interrupted = [&](const std::string& reason) -> Failure {
        return interruptedFailure(path_, reason);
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
            removeOwnTemporaryFiles(
                disk_, {journal->state, journal->host, present.entries, journal->tree});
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
