// SPDX-License-Identifier: GPL-3.0-or-later
#include "hooked_file_steps.h"

#include <cerrno>
#include <map>
#include <memory>
#include <mutex>

namespace vexo {

namespace {

// What each open descriptor was opened as, so that a hook sees a path for every step.
class OpenPaths {
public:
    // Keyed by descriptor, so a number reused after a close maps to the path of its latest open.
    void opened(int fd, const char* path) {
        const std::lock_guard lock(mutex_);
        paths_[fd] = path;
    }
    void closed(int fd) {
        const std::lock_guard lock(mutex_);
        paths_.erase(fd);
    }
    // An empty path for a descriptor not opened through these steps, or already closed.
    std::string of(int fd) {
        const std::lock_guard lock(mutex_);
        const auto it = paths_.find(fd);
        return it == paths_.end() ? std::string() : it->second;
    }

private:
    // Locked in every member, so calls from different threads do not race on the map.
    std::mutex mutex_;
    std::map<int, std::string> paths_;
};

} // namespace

// Every lambda captures the path table and the hook by shared pointer, so copies of the returned
// FileSteps share one table and one hook state.
FileSteps hookedFileSteps(std::function<int(const StepCall&)> hook) {
    const FileSteps& real = systemFileSteps();
    auto paths = std::make_shared<OpenPaths>();
    // One hook for all the steps, whatever state it keeps.
    auto shared = std::make_shared<std::function<int(const StepCall&)>>(std::move(hook));
    // Runs the hook for a step; false (errno set) when it fails the step.
    auto allow = [shared](const char* name, std::string path, std::string from = {}) {
        // A nonzero return becomes errno for the caller, and the real call is then skipped.
        if (const int error = (*shared)(StepCall{name, std::move(path), std::move(from)});
            error != 0) {
            errno = error;
            return false;
        }
        return true;
    };
    FileSteps s;
    s.open = [=](const char* path, int flags, mode_t mode) {
        if (!allow("open", path))
            return -1;
        const int fd = real.open(path, flags, mode);
        // Only a descriptor that really opened is recorded; a failed or refused open leaves no
        // entry.
        if (fd >= 0)
            paths->opened(fd, path);
        return fd;
    };
    // Reads, writes and the other descriptor steps hand the hook the path recorded at open.
    s.read = [=](int fd, void* buffer, std::size_t size) -> ssize_t {
        return allow("read", paths->of(fd)) ? real.read(fd, buffer, size) : -1;
    };
    s.write = [=](int fd, const void* data, std::size_t size) -> ssize_t {
        return allow("write", paths->of(fd)) ? real.write(fd, data, size) : -1;
    };
    s.fsync = [=](int fd) { return allow("fsync", paths->of(fd)) ? real.fsync(fd) : -1; };
    s.fchmod = [=](int fd, mode_t mode) {
        return allow("fchmod", paths->of(fd)) ? real.fchmod(fd, mode) : -1;
    };
    s.fchown = [=](int fd, uid_t owner, gid_t group) {
        return allow("fchown", paths->of(fd)) ? real.fchown(fd, owner, group) : -1;
    };
    s.close = [=](int fd) {
        // A descriptor is gone after close, failed or not.
        const bool run = allow("close", paths->of(fd));
        // Kept because the real close may change errno, which must stay the hook's error when it
        // refused the step.
        const int saved = errno;
        paths->closed(fd);
        // The real close runs even when the hook refuses it, so the descriptor does not stay open.
        const int result = real.close(fd);
        if (!run) {
            errno = saved;
            return -1;
        }
        return result;
    };
    s.flock = [=](int fd, int operation) {
        return allow("flock", paths->of(fd)) ? real.flock(fd, operation) : -1;
    };
    s.lstat = [=](const char* path, struct stat* st) {
        return allow("lstat", path) ? real.lstat(path, st) : -1;
    };
    s.readlink = [=](const char* path, char* buffer, std::size_t size) -> ssize_t {
        return allow("readlink", path) ? real.readlink(path, buffer, size) : -1;
    };
    s.mkdir = [=](const char* path, mode_t mode) {
        return allow("mkdir", path) ? real.mkdir(path, mode) : -1;
    };
    s.link = [=](const char* from, const char* to) {
        // The destination is the step's path and the source goes in `from`, for link as for
        // rename.
        return allow("link", to, from) ? real.link(from, to) : -1;
    };
    s.rename = [=](const char* from, const char* to) {
        return allow("rename", to, from) ? real.rename(from, to) : -1;
    };
    s.unlink = [=](const char* path) { return allow("unlink", path) ? real.unlink(path) : -1; };
    return s;
}

} // namespace vexo
