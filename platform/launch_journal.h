// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record a launch keeps of the files it is replacing, so that the next launch can put a
// killed one's files back whole. Text, one file per line, paths as hex bytes (a path may hold
// any byte but NUL), closed by a checksum of everything before it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

enum class JournalState {
    Writing,   // new files being written beside their targets; no target touched yet
    Replacing, // every new file and backup on disk; targets being replaced
    Done,      // every target replaced; only the backups are left to remove
};

// What tells one file from another that later took its name: its inode, size and modification
// time (in nanoseconds). Not its change time, which moves when the file is renamed into place.
struct FileIdentity {
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modified = 0;

    bool operator==(const FileIdentity&) const = default;
};

struct JournalEntry {
    std::string target;            // absolute, links followed: the file that is replaced
    std::string token;             // 16 hex digits naming the new file and the backup beside it
    bool existed = false;          // the target existed, so a backup of it was kept
    FileIdentity written;          // the new file, once written (all 0 before)
    std::uint64_t backupInode = 0; // the backup, once made: the old file's own inode for a link

    bool operator==(const JournalEntry&) const = default;
};

struct Journal {
    JournalState state = JournalState::Writing;
    std::string host; // a journal of another machine sharing this home is not ours to act on
    std::vector<JournalEntry> entries;
    std::string tree; // absolute, without links: the folder every target lies in
};

// Journals longer than this are not read.
inline constexpr std::size_t kMaxJournalSize = 64 * 1024;

std::string formatJournal(const Journal& journal);
// Nothing when the text is not a whole journal of this format: torn, foreign or tampered with.
std::optional<Journal> parseJournal(std::string_view text);

// The files a launch writes and the settings file: the only targets a journal may put back.
bool isOwnFileName(const std::string& name);

// Putting a set back renames onto its targets and removes them: only Vexo's own files. Any other
// journal acts only on the launch's new files, backups and lock files, which are.
bool actsOnOwnFilesOnly(const Journal& journal);

// A journal of the format before this one, which named no tree: "vexo launch journal" and a lower
// number.
bool isOlderJournal(std::string_view text);

// Whether an absolute path lies below the folder, both without links, "." or "..".
bool isInside(const std::string& path, const std::string& folder);

// The folder of an absolute path and the name in it.
std::string folderOf(const std::string& path);
std::string nameOf(const std::string& path);
// Where an entry's new file and the backup of its old file are written: hidden, beside the target.
std::string newFileOf(const JournalEntry& entry);
std::string backupOf(const JournalEntry& entry);

} // namespace vexo
