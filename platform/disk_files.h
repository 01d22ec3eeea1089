// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading files and folders with as few system calls as it takes, since they are most of the map
// scan's and the install search's time: on POSIX systems a file is one open, one fstat and one
// pread a range, and a folder one readdir pass; elsewhere they go through QFile and QDirIterator.
// Paths are in the system's file-name encoding.
#include "byte_source.h"

#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QFile;

namespace vexo {

// Every byte range read: file, offset, length.
using ReadLog = std::function<void(const std::string&, std::uint64_t, std::size_t)>;

// A file on disk, read a range at a time.
class DiskFile final : public ByteSource {
public:
    // `log`, when given and set, is told of every read; it must outlive the file.
    explicit DiskFile(const ReadLog* log = nullptr) : log_(log) {}
    ~DiskFile() override;
    DiskFile(const DiskFile&) = delete;
    DiskFile& operator=(const DiskFile&) = delete;

    // False when it cannot be opened or is not a file; error() says why.
    bool open(const std::string& path);
    const std::string& error() const { return error_; }
    // Whether the failed open found nothing at the path.
    bool missing() const { return missing_; }

    // What the open file is, whatever name led to it (links, hard links): its device and inode,
    // or on Windows its canonical path.
    const std::string& identity() const { return identity_; }

    std::uint64_t size() const override { return size_; }
    std::optional<std::string> read(std::uint64_t offset, std::size_t length) const override;

private:
    const ReadLog* log_;
    std::string path_;
    std::string error_;
    std::string identity_;
    bool missing_ = false;
    std::uint64_t size_ = 0;
#ifdef Q_OS_UNIX
    int fd_ = -1;
#else
    std::unique_ptr<QFile> file_;
#endif
};

// What a folder is, whatever name leads to it (links, bind mounts): its device and inode, or on
// Windows its canonical path; empty when it is no folder or cannot be looked at.
std::string folderIdentity(const std::string& path);

// Calls `visit` with each entry of a folder but "." and "..": its name, and whether it is a folder
// (links followed; an entry that cannot be looked at is left out). `visit` returns false to stop.
// False when the folder cannot be read.
bool visitFolder(const std::string& path,
                 const std::function<bool(const std::string& name, bool folder)>& visit);

} // namespace vexo
