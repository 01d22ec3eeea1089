// SPDX-License-Identifier: GPL-3.0-or-later
#include "folder_lock.h"

#include "console_text.h"
#include "disk.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <tuple>

namespace vexo {

namespace {

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

// Whether `fd` holds the lock on the file that is still there under its name: the holder before
// may have removed it between our open and our lock.
int FolderLock::holds(int fd, const std::string& lockFile) const {
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) != 0 || steps_.lstat(lockFile.c_str(), &named) != 0)
        return errno;
    return sameFile(held, named) ? 0 : ENOENT;
}

// After a failure: a lock file this launch may have created is removed, but only under the lock,
// or it could be another launch's.
void FolderLock::tidyUp(int fd, const std::string& lockFile) const {
    if (steps_.flock(fd, LOCK_EX | LOCK_NB) == 0 && holds(fd, lockFile) == 0)
        steps_.unlink(lockFile.c_str());
    steps_.close(fd);
}

int FolderLock::acquire(const std::string& lockFile, std::chrono::milliseconds wait) {
    release();
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        // Read-only is enough for flock(), and lets another user take a lock file left behind.
        int fd = -1;
        if (const int error = openOwnFile(steps_, lockFile, O_RDONLY | O_CREAT, 0644, &fd))
            return error;
        int error = steps_.flock(fd, LOCK_EX | LOCK_NB) == 0 ? holds(fd, lockFile) : errno;
        if (error == 0) {
            path_ = lockFile;
            fd_ = fd;
            return 0;
        }
        if (error != ENOENT && error != EWOULDBLOCK && error != EINTR) {
            tidyUp(fd, lockFile);
            return error;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            tidyUp(fd, lockFile);
            return error == EINTR ? EINTR : EWOULDBLOCK;
        }
        steps_.close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool FolderLock::release() {
    if (fd_ < 0)
        return true;
    // Removed while still held, so that nobody takes a lock on a file about to disappear.
    const bool removed = steps_.unlink(path_.c_str()) == 0;
    steps_.close(fd_);
    fd_ = -1;
    return removed;
}

bool FolderLocks::release() {
    bool removed = true;
    for (auto& lock : held_)
        removed = lock->release() && removed;
    held_.clear();
    return removed;
}

FolderLocks::Outcome FolderLocks::acquire(const std::vector<std::string>& folders,
                                          std::chrono::milliseconds wait, bool skipMissing) {
    release();
    folders_.clear();
    struct Identified {
        dev_t device;
        ino_t inode;
        std::string folder;
    };
    std::vector<Identified> order;
    for (const auto& folder : folders) {
        struct stat st {};
        // "folder/." is the folder itself even when its name is a link to it.
        if (steps_.lstat((folder + "/.").c_str(), &st) != 0) {
            if (skipMissing && (errno == ENOENT || errno == ENOTDIR))
                continue;
            return {errno, folder};
        }
        bool seen = false;
        for (const auto& o : order)
            seen = seen || (o.device == st.st_dev && o.inode == st.st_ino);
        if (!seen)
            order.push_back({st.st_dev, st.st_ino, folder});
    }
    std::sort(order.begin(), order.end(), [](const Identified& a, const Identified& b) {
        return std::tie(a.device, a.inode) < std::tie(b.device, b.inode);
    });
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (const auto& o : order) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        held_.push_back(std::make_unique<FolderLock>(steps_));
        if (const int error = held_.back()->acquire(o.folder + "/" + kFolderLockName,
                                                    std::max(left, std::chrono::milliseconds(0)))) {
            held_.pop_back();
            release();
            return {error, o.folder};
        }
        folders_.push_back(o.folder);
    }
    return {};
}

std::string lockTaken(const std::string& lockFile, int error) {
    return "Cannot lock the folder " + shownValue(folderOf(lockFile)) +
           " for the launch: " + shownValue(lockFile) + " is " + foundInstead(error) +
           ", not Vexo's lock file. Remove it and try again.";
}

} // namespace vexo
