// SPDX-License-Identifier: GPL-3.0-or-later
#include "disk.h"

#include "launch_journal.h"
#include "system_text.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace vexo {

namespace {

// Maps a file type that is not a regular file to its FoundInstead code. Sockets, character and
// block devices all fall through to kFoundDevice, as does anything that is not a folder, a link or
// a pipe.
int foundInsteadOf(mode_t mode) {
    if (S_ISDIR(mode))
        return kFoundFolder;
    if (S_ISLNK(mode))
        return kFoundLink;
    if (S_ISFIFO(mode))
        return kFoundPipe;
    return kFoundDevice;
}

// Reads the file to its end, `chunkSize` bytes at a time, handing each piece to `take`: 0, or the
// error of the read or the first error `take` returns.
int readChunks(const FileSteps& steps, int fd, std::size_t chunkSize,
               const std::function<int(std::string_view)>& take) {
    // One buffer serves every read, and `take` gets a view into it, so `take` must copy what it
    // keeps before the next read overwrites the buffer.
    std::string buffer(chunkSize, '\0');
    for (;;) {
        const ssize_t n = steps.read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        // A return of 0 is the end of the file and ends the loop with 0; a negative return passes
        // its errno on.
        if (n <= 0)
            return n < 0 ? errno : 0;
        if (const int error = take(std::string_view(buffer.data(), static_cast<std::size_t>(n))))
            return error;
    }
}

} // namespace

// Starts from an empty `text` and checks the limit before each append, so a file of exactly
// `limit` bytes passes. With limit 5000 and a 6000-byte file, the first 4096-byte chunk is kept,
// and the second (4096 + 1904 = 6000) gets EFBIG.
int readToEnd(const FileSteps& steps, int fd, std::size_t limit, std::string* text) {
    text->clear();
    return readChunks(steps, fd, 4096, [&](std::string_view chunk) {
        if (text->size() + chunk.size() > limit)
            return EFBIG;
        text->append(chunk);
        return 0;
    });
}

// Holds the inode, the size and the modification time in nanoseconds, so that equal inode and size
// are still told apart by time. For example, 12 s and 5 ns gives 12000000005.
FileIdentity identityOf(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_ino), static_cast<std::uint64_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

std::string foundInstead(int error) {
    switch (error) {
    case kFoundFolder:
        return "a folder";
    case kFoundLink:
        return "a symbolic link";
    case kFoundPipe:
        return "a named pipe (FIFO)";
    case kFoundDevice:
        return "a device or a socket";
    default:
        return {};
    }
}

// A FoundInstead code is phrased as what stands at the name; any other value goes to systemReason.
std::string reasonOf(int error) {
    if (const std::string found = foundInstead(error); !found.empty())
        return "it is " + found + ", not a plain file";
    return systemReason(error);
}

// The caller's flags always gain O_NONBLOCK, so a pipe cannot hold up the open; O_NOFOLLOW, so a
// link fails instead of being followed; O_NOCTTY, so a terminal never becomes the controlling one;
// and O_CLOEXEC.
int openOwnFile(const FileSteps& steps, const std::string& path, int flags, mode_t mode, int* fd) {
    *fd = steps.open(path.c_str(), flags | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode);
    struct stat st {};
    if (*fd < 0) {
        // A link (ELOOP), a folder (EISDIR) or a pipe nobody reads (ENXIO) stands in the way.
        const int error = errno;
        // Any other open error belongs to the system and is returned as it is.
        if (error != ELOOP && error != EISDIR && error != ENXIO)
            return error;
        if (steps.lstat(path.c_str(), &st) != 0)
            return errno;
        // When lstat finds a regular file after all, the open's own error is returned unchanged.
        return S_ISREG(st.st_mode) ? error : foundInsteadOf(st.st_mode);
    }
    int error = 0;
    // A successful open may still have reached a device or a pipe. fstat on the descriptor checks
    // what was really opened, whatever the name holds by now.
    if (::fstat(*fd, &st) != 0)
        error = errno;
    else if (!S_ISREG(st.st_mode))
        error = foundInsteadOf(st.st_mode);
    // On a refusal the descriptor is closed and *fd is set to -1. The failed-open path above also
    // leaves it negative, so a non-zero result never comes with an open descriptor.
    if (error) {
        steps.close(*fd);
        *fd = -1;
    }
    return error;
}

