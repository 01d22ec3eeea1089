// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_writer.h"

#include "console_text.h"
#include "disk.h"
#include "file_steps.h"
#include "folder_lock.h"
#include "launch_journal.h"
#include "launch_record.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <pwd.h>
#include <random>
#include <unistd.h>
#include <utility>

namespace vexo {
namespace {

std::string cannotWrite(const std::string& path, const std::string& reason) {
    return "Cannot write the file " + shownValue(path) + ": " + reason;
}

mode_t currentUmask() {
    // Reading the umask means setting it; for that moment it is the strictest one.
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return mask;
}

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
    std::pair<dev_t, ino_t> folderId; // two paths may name one folder
    struct stat old {};               // of the target, when it exists
    mode_t mode = 0;
    bool added = false; // its new file may exist
    bool backedUp = false;
};

class Launch {
public:
    Launch(const FileSteps& steps, const FileWriterSetup& setup)
        : disk_(steps), wait_(setup.lockWait), stateFolder_(setup.stateDirectory),
          notes_(setup.notes), tree_(setup.tree), stateLock_(steps), folderLocks_(steps) {
        if (stateFolder_.empty())
            stateFolder_ = launchStateDirectory();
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
        if (const auto written = record_->write(journal(JournalState::Writing)); written.error) {
            if (written.inPlace)
                record_->remove();
            return cannotWrite(record_->path(), reasonOf(written.error));
        }
        if (auto failed = lockFolders())
            return abandon(failed);
        for (auto& t : targets_)
            if (auto refused = inspect(t)) // again, now that no other launch can change it
                return abandon(refused);
        if (auto failed = writeNewFiles())
            return abandon(failed);
        if (auto failed = syncFolders())
            return abandon(failed);

        // From here on a killed launch is rolled back by the next one.
        if (const auto written = record_->write(journal(JournalState::Replacing)); written.error) {
            const auto failed = cannotWrite(record_->path(), reasonOf(written.error));
            return written.inPlace ? putBack(failed) : abandon(failed);
        }
        if (auto failed = replaceTargets())
            return putBack(failed);
        if (auto failed = syncFolders())
            return putBack(failed);

        // The launch is done once this journal is in place; what follows only tidies up, and
        // what it cannot remove, the next launch does.
        const auto done = record_->write(journal(JournalState::Done));
        if (done.error && !done.inPlace)
            return putBack(cannotWrite(record_->path(), reasonOf(done.error)));
        if (done.error) // not known to be on disk: the backups must stay for a roll-back
            return std::nullopt;
        bool tidy = true;
        for (const auto& t : targets_)
            if (t.backedUp)
                tidy = disk_.removeIfPresent(backupOf(t.entry)) == 0 && tidy;
        // A lock file left behind is named by the journal, so that the next launch removes it.
        tidy = folderLocks_.release() && tidy;
        if (tidy)
            record_->remove();
        return std::nullopt;
    }

private:
    Failure openStateFolder() {
        if (stateFolder_.empty())
            return "Cannot find a folder for the launch journal: neither XDG_STATE_HOME nor HOME "
                   "is set.";
        if (const int error = makeAbsolute(stateFolder_))
            return "Cannot use the folder " + shownValue(stateFolder_) + ": " + reasonOf(error);
        const int missing = disk_.linkStat(stateFolder_ + "/.");
        if (missing != 0 && missing != ENOENT)
            return "Cannot use the folder " + shownValue(stateFolder_) + ": " + reasonOf(missing);
        for (std::size_t end = stateFolder_.find('/', 1); missing;
             end = stateFolder_.find('/', end + 1)) {
            const std::string part = stateFolder_.substr(0, end);
            if (disk_.steps.mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
                return "Cannot create the folder " + shownValue(part) + ": " + reasonOf(errno);
            if (end == std::string::npos)
                break;
        }
        const std::string lock = stateFolder_ + "/launch.lock";
        const int error = stateLock_.acquire(lock, wait_);
        if (error == EWOULDBLOCK)
            return "Another launch is still writing its files; try again when it has finished.";
        if (!foundInstead(error).empty())
            return lockTaken(lock, error);
        if (error)
            return cannotWrite(lock, reasonOf(error));
        return std::nullopt;
    }

    // The journal outlives the current folder: it keeps absolute paths.
    static int makeAbsolute(std::string& path) {
        if (!path.empty() && path.front() == '/')
            return 0;
        char folder[PATH_MAX];
        if (!::getcwd(folder, sizeof folder))
            return errno;
        path = std::string(folder) + "/" + path;
        return 0;
    }

    // The tree the files belong in, as the one name it has without links: the one given, or the
    // deepest folder that holds every file.
    Failure resolveTree(const std::vector<FileToWrite>& files) {
        std::string given = tree_;
        if (given.empty()) {
            for (const auto& file : files) {
                std::string folder = file.path;
                if (const int error = makeAbsolute(folder))
                    return cannotWrite(file.path, reasonOf(error));
                folder = folderOf(folder);
                if (given.empty())
                    given = folder;
                while (given != "/" && folder != given && !isInside(folder, given))
                    given = folderOf(given);
            }
        }
        if (const int error = makeAbsolute(given))
            return cannotWrite(files.front().path, reasonOf(error));
        if (const int error = disk_.realPath(given, &tree_))
            return cannotWrite(files.front().path, reasonOf(error));
        return std::nullopt;
    }

    Failure resolve(const std::vector<FileToWrite>& files) {
        if (auto refused = resolveTree(files))
            return refused;
        for (const auto& file : files) {
            Target t;
            t.file = &file;
            std::string path = file.path;
            if (const int error = makeAbsolute(path))
                return cannotWrite(file.path, reasonOf(error));
            std::string behindLinks;
            if (const int error = followLinks(disk_, path, &behindLinks))
                return cannotWrite(file.path, reasonOf(error));
            if (const int error = disk_.realPath(behindLinks, &t.entry.target))
                return cannotWrite(file.path, reasonOf(error));
            // A link may lead to another file of the tree, never out of it: nothing of the
            // launch, not even a lock or a new file beside the target, is made elsewhere.
            if (!isInside(t.entry.target, tree_))
                return cannotWrite(file.path,
                                   (behindLinks != path ? "it is a link to " : "it leads to ") +
                                       shownValue(t.entry.target) +
                                       ", outside the Quake II folder " + shownValue(tree_));
            const std::string name = nameOf(t.entry.target);
            if (name.empty() || name == "." || name == "..")
                return cannotWrite(file.path, reasonOf(EISDIR));
            if (name == kFolderLockName)
                return cannotWrite(file.path, "the name is taken by the launch's own lock file");
            t.folder = folderOf(t.entry.target);
            struct stat folder {};
            if (const int error = disk_.linkStat(t.folder + "/.", &folder))
                return cannotWrite(file.path, reasonOf(error));
            t.folderId = {folder.st_dev, folder.st_ino};
            for (const auto& other : targets_)
                if (other.folderId == t.folderId && nameOf(other.entry.target) == name)
                    return cannotWrite(file.path, "the launch names this file twice");
            t.entry.token = newToken();
            if (auto refused = inspect(t))
                return refused;
            targets_.push_back(std::move(t));
        }
        return std::nullopt;
    }

    // Whether the target exists and may be replaced, and the mode its new file gets.
    Failure inspect(Target& t) const {
        const std::string& given = t.file->path;
        struct stat st {};
        const int error = disk_.linkStat(t.entry.target, &st);
        if (error == ENOENT) {
            t.entry.existed = false;
            t.mode = t.file->secret ? 0600 : 0666 & ~umask_;
            return std::nullopt;
        }
        if (error)
            return cannotWrite(given, reasonOf(error));
        if (S_ISDIR(st.st_mode))
            return cannotWrite(given, reasonOf(kFoundFolder));
        if (!S_ISREG(st.st_mode))
            return cannotWrite(given, "it is not a plain file");
        // Root may write any file; the mode still says whether the file is meant to be written.
        if ((st.st_mode & 0222) == 0)
            return cannotWrite(given, "the file is read-only");
        if (::faccessat(AT_FDCWD, t.entry.target.c_str(), W_OK, AT_EACCESS) != 0)
            return cannotWrite(given, reasonOf(errno));
        t.entry.existed = true;
        t.old = st;
        // A file that holds a secret is its owner's alone, whatever mode an older one had.
        t.mode = t.file->secret ? 0600 : st.st_mode & 0777;
        return std::nullopt;
    }

    std::string firstTargetIn(const std::string& folder) const {
        for (const auto& t : targets_)
            if (t.folder == folder)
                return t.file->path;
        return folder;
    }

    Failure lockFolders() {
        std::vector<std::string> folders;
        for (const auto& t : targets_)
            folders.push_back(t.folder);
        const auto locked = folderLocks_.acquire(folders, wait_, false);
        if (locked.error == EWOULDBLOCK)
            return anotherLaunchIn(locked.folder);
        if (!foundInstead(locked.error).empty())
            return lockTaken(locked.folder + "/" + kFolderLockName, locked.error);
        if (locked.error)
            return cannotWrite(firstTargetIn(locked.folder), reasonOf(locked.error));
        return std::nullopt;
    }

    Failure writeNewFiles() {
        for (auto& t : targets_) {
            t.added = true;
            // The old file's owner keeps a file without a secret; a password is given to no one
            // but the user who runs the launch.
            const struct stat* owner = t.entry.existed && !t.file->secret ? &t.old : nullptr;
            if (const int error = disk_.writeNewFile(newFileOf(t.entry), t.file->text, t.mode,
                                                     owner, &t.entry.written))
                return cannotWrite(t.file->path, reasonOf(error));
            if (!t.entry.existed)
                continue;
            t.backedUp = true;
            if (const int error = backUp(t))
                return cannotWrite(t.file->path, reasonOf(error));
        }
        return std::nullopt;
    }

    // A second name for the old file, so that it can be put back; a copy where the file system
    // has no hard links (FAT) or forbids this one.
    int backUp(Target& t) const {
        const std::string backup = backupOf(t.entry);
        if (disk_.steps.link(t.entry.target.c_str(), backup.c_str()) == 0) {
            t.entry.backupInode = t.old.st_ino;
            return 0;
        }
        if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK && errno != ENOSYS)
            return errno;
        FileIdentity copy;
        const int error = disk_.copyFile(t.entry.target, backup, &copy);
        t.entry.backupInode = copy.inode;
        return error;
    }

