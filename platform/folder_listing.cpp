// SPDX-License-Identifier: GPL-3.0-or-later
#include "folder_listing.h"

#include "disk_files.h"
#include "system_text.h"

#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vexo {

namespace fs = std::filesystem;

namespace {

// fs::status follows links, and a status error leaves a non-regular type, so a dangling link or an
// unreadable entry counts as not executable; any one of the three execute bits is enough.
bool isExecutableFile(const fs::path& file) {
    std::error_code ec;
    const auto status = fs::status(file, ec);
    return fs::is_regular_file(status) &&
           (status.permissions() & (fs::perms::owner_exec | fs::perms::group_exec |
                                    fs::perms::others_exec)) != fs::perms::none;
}

} // namespace

std::vector<ListedEntry> listFolder(const std::string& dir) {
    std::vector<ListedEntry> entries;
    // Folders are never tested for execute bits, since for them those bits only mean the folder
    // can be searched.
    visitFolder(dir, [&](const std::string& name, bool folder) {
        entries.push_back(
            {name, folder, !folder && isExecutableFile(stdPath(dir) / stdPath(name))});
        // Returning false ends the visit, so the read stops right after the kMaxListedEntries-th
        // entry is pushed.
        return entries.size() < kMaxListedEntries;
    });
    // In name order, so that a search that stops at its limit stops at the same place each time.
    std::sort(entries.begin(), entries.end(),
              [](const ListedEntry& a, const ListedEntry& b) { return a.name < b.name; });
    return entries;
}

FolderListing listCandidate(const std::string& dir) {
    FolderListing listing;
    listing.entries = listFolder(dir);
    for (const auto& e : listing.entries) {
        // Only the subfolders that listedBelow() picks are read, one level down, each with its own
        // entry limit.
        if (e.directory && listedBelow(e.name))
            listing.subfolders.push_back(
                {e.name, listFolder(pathName(stdPath(dir) / stdPath(e.name)))});
    }
    return listing;
}

bool folderWritable(const std::string& dir) {
#ifndef _WIN32
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    // access() also tells a read-only file system, for root too.
    if (::access(dir.c_str(), W_OK | X_OK) != 0)
        return false;
    // For a user other than root, access() passing is the answer; for root it passes regardless of
    // mode bits, so the bits are checked below.
    if (::geteuid() != 0)
        return true;
    std::vector<unsigned> groups{static_cast<unsigned>(::getegid())};
    gid_t more[256];
    // getgroups returns -1 when there are more than 256 groups, and then only the effective group
    // is checked.
    const int n = ::getgroups(256, more);
    for (int i = 0; i < n; ++i)
        groups.push_back(static_cast<unsigned>(more[i]));
    return modeAllowsWriting({static_cast<unsigned>(st.st_mode & 07777),
                              static_cast<unsigned>(st.st_uid), static_cast<unsigned>(st.st_gid)},
                             0, groups);
#else
    const QFileInfo info(decodeFileName(dir));
    return info.isDir() && info.isWritable();
#endif
}

} // namespace vexo