int Disk::linkStat(const std::string& path, struct stat* st) const {
    struct stat ignored {};
    // `st` may be null; a local struct then takes the result, for callers that only ask whether
    // the name exists.
    return steps.lstat(path.c_str(), st ? st : &ignored) == 0 ? 0 : errno;
}

// readlink truncates without saying so, so a result that fills the PATH_MAX buffer exactly may be
// cut and gets ENAMETOOLONG. An empty target gets ENOENT, which also keeps `to` non-empty for
// callers that read its first character.
int Disk::readLink(const std::string& path, std::string* to) const {
    char buffer[PATH_MAX];
    const ssize_t n = steps.readlink(path.c_str(), buffer, sizeof buffer);
    if (n < 0)
        return errno;
    if (n == 0)
        return ENOENT;
    if (static_cast<std::size_t>(n) == sizeof buffer)
        return ENAMETOOLONG;
    to->assign(buffer, static_cast<std::size_t>(n));
    return 0;
}

// Keeps the resolved prefix in `walked` and a stack of names still to visit, each checked with
// lstat. A link's target is pushed ahead of the remaining names and resolved from the link's
// folder; an absolute target restarts at the root. Example: /a/l/c with l -> ../b. `walked`
// reaches /a, then "..", "b" go before "c"; ".." trims /a to "", giving /b, then /b/c.
int Disk::realPath(const std::string& path, std::string* real) const {
    if (path.empty() || path.front() != '/')
        return EINVAL;
    // The names still to walk, the next one last.
    std::vector<std::string> ahead;
    // Splits on '/', drops the empty names that doubled or trailing slashes leave, and appends
    // them reversed so that the first name is popped next; "x//y/" gives x, then y.
    const auto push = [&ahead](const std::string& text) {
        std::vector<std::string> names;
        for (std::size_t start = 0; start <= text.size();) {
            const auto slash = std::min(text.find('/', start), text.size());
            if (slash > start)
                names.push_back(text.substr(start, slash - start));
            start = slash + 1;
        }
        ahead.insert(ahead.end(), names.rbegin(), names.rend());
    };
    push(path);
    std::string walked; // "" is the root
    for (int hops = 0; !ahead.empty();) {
        const std::string name = ahead.back();
        ahead.pop_back();
        if (name == ".")
            continue;
        if (name == "..") {
            // At the root, `walked` is "" and stays "", so "/.." is "/".
            walked.erase(walked.rfind('/') == std::string::npos ? 0 : walked.rfind('/'));
            continue;
        }
        const std::string next = walked + "/" + name;
        struct stat st {};
        if (const int error = linkStat(next, &st)) {
            // Only a missing last name is accepted, so a file about to be created still gets its
            // real path; a missing folder on the way is an error.
            if (error == ENOENT && ahead.empty()) {
                walked = next;
                break;
            }
            return error;
        }
        if (!S_ISLNK(st.st_mode)) {
            // A name with more names after it must be a folder; the last name may be any kind of
            // file.
            if (!ahead.empty() && !S_ISDIR(st.st_mode))
                return ENOTDIR;
            walked = next;
            continue;
        }
        // The count covers every link followed in the whole walk, not each name.
        if (++hops > 40)
            return ELOOP;
        std::string to;
        if (const int error = readLink(next, &to))
            return error;
        if (to.front() == '/')
            walked.clear();
        push(to);
    }
    *real = walked.empty() ? "/" : walked;
    return 0;
}

int Disk::removeIfPresent(const std::string& path) const {
    if (const int error = linkStat(path))
        return error == ENOENT ? 0 : error;
    // A name that vanishes between lstat and unlink still counts as removed. unlink removes a link
    // itself, never its target.
    return steps.unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : errno;
}

