// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system calls the file writer makes, in one table, so that a test can fail or stop any single
// one of them.
#include <cstddef>
#include <functional>
#include <sys/stat.h>
#include <sys/types.h>

#ifdef _WIN32
#include <string>
#include <string_view>
#endif

namespace vexo {

#ifdef _WIN32
// On Windows, one hook before each change the writer makes on disk: its name ("create", "write",
// "flush", "link", "copy", "move", "delete", "lock") and the path it changes. A Windows error code
// other than 0 makes that change fail with it; a test that throws stops the launch there, as a
// kill would. Empty: every change is made.
struct FileSteps {
    std::function<unsigned long(std::string_view change, const std::string& path)> before;
};
#else
// Each entry behaves as the POSIX call of its name: same result, errno set the same way.
struct FileSteps {
    std::function<int(const char* path, int flags, mode_t mode)> open;
    std::function<ssize_t(int fd, void* buffer, std::size_t size)> read;
    std::function<ssize_t(int fd, const void* data, std::size_t size)> write;
    std::function<int(int fd)> fsync;
    std::function<int(int fd, mode_t mode)> fchmod;
    std::function<int(int fd, uid_t owner, gid_t group)> fchown;
    std::function<int(int fd)> close;
    std::function<int(int fd, int operation)> flock;
    std::function<int(const char* path, struct stat* st)> lstat;
    std::function<ssize_t(const char* path, char* buffer, std::size_t size)> readlink;
    std::function<int(const char* path, mode_t mode)> mkdir;
    std::function<int(const char* from, const char* to)> link;
    std::function<int(const char* from, const char* to)> rename;
    std::function<int(const char* path)> unlink;
};
#endif

// The real calls.
const FileSteps& systemFileSteps();

} // namespace vexo
