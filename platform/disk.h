#pragma once
// The file operations a launch is made of, on top of the step table. Each returns 0 or the errno
// of the step that failed.
#include "file_steps.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vexo {

std::string reasonOf(int error);

class Disk {
public:
    explicit Disk(const FileSteps& fileSteps) : steps(fileSteps) {}

    // lstat(): 0 when the path exists, ENOENT when it does not, else the error.
    int stat(const std::string& path, struct stat* st = nullptr) const;
    // Removes the path when it exists.
    int removeIfPresent(const std::string& path) const;
    // A new file, readable by its owner only until it is on disk; then it gets `mode` (and, when
    // `owner` is set, the owner and group of `owner`). `inode` receives its inode number.
    int writeNewFile(const std::string& path, std::string_view data, mode_t mode,
                     const struct stat* owner, std::uint64_t* inode) const;
    // A new file with the bytes and mode of `from`, for file systems without hard links.
    int copyFile(const std::string& from, const std::string& to) const;
    // At most `limit` bytes of a file; EFBIG when it holds more.
    int readFile(const std::string& path, std::size_t limit, std::string* text) const;
    // Makes the folder's entries (new names, renames, removals) durable.
    int syncFolder(const std::string& folder) const;

    const FileSteps& steps;

private:
    int writeAll(int fd, std::string_view data) const;
    int finishNewFile(int fd, mode_t mode, const struct stat* owner, std::uint64_t* inode) const;
};

} // namespace vexo