    Failure syncFolders() const {
        for (const auto& folder : folderLocks_.folders())
            if (const int error = disk_.syncFolder(folder))
                return cannotWrite(firstTargetIn(folder), reasonOf(error));
        return std::nullopt;
    }

    Failure replaceTargets() const {
        for (const auto& t : targets_)
            if (disk_.steps.rename(newFileOf(t.entry).c_str(), t.entry.target.c_str()) != 0)
                return cannotWrite(t.file->path, reasonOf(errno));
        return std::nullopt;
    }

    Journal journal(JournalState state) const {
        Journal j{state, hostName(), {}, tree_};
        for (const auto& t : targets_)
            j.entries.push_back(t.entry);
        return j;
    }

    // A failure before any target was replaced: the launch's files go, and its journal with them
    // once nothing is left for it to name.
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
        const auto failed = rollBack(disk_, journal(JournalState::Replacing).entries);
        bool back = failed.error == 0 && !failed.movedOn && !syncFolders();
        back = folderLocks_.release() && back;
        if (back)
            record_->remove();
        return failure;
    }

    Disk disk_;
    std::chrono::milliseconds wait_;
    std::string stateFolder_;
    std::vector<std::string>* notes_;
    std::string tree_;
    mode_t umask_ = currentUmask();
    std::optional<LaunchRecord> record_;
    FolderLock stateLock_;
    FolderLocks folderLocks_;
    std::vector<Target> targets_;
};

} // namespace

Failure writeFilesAtomically(const std::vector<FileToWrite>& files, const FileWriterSetup& setup) {
    Launch launch(setup.steps ? *setup.steps : systemFileSteps(), setup);
    return launch.run(files);
}

std::string fileBehindLinks(const std::string& path) {
    std::string target;
    return followLinks(Disk(systemFileSteps()), path, &target) == 0 ? target : path;
}

std::string launchStateDirectory() {
    // The XDG rule: a relative XDG_STATE_HOME is ignored.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/')
        return std::string(state) + "/vexo";
    std::string home;
    if (const char* h = std::getenv("HOME"); h && h[0] == '/')
        home = h;
    else if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir)
        home = user->pw_dir;
    return home.empty() ? std::string() : home + "/.local/state/vexo";
}

} // namespace vexo
