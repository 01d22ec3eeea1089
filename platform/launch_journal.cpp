// SPDX-License-Identifier: GPL-3.0-or-later
#include "launch_journal.h"

#include "launch.h"
#include "vexo_settings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace vexo {
namespace {

// The number closing the header is the format; isOlderJournal recognises 1 and 2, the formats
// before it.
constexpr std::string_view kHeader = "vexo launch journal 3\n";
// At most this many file lines after the host, tree and state lines.
constexpr std::size_t kMaxEntries = 256;
constexpr std::size_t kMaxPath = 4096;
// In JournalState's order: a state is written and read as its index here.
constexpr std::array<std::string_view, 3> kStates{"writing", "replacing", "done"};

// Two lowercase digits per byte, high nibble first: "/a" becomes "2f61".
std::string hex(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Lowercase only, matching what hex writes, so uppercase digits make a line unreadable.
int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// An odd length or any non-digit gives nothing; NUL bytes decode like any other and are refused by
// the callers.
std::optional<std::string> unhex(std::string_view text) {
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = hexDigit(text[i]);
        const int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
    }
    return out;
}

// FNV-1a: enough to tell a whole journal from a torn or edited one.
std::string checksum(std::string_view text) {
    // The 64-bit hash is written as 16 lowercase hex digits, most significant nibble first.
    std::uint64_t h = 14695981039346656037ull;
    for (const unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    std::array<char, 16> out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = "0123456789abcdef"[(h >> (60 - 4 * i)) & 15];
    return std::string(out.data(), out.size());
}

// Splits on each single space: two spaces in a row give an empty word, which then fails the word
// count or the field checks; a space at the very end adds no word.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    while (!line.empty()) {
        const auto space = line.find(' ');
        out.push_back(line.substr(0, space));
        if (space == std::string_view::npos)
            break;
        line.remove_prefix(space + 1);
    }
    return out;
}

// Exactly 16 lowercase hex digits, as newFileOf and backupOf put into file names.
bool isToken(std::string_view t) {
    if (t.size() != 16)
        return false;
    for (const char c : t)
        if (hexDigit(c) < 0)
            return false;
    return true;
}

// Absolute as the journal writes it: from "/" on POSIX systems; on Windows from a drive ("C:",
// whose root it is) or a share ("//server/share").
bool isAbsolutePath(const std::string& p) {
#ifdef _WIN32
    // "C:" alone or "C:/..." counts; backslashes never do, since the journal holds forward slashes
    // only.
    const bool drive = p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) &&
                       p[1] == ':' && (p.size() == 2 || p[2] == '/');
    return drive || p.rfind("//", 0) == 0;
#else
    return !p.empty() && p.front() == '/';
#endif
}

// An absolute path to a file by name: no NUL, and a last part that is a name.
bool isTargetPath(const std::string& p) {
    // Besides being absolute and short enough, the last part must be a name: "/g/baseq2/" ends in
    // an empty one and is refused.
    if (p.size() > kMaxPath || !isAbsolutePath(p) || p.find('\0') != std::string::npos)
        return false;
    const std::string name = nameOf(p);
    return !name.empty() && name != "." && name != "..";
}

// The whole word must be a number that fits the type: from_chars refuses a leading space or "+",
// and an overflow reports an error.
template <class Number> bool parseNumber(std::string_view word, Number& n) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), n);
    return error == std::errc() && end == word.data() + word.size();
}

// A line reads "file", the token, 0 or 1 for existed, the written inode, size and modified time,
// the backup inode, and the target in hex: exactly 8 words.
std::optional<JournalEntry> parseEntry(std::string_view line) {
    const auto w = words(line);
    if (w.size() != 8 || w[0] != "file" || !isToken(w[1]) || (w[2] != "0" && w[2] != "1"))
        return std::nullopt;
    JournalEntry e;
    e.token = std::string(w[1]);
    e.existed = w[2] == "1";
    if (!parseNumber(w[3], e.written.inode) || !parseNumber(w[4], e.written.size) ||
        !parseNumber(w[5], e.written.modified) || !parseNumber(w[6], e.backupInode))
        return std::nullopt;
    auto target = unhex(w[7]);
    if (!target || !isTargetPath(*target))
        return std::nullopt;
    e.target = std::move(*target);
    return e;
}

} // namespace

std::string formatJournal(const Journal& j) {
    // Lines in the order parseJournal expects: header, host, tree, state, one line per entry, then
    // the checksum of all of them.
    std::string text(kHeader);
    text += "host " + hex(j.host) + "\n";
    text += "tree " + hex(j.tree) + "\n";
    text += "state " + std::string(kStates[static_cast<std::size_t>(j.state)]) + "\n";
    for (const auto& e : j.entries)
        text += "file " + e.token + (e.existed ? " 1 " : " 0 ") + std::to_string(e.written.inode) +
                " " + std::to_string(e.written.size) + " " + std::to_string(e.written.modified) +
                " " + std::to_string(e.backupInode) + " " + hex(e.target) + "\n";
    text += "check " + checksum(text) + "\n";
    return text;
}

