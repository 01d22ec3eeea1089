// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file operations a launch is made of, on top of the step table. Each returns 0 or the errno
// of the step that failed.
#include "file_steps.h"
#include "launch_journal.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vexo {

// Errors of Vexo's own, beside the system's errno values: the name of a file Vexo keeps (a lock,
// the journal, the game's log) holds something else.
enum FoundInstead : int {
    kFoundFolder = 1 << 16,
    kFoundLink,
    kFoundPipe,
    kFoundDevice,
};

FileIdentity identityOf(const struct stat& st);

// The system's reason for an errno value, or "it is a folder, not a plain file" and the like.
std::string reasonOf(int error);
// "a folder", "a named pipe (FIFO)", ... for a FoundInstead error; "" for any other.
std::string foundInstead(int error);

// Opens a file Vexo keeps without blocking and without following a link: 0 and the descriptor
// in `fd`, or the error, a FoundInstead one when the name holds anything but a regular file (a
// pipe, which would block, a folder, a link, a device), which is then left as it is.
int openOwnFile(const FileSteps& steps, const std::string& path, int flags, mode_t mode, int* fd);

// Reads an open file to its end into `text`: 0, EFBIG when it holds more than `limit` bytes, or
// the error of a read.
int readToEnd(const FileSteps& steps, int fd, std::size_t limit, std::string* text);

class Disk {
public:
    explicit Disk(const FileSteps& fileSteps) : steps(fileSteps) {}

    // What the path itself names, a link not followed (lstat): 0 when it exists, ENOENT when it
    // does not, else the error.
    int linkStat(const std::string& path, struct stat* st = nullptr) const;
    // Where the link at `path` points, as it is written: 0, or the error.
    int readLink(const std::string& path, std::string* to) const;
    // The absolute path with every link followed, folder links too, and no "." or ".." left: the
    // one name the file or folder has without links. The last name may not exist yet.
    int realPath(const std::string& path, std::string* real) const;
    // Removes the path when it exists.
    int removeIfPresent(const std::string& path) const;
    // A new file, readable by its owner only until it is on disk; then it gets `mode` (and, when
    // `owner` is set, the owner and group of `owner`). `written` receives its identity.
    int writeNewFile(const std::string& path, std::string_view data, mode_t mode,
                     const struct stat* owner, FileIdentity* written) const;
    // A new file with the bytes and mode of `from`, for file systems without hard links; `copy`
    // receives its identity.
    int copyFile(const std::string& from, const std::string& to, FileIdentity* copy) const;
    // At most `limit` bytes of a file of Vexo's own (openOwnFile); EFBIG when it holds more.
    int readFile(const std::string& path, std::size_t limit, std::string* text) const;
    // Makes the folder's entries (new names, renames, removals) durable.
    int syncFolder(const std::string& folder) const;

    const FileSteps& steps;

private:
    int writeAll(int fd, std::string_view data) const;
    int finishNewFile(int fd, mode_t mode, const struct stat* owner, FileIdentity* written) const;
};

// The file a path names once its links are followed: where the last link points, when it
// dangles, so that the file is created there. 0 or the error.
int followLinks(const Disk& disk, std::string path, std::string* out);

} // namespace vexo