// Loops because write may take only part of the data; EINTR retries the same remaining bytes.
int Disk::writeAll(int fd, std::string_view data) const {
    while (!data.empty()) {
        const ssize_t n = steps.write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        // A regular file that takes nothing has no room left.
        if (n == 0)
            return ENOSPC;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// Common end of a new file: on disk, then its final mode and owner.
int Disk::finishNewFile(int fd, mode_t mode, const struct stat* owner,
                        FileIdentity* written) const {
    // fsync comes before fchmod, so the file gets its wider mode only once its bytes are on disk.
    if (steps.fsync(fd) != 0)
        return errno;
    // A file system that keeps no modes (FAT) refuses the change: the file stays readable by its
    // owner only, which errs on the safe side.
    if (steps.fchmod(fd, mode) != 0 && errno != EPERM && errno != EOPNOTSUPP)
        return errno;
    // Written as root over a user's file, the file stays the user's. Only root may give a file
    // away, so this is not attempted otherwise, and a refusal costs nothing but the owner.
    if (owner && ::geteuid() == 0 && (owner->st_uid != ::geteuid() || owner->st_gid != ::getegid()))
        steps.fchown(fd, owner->st_uid, owner->st_gid);
    // The identity is read last, from the descriptor, after every change to the file.
    if (written) {
        struct stat st {};
        if (::fstat(fd, &st) != 0)
            return errno;
        *written = identityOf(st);
    }
    return 0;
}

// O_CREAT with O_EXCL fails with EEXIST when anything already has the name, a dangling link
// included, so only a file made here is written.
int Disk::writeNewFile(const std::string& path, std::string_view data, mode_t mode,
                       const struct stat* owner, FileIdentity* written) const {
    const int fd =
        steps.open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return errno;
    // A failed write leaves the partial file at the path; this function does not remove it.
    int error = writeAll(fd, data);
    if (error == 0)
        error = finishNewFile(fd, mode, owner, written);
    // A failing close may be the first report of a write that did not reach the disk.
    if (steps.close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

// The source is opened without following a link. Its fstat supplies the owner for the copy and its
// permission bits (mode & 0777), which drops setuid, setgid and sticky.
int Disk::copyFile(const std::string& from, const std::string& to, FileIdentity* copy) const {
    struct stat source {};
    const int in = steps.open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW, 0);
    if (in < 0)
        return errno;
    if (::fstat(in, &source) != 0) {
        const int error = errno;
        steps.close(in);
        return error;
    }
    const int out =
        steps.open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (out < 0) {
        const int error = errno;
        steps.close(in);
        return error;
    }
    // Chunks of 64 KiB go straight to writeAll; the first failed write stops the reading with its
    // error.
    int error = readChunks(steps, in, 64 * 1024,
                           [&](std::string_view chunk) { return writeAll(out, chunk); });
    if (error == 0)
        error = finishNewFile(out, source.st_mode & 0777, &source, copy);
    if (steps.close(out) != 0 && error == 0)
        error = errno;
    if (steps.close(in) != 0 && error == 0)
        error = errno;
    return error;
}

// The descriptor is closed whatever the read gives; the result of that close is not checked.
int Disk::readFile(const std::string& path, std::size_t limit, std::string* text) const {
    int fd = -1;
    if (const int error = openOwnFile(steps, path, O_RDONLY, 0, &fd))
        return error;
    const int error = readToEnd(steps, fd, limit, text);
    steps.close(fd);
    return error;
}

int Disk::syncFolder(const std::string& folder) const {
    // O_DIRECTORY makes the open fail with ENOTDIR when the path is no folder.
    const int fd = steps.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0)
        return errno;
    // Some file systems cannot sync a folder (EINVAL); their entries are as durable as they get.
    int error = steps.fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    if (steps.close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

int followLinks(const Disk& disk, std::string path, std::string* out) {
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (const int error = disk.linkStat(path, &st)) {
            if (error != ENOENT)
                return error;
            break;
        }
        if (!S_ISLNK(st.st_mode))
            break;
        if (hops == 40)
            return ELOOP;
        std::string link;
        if (const int error = disk.readLink(path, &link))
            return error;
        path = link.front() == '/' ? link : folderOf(path) + "/" + link;
    }
    *out = std::move(path);
    return 0;
}

} // namespace vexo
