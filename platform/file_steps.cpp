// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_steps.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vexo {

// Each entry passes its arguments unchanged to the POSIX call of its name, so results and errno
// are the system's own.
const FileSteps& systemFileSteps() {
    // A function-local static is built once, on the first call, with thread-safe start-up
    // guaranteed by the language, so callers may keep the reference.
    static const FileSteps steps{
        [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
        [](int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); },
        [](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); },
        [](int fd) { return ::fsync(fd); },
        [](int fd, mode_t mode) { return ::fchmod(fd, mode); },
        [](int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group); },
        [](int fd) { return ::close(fd); },
        [](int fd, int operation) { return ::flock(fd, operation); },
        [](const char* path, struct stat* st) { return ::lstat(path, st); },
        [](const char* path, char* buffer, std::size_t size) {
            // readlink writes no closing null; callers go by the byte count it returns.
            return ::readlink(path, buffer, size);
        },
        [](const char* path, mode_t mode) { return ::mkdir(path, mode); },
        [](const char* from, const char* to) { return ::link(from, to); },
        [](const char* from, const char* to) { return ::rename(from, to); },
        [](const char* path) { return ::unlink(path); },
    };
    return steps;
}

} // namespace vexo
