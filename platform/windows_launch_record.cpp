// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows_launch_record.h"

#include "console_text.h"
#include "folder_lock.h"
#include "launch_texts.h"

#include <QString>
#include <QSysInfo>

#include <windows.h>

#include <algorithm>

namespace vexo {
namespace {

// What putting back does with one journal entry, chosen by undoOf from what lies on disk now.
// MovedOn means the target holds neither the launch's file nor the old one; it stops the whole
// putting back before anything is changed.
enum class Undo { Nothing, DropNewFile, RestoreBackup, DropBackup, RemoveTarget, MovedOn };

// An entry's chosen undo, or the error of a look that failed; with an error the undo is Nothing.
struct Plan {
    Undo undo = Undo::Nothing;
    unsigned long error = 0;
};

// The checks run in stages. A new file still present settles the case first; only after that is
// the target looked at, then the backup. Any failed look returns its error with no undo.
Plan undoOf(const WindowsDisk& disk, const JournalEntry& e) {
    WindowsFile file;
    // While the new file still exists, this target was not yet replaced: only the new file and any
    // backup are dropped.
    if (const auto error = disk.look(newFileOf(e), &file))
        return {Undo::Nothing, error};
    if (file.exists)
        return {Undo::DropNewFile, 0};
    WindowsFile target;
    if (const auto error = disk.look(e.target, &target))
        return {Undo::Nothing, error};
    // A folder never counts as the launch's file, whatever its identity.
    const bool launchs = target.exists && !target.folder && target.identity == e.written;
    // For a target the launch created, its file is removed. Something else there now is MovedOn,
    // and an empty name needs nothing.
    if (!e.existed)
        return {launchs ? Undo::RemoveTarget : target.exists ? Undo::MovedOn : Undo::Nothing, 0};
    WindowsFile backup;
    if (const auto error = disk.look(backupOf(e), &backup))
        return {Undo::Nothing, error};
    // Put back before, by a launch cut short: the backup's file is the target's again.
    if (target.exists && target.identity.inode == e.backupInode)
        return {backup.exists ? Undo::DropBackup : Undo::Nothing, 0};
    // Example: the target is the launch's file and the backup exists, so RestoreBackup. If the
    // backup is gone, or the target is any other file, the result is MovedOn, since the old
    // contents cannot be brought back.
    return {launchs && backup.exists ? Undo::RestoreBackup : Undo::MovedOn, 0};
}

// The new file is removed before the backup, and the first failing removal stops with its error.
// Nothing and MovedOn change nothing; windowsRollBack never passes MovedOn, since it returns while
// planning.
unsigned long carryOut(const WindowsDisk& disk, const JournalEntry& e, Undo undo) {
    switch (undo) {
    case Undo::DropNewFile:
        if (const auto error = disk.removeIfPresent(newFileOf(e)))
            return error;
        return disk.removeIfPresent(backupOf(e));
    case Undo::RestoreBackup:
        // The backup is moved over the target, which drops the launch's file and the backup's name
        // in one step.
        return disk.replace(backupOf(e), e.target);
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
// backup, or the lock a killed launch held. Vexo acts on, or locks, no folder but these.
unsigned long holdsLaunchFile(const WindowsDisk& disk, const JournalEntry& e, bool* holds) {
    *holds = false;
    // The names are tried in this order and the first that exists answers. A failed look returns
    // its error with `holds` still false.
    for (const auto& own :
         {newFileOf(e), backupOf(e), folderOf(e.target) + "/" + kFolderLockName}) {
        WindowsFile file;
        if (const auto error = disk.look(own, &file))
            return error;
        if (file.exists) {
            *holds = true;
            return 0;
        }
    }
    return 0;
}

// The first target a putting back would change though nothing of the launch lies beside it.
std::string actedOnWithoutTrace(const WindowsDisk& disk, const std::vector<JournalEntry>& entries) {
    // An entry whose looks fail is passed over here, not reported. A bare entry is one whose
    // target still holds the launch's written file while holdsLaunchFile finds nothing beside it.
    for (const auto& e : entries) {
        bool holds = false;
        WindowsFile target;
        if (holdsLaunchFile(disk, e, &holds) == 0 && !holds && disk.look(e.target, &target) == 0 &&
            target.exists && target.identity == e.written)
            return e.target;
    }
    return {};
}

// The first target that is not in the journal's tree as the disk stands now; "" when there is
// none, or the error of a folder that could not be looked into.
std::string targetOutsideTree(const WindowsDisk& disk, const Journal& journal,
                              unsigned long* error) {
    *error = 0;
    for (const auto& e : journal.entries) {
        std::string folder;
        const auto failed = disk.realPath(folderOf(e.target), &folder);
        // A folder that no longer exists is skipped: nothing of that entry can be acted on there.
        if (failed == ERROR_FILE_NOT_FOUND || failed == ERROR_PATH_NOT_FOUND)
            continue;
        if (failed) {
            *error = failed;
            return e.target;
        }
        // The real path differs from the journal's folder, other than in letter case, when a link
        // or junction lies on the way. Such a target is refused, as is one outside the tree.
        if (!sameWindowsName(folder, folderOf(e.target)) || !isInside(e.target, journal.tree))
            return e.target;
    }
    return {};
}

// Whether a file is one the launch made: a plain file of the identity the journal gives, or of
// any identity when the journal was written before the file was.
bool isLaunchs(const WindowsDisk& disk, const std::string& path, bool known, std::uint64_t index,
               const FileIdentity* whole) {
    WindowsFile file;
    // A failed look counts as not the launch's, so nothing is removed while in doubt. Folders and
    // links never count.
    if (disk.look(path, &file) != 0 || !file.exists || file.folder || file.link)
        return false;
    if (!known)
        return true;
    // An index of 0 means none was recorded, and it matches nothing. When `whole` is given the
    // full identity must match; otherwise only the file index, as for a backup, whose index alone
    // is kept.
    return index != 0 && (whole ? file.identity == *whole : file.identity.inode == index);
}

// The new files and backups a journal set aside leaves: they hold a launch's texts, an older
// password among them, and nothing puts them back now.
void removeOwnTemporaryFiles(const WindowsDisk& disk, const Journal& journal) {
    // In the Writing state the journal may have been written before the files, so no identity in
    // it can be relied on. Removal errors are ignored: this tidying never fails the launch.
    const bool known = journal.state != JournalState::Writing;
    for (const auto& e : journal.entries) {
        if (isLaunchs(disk, newFileOf(e), known, e.written.inode, &e.written))
            disk.removeIfPresent(newFileOf(e));
        if (isLaunchs(disk, backupOf(e), known, e.backupInode, nullptr))
            disk.removeIfPresent(backupOf(e));
    }
}

} // namespace

WindowsLaunchRecord::WindowsLaunchRecord(const WindowsDisk& disk, std::string stateFolder)
    : disk_(disk), path_(std::move(stateFolder) + "/launch.journal") {}

unsigned long WindowsLaunchRecord::write(const Journal& journal) const {
    // The new text goes to a ".new" file, written as a secret, and is moved over the journal only
    // once it is whole on disk. On failure the ".new" file is removed and the old journal stays as
    // it was.
    const std::string next = path_ + ".new";
    auto error = disk_.writeNewFile(next, formatJournal(journal), true, nullptr);
    if (!error)
        error = disk_.replace(next, path_);
    if (error)
        disk_.removeIfPresent(next);
    return error;
}

void WindowsLaunchRecord::remove() const {
    // Errors are ignored.
    disk_.removeIfPresent(path_);
}

WindowsRollBackFailure windowsRollBack(const WindowsDisk& disk,
                                       const std::vector<JournalEntry>& entries) {
    // Two passes: every entry is planned before any is carried out, so a failed look or a MovedOn
    // target returns with nothing on disk changed. The second pass stops at the first error; each
    // plan is derived from the disk, so a later run picks up where this one stopped.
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
        if (const auto error = carryOut(disk, entries[i], plan[i]))
            return {error, entries[i].target};
    return {};
}

std::string windowsHostName() {
    // finishInterruptedLaunch compares this with the journal's host, so a journal kept under
    // another host name is not acted on.
    return QSysInfo::machineHostName().toStdString();
}

Failure WindowsLaunchRecord::setAside(const std::string& suffix, std::vector<std::string>* notes,
                                      const std::string& why) const {
    // The journal is renamed to its path plus `suffix`, over any journal set aside earlier with
    // that suffix. The note is added only when `why` is given.
    if (const auto error = disk_.replace(path_, path_ + suffix))
        return "Cannot set aside the file " + shownValue(shownPath()) +
               ", which is not a journal Vexo can act on: " + windowsFileReason(error);
    if (notes && !why.empty())
        notes->push_back(setAsideNote(shownPath(), why, nativePath(path_ + suffix)));
    return std::nullopt;
}

Failure WindowsLaunchRecord::finishInterruptedLaunch(std::chrono::milliseconds lockWait,
                                                     std::vector<std::string>* notes) const {
    // The journal being replaced when a launch was killed.
    if (const auto error = disk_.removeIfPresent(path_ + ".new"))
        return cannotWriteFile(nativePath(path_ + ".new"), windowsFileReason(error));
    std::string text;
    const auto error = disk_.readFile(path_, kMaxJournalSize, &text);
    // No journal: nothing is left to finish.
    if (error == ERROR_FILE_NOT_FOUND)
        return std::nullopt;
    // A folder, a link or an oversized file in the journal's place is no journal to act on. It is
    // set aside below rather than refused.
    const bool noJournal =
        error == kWindowsFoundFolder || error == kWindowsFoundLink || error == ERROR_FILE_TOO_LARGE;
    if (error && !noJournal)
        return "Cannot read the file " + shownValue(shownPath()) + ": " + windowsFileReason(error);
    // With one of those errors no text was read, so parsing is skipped and `journal` stays empty.
    const auto journal = error ? std::nullopt : parseJournal(text);
    if (!journal && !error && isOlderJournal(text))
        return setAside(".unreadable", notes,
                        std::string("was kept by an older Vexo, which did not record the Quake "
                                    "II folder of the launch") +
                            kNothingChanged);
    if (!journal)
        return setAside(".unreadable", notes,
                        std::string("cannot be read as one") + kNothingChanged);
    unsigned long unseen = 0;
    // When `unseen` is set, `outside` is the target whose folder could not be looked into.
    if (const auto outside = targetOutsideTree(disk_, *journal, &unseen); unseen)
        return "Cannot read the folder of " + shownValue(nativePath(outside)) + ": " +
               windowsFileReason(unseen);
    else if (!outside.empty())
        return setAside(".unreadable", notes,
                        "names " + shownValue(nativePath(outside)) +
                            ", which is not in the launch's folder " +
                            shownValue(nativePath(journal->tree)) + kNothingChanged);
    if (journal->host != windowsHostName()) {
        removeOwnTemporaryFiles(disk_, *journal);
        return setAside(".unreadable", notes,
                        "was kept under another host name, " + shownValue(journal->host) +
                            kTidiedUp);
    }
    if (!actsOnOwnFilesOnly(*journal)) {
        removeOwnTemporaryFiles(disk_, *journal);
        return setAside(".unreadable", notes,
                        std::string("names files that Vexo does not write") + kTidiedUp);
    }
    // Only entries with a trace beside them join `present` below and are put back. If a Replacing
    // journal has a target holding the launch's file with no trace, putting back would leave that
    // target as the launch wrote it, so the whole journal is set aside instead.
    if (const auto bare = actedOnWithoutTrace(disk_, journal->entries);
        journal->state == JournalState::Replacing && !bare.empty())
        return setAside(".unreadable", notes,
                        "would put back " + shownValue(nativePath(bare)) +
                            ", beside which there is no new file, backup or lock of that launch" +
                            kNothingChanged);

    const auto interrupted = [&](const std::string& reason) -> Failure {
        return interruptedFailure(shownPath(), reason);
    };
    std::vector<JournalEntry> present;
    std::vector<std::string> folders;
    // Only entries whose folder still holds a file of the launch are acted on and locked. A folder
    // may appear here more than once; WindowsFolderLocks takes each once.
    for (const auto& e : journal->entries) {
        bool holds = false;
        if (const auto failed = holdsLaunchFile(disk_, e, &holds))
            return interrupted("Cannot write into the folder " +
                               shownValue(nativePath(folderOf(e.target))) + ": " +
                               windowsFileReason(failed));
        if (holds) {
            present.push_back(e);
            folders.push_back(folderOf(e.target));
        }
    }
    WindowsFolderLocks locks(disk_);
    if (const auto locked = locks.acquire(folders, lockWait); locked.error) {
        // Another process held a folder's lock for all of `lockWait`: another launch is running
        // there.
        if (locked.error == ERROR_SHARING_VIOLATION)
            return anotherLaunchIn(nativePath(locked.folder));
        if (locked.error == kWindowsFoundFolder || locked.error == kWindowsFoundLink)
            return windowsLockFailure(locked.folder + "/" + kFolderLockName, locked.error);
        return interrupted("Cannot write into the folder " + shownValue(nativePath(locked.folder)) +
                           ": " + windowsFileReason(locked.error));
    }
    if (journal->state == JournalState::Replacing) {
        const auto failed = windowsRollBack(disk_, present);
        if (failed.movedOn) {
            // Written since by a launch that kept another journal: putting the set back would
            // mix two launches' files.
            if (notes)
                notes->push_back(movedOnNote(nativePath(failed.target), shownPath() + ".stale"));
            // Only the present entries' own files are tidied. The state stays Replacing, so their
            // identities are checked.
            removeOwnTemporaryFiles(disk_, {journal->state, journal->host, present, journal->tree});
            locks.release();
            // `why` is empty because movedOnNote already said why.
            return setAside(".stale", notes, {});
        }
        // The locks are released but the journal stays, so the next launch tries the putting back
        // again.
        if (failed.error) {
            locks.release();
            return interrupted(
                cannotWriteFile(nativePath(failed.target), windowsFileReason(failed.error)));
        }
    } else {
        // Writing: no target was touched; Done: every target was replaced.
        for (const auto& e : present) {
            // Removal errors are ignored here.
            disk_.removeIfPresent(newFileOf(e));
            disk_.removeIfPresent(backupOf(e));
        }
    }
    // A lock file that could not be removed keeps the journal, which names its folder.
    if (locks.release())
        remove();
    return std::nullopt;
}

} // namespace vexo
