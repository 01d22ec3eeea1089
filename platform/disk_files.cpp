// SPDX-License-Identifier: GPL-3.0-or-later
#include "disk_files.h"

#include "system_text.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vexo {

#ifdef Q_OS_UNIX

// Closes whatever descriptor open() kept, including one kept after a failed fstat or after a file
// that was not regular was refused.
DiskFile::~DiskFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool DiskFile::open(const std::string& path) {
    path_ = path;
    // Without O_NONBLOCK a pipe named like a map would wait for a writer; for a regular file
    // the flag changes nothing.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) {
        // missing_ is set only for ENOENT; every other failure just records its reason.
        missing_ = errno == ENOENT;
        error_ = systemReason(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error_ = "it is not a file";
        return false;
    }
    size_ = static_cast<std::uint64_t>(st.st_size);
    // Both device and inode are used, since an inode number is unique only within one device.
    identity_ = std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
    return true;
}

// pread reads at the given offset without moving a shared position, so no seek is needed. The loop
// runs until `length` bytes are in; an end of file before that (n == 0) gives nullopt, as does any
// error. The log hears of every request, even one that then fails.
std::optional<std::string> DiskFile::read(std::uint64_t offset, std::size_t length) const {
    if (log_ != nullptr && *log_)
        (*log_)(path_, offset, length);
    std::string bytes(length, '\0');
    std::size_t got = 0;
    while (got < length) {
        const ssize_t n =
            ::pread(fd_, bytes.data() + got, length - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        got += static_cast<std::size_t>(n);
    }
    return bytes;
}

std::string folderIdentity(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return {};
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

bool visitFolder(const std::string& path,
                 const std::function<bool(const std::string& name, bool folder)>& visit) {
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr)
        return false;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // d_type spares a stat for most entries. Links and file systems that report DT_UNKNOWN
        // need fstatat, which with flags 0 follows the link, relative to the open folder.
        bool folder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat st {};
            if (::fstatat(::dirfd(dir), entry->d_name, &st, 0) != 0)
                continue;
            folder = S_ISDIR(st.st_mode);
        }
        if (!visit(name, folder))
            break;
    }
    ::closedir(dir);
    // Returns true even when `visit` stopped early.
    return true;
}

#else

DiskFile::~DiskFile() = default;

bool DiskFile::open(const std::string& path) {
    path_ = path;
    file_ = std::make_unique<QFile>(decodeFileName(path));
    if (QFileInfo(*file_).isDir()) {
        error_ = "it is not a file";
        return false;
    }
    if (!file_->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        missing_ = !file_->exists();
        error_ = encodeFileName(file_->errorString());
        return false;
    }
    size_ = static_cast<std::uint64_t>(file_->size());
    const QString canonical = QFileInfo(*file_).canonicalFilePath();
    // The lower-cased canonical path serves as the identity, so names that differ only in letter
    // case match. An empty canonical path falls back to the path given.
    identity_ = canonical.isEmpty() ? path : encodeFileName(canonical.toLower());
    return true;
}

std::optional<std::string> DiskFile::read(std::uint64_t offset, std::size_t length) const {
    if (log_ != nullptr && *log_)
        (*log_)(path_, offset, length);
    std::string bytes(length, '\0');
    // Both the seek and a read of exactly `length` bytes must succeed, else the result is nullopt.
    if (!file_->seek(static_cast<qint64>(offset)) ||
        file_->read(bytes.data(), static_cast<qint64>(length)) != static_cast<qint64>(length))
        return std::nullopt;
    return bytes;
}

std::string folderIdentity(const std::string& path) {
    const QFileInfo info(decodeFileName(path));
    return info.isDir() ? encodeFileName(info.canonicalFilePath().toLower()) : std::string();
}

bool visitFolder(const std::string& path,
                 const std::function<bool(const std::string& name, bool folder)>& visit) {
    const QString folder = decodeFileName(path);
    if (!QFileInfo(folder).isDir())
        return false;
    // QDir::Hidden keeps dot files in the listing.
    QDirIterator it(folder, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        if (!visit(encodeFileName(info.fileName()), info.isDir()))
            break;
    }
    return true;
}

#endif

} // namespace vexo