std::optional<Journal> parseJournal(std::string_view text) {
    // The header and the final newline are tested before anything is split; the size cap is
    // kMaxJournalSize bytes.
    if (text.size() > kMaxJournalSize || text.substr(0, kHeader.size()) != kHeader ||
        text.empty() || text.back() != '\n')
        return std::nullopt;
    // The checksum line is the last one and covers everything before it.
    const auto lastStart = text.rfind('\n', text.size() - 2) + 1;
    const std::string_view body = text.substr(0, lastStart);
    if (text.substr(lastStart) != "check " + checksum(body) + "\n")
        return std::nullopt;

    std::vector<std::string_view> lines;
    // The body ends in a newline, so every line found here is whole, and the header is left out.
    for (std::string_view rest = body.substr(kHeader.size()); !rest.empty();) {
        const auto end = rest.find('\n');
        lines.push_back(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    // With 2 entries there are 5 lines; the short-circuit means lines.size() - 3 is only computed
    // once at least 3 lines are there.
    if (lines.size() < 3 || lines.size() - 3 > kMaxEntries)
        return std::nullopt;
    Journal j;
    const auto host = words(lines[0]);
    if (host.size() != 2 || host[0] != "host")
        return std::nullopt;
    auto hostName = unhex(host[1]);
    if (!hostName)
        return std::nullopt;
    j.host = std::move(*hostName);
    const auto tree = words(lines[1]);
    if (tree.size() != 2 || tree[0] != "tree")
        return std::nullopt;
    auto treePath = unhex(tree[1]);
    // The tree is held to the same rules as a target, except that its last part need not be a
    // name.
    if (!treePath || !isAbsolutePath(*treePath) || treePath->size() > kMaxPath ||
        treePath->find('\0') != std::string::npos)
        return std::nullopt;
    j.tree = std::move(*treePath);
    const auto state = words(lines[2]);
    if (state.size() != 2 || state[0] != "state")
        return std::nullopt;
    std::size_t s = 0;
    // The state word's index in kStates becomes the state; any other word makes the journal
    // unreadable.
    while (s < kStates.size() && kStates[s] != state[1])
        ++s;
    if (s == kStates.size())
        return std::nullopt;
    j.state = static_cast<JournalState>(s);
    for (std::size_t i = 3; i < lines.size(); ++i) {
        auto entry = parseEntry(lines[i]);
        if (!entry)
            return std::nullopt;
        j.entries.push_back(std::move(*entry));
    }
    return j;
}

// Compared with the whole last part of a path, letter case included.
bool isOwnFileName(const std::string& name) {
    return name == kConfigFile || name == kTourneyServerFile || name == kTourneyBotFile ||
           name == kSettingsFile;
}

bool actsOnOwnFilesOnly(const Journal& journal) {
    const auto foreign = [](const JournalEntry& e) { return !isOwnFileName(nameOf(e.target)); };
    // Only a Replacing journal renames onto targets or removes them; in any other state it is
    // accepted whatever it names.
    return journal.state != JournalState::Replacing ||
           std::none_of(journal.entries.begin(), journal.entries.end(), foreign);
}

bool isOlderJournal(std::string_view text) {
    constexpr std::string_view kTitle = "vexo launch journal ";
    // Exactly one digit, 1 or 2, between the title and the first newline: "vexo launch journal
    // 2\n" matches, "vexo launch journal 12\n" does not.
    return text.rfind(kTitle, 0) == 0 && text.size() > kTitle.size() &&
           (text[kTitle.size()] == '1' || text[kTitle.size()] == '2') &&
           text.find('\n') == kTitle.size() + 1;
}

bool isInside(const std::string& path, const std::string& folder) {
    if (folder == "/")
        return path.size() > 1 && path.front() == '/';
    // The folder itself and "folder/" are not inside it, and "/games/q2x" is not inside
    // "/games/q2": the prefix must be followed by '/' and at least one more character.
    return path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

// No slash gives "."; "/x" gives "/"; "/g/baseq2/vexo.cfg" gives "/g/baseq2".
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// For "/g/baseq2/vexo.cfg" and token t: "/g/baseq2/.vexo-t.new"; backupOf gives the same with
// ".old".
std::string newFileOf(const JournalEntry& e) {
    return folderOf(e.target) + "/.vexo-" + e.token + ".new";
}

std::string backupOf(const JournalEntry& e) {
    return folderOf(e.target) + "/.vexo-" + e.token + ".old";
}

} // namespace vexo
