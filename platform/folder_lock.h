// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An exclusive lock held while a launch writes into a folder: flock() on a lock file in it.
// The system drops the lock of a killed process by itself, so a stale lock never blocks; the
// file is removed on release, so a folder keeps no trace of a launch that ended normally.
#include "file_steps.h"
#include "launch_texts.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace vexo {

class FolderLock {
public:
    explicit FolderLock(const FileSteps& steps) : steps_(steps) {}
    ~FolderLock() { release(); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock at `lockFile`, waiting at most `wait` for another holder. 0 when held,
    // EWOULDBLOCK when another process held it all along, else the error of the step that failed
    // (EINTR when the last try was interrupted), a FoundInstead one when the name holds anything
    // but a regular file. A lock file it made and did not keep is removed if nobody holds it.
    int acquire(const std::string& lockFile, std::chrono::milliseconds wait);
    // False when the lock file could not be removed: the next launch into the folder removes it.
    bool release();

private:
    int holds(int fd, const std::string& lockFile) const;
    void tidyUp(int fd, const std::string& lockFile) const;

    const FileSteps& steps_;
    std::string path_;
    int fd_ = -1;
};

// The locks of the folders a launch writes into, taken one folder at a time in the order of their
// identity on disk (device, inode), so that two launches never wait for each other in a circle,
// and a folder reached by two paths is locked once.
class FolderLocks {
public:
    explicit FolderLocks(const FileSteps& steps) : steps_(steps) {}

    struct Outcome {
        int error = 0;      // 0, EWOULDBLOCK (held by another launch), or a step's error
        std::string folder; // the folder it concerns
    };
    // `folders` as given; a folder that no longer exists is left out when `skipMissing`.
    Outcome acquire(const std::vector<std::string>& folders, std::chrono::milliseconds wait,
                    bool skipMissing);
    // False when a lock file was left behind.
    bool release();
    // The folders locked, in the order they were locked.
    const std::vector<std::string>& folders() const { return folders_; }

private:
    const FileSteps& steps_;
    std::vector<std::string> folders_;
    std::vector<std::unique_ptr<FolderLock>> held_;
};

// The lock file of a folder that a launch writes into. A target of this name is refused.
inline constexpr const char* kFolderLockName = ".vexo-launch.lock";

// A lock file's name taken by something else (a FoundInstead error): what and where, and what to
// do about it.
std::string lockTaken(const std::string& lockFile, int error);

} // namespace vexo
