// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file operations a launch is made of on Windows. Paths are UTF-8 with "/" between names
// ("C:/Quake2/baseq2/vexo.cfg", a drive's root "C:"), as the journal keeps them; each call
// returns 0 or a Windows error code. Every change on disk first passes the step table's hook.
#include "file_steps.h"
#include "launch_journal.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

// Errors of Vexo's own beside Windows' codes (bit 29 marks a code as an application's): the
// name of a file Vexo keeps or replaces holds something else.
enum WindowsFoundInstead : unsigned long {
    kWindowsFoundFolder = 0x20000001,
    kWindowsFoundLink, // a symbolic link or a junction
};

// The system's words for an error, or "it is a folder, not a plain file" and the like.
std::string windowsFileReason(unsigned long error);

// A path as Windows shows it: "\" between names.
std::string nativePath(const std::string& path);

// What a name holds, a link not followed.
struct WindowsFile {
    bool exists = false;
    bool folder = false;
    bool link = false; // a reparse point: a symbolic link or a junction
    bool readOnly = false;
    unsigned long links = 0; // the names of the file (hard links)
    FileIdentity identity;   // the file index, size and last write time
};

class WindowsDisk {
public:
    explicit WindowsDisk(const FileSteps& steps) : steps_(steps) {}

    // A missing file or folder is no error: `file->exists` is false.
    unsigned long look(const std::string& path, WindowsFile* file) const;
    // The path made absolute against the current folder, "." and ".." gone, in the form above.
    unsigned long absolute(const std::string& path, std::string* out) const;
    // The one name the file or folder has with every link followed; the last name may not exist.
    unsigned long realPath(const std::string& path, std::string* real) const;
    // ERROR_SHARING_VIOLATION when another program holds the file open so that it cannot be
    // replaced.
    unsigned long heldByAnother(const std::string& path) const;
    // A new file holding `data`, on disk when this returns; a `secret` one readable and writable
    // by the user who runs Vexo alone. `written` receives its identity.
    unsigned long writeNewFile(const std::string& path, std::string_view data, bool secret,
                               FileIdentity* written) const;
    // A second name for the file at `from`, a hard link, or a copy where there are none (made as
    // writeNewFile makes one); `index` receives the file index of what `to` names.
    unsigned long keepSecondName(const std::string& from, const std::string& to, bool secret,
                                 std::uint64_t* index) const;
    // Moves the file over `to`, on disk when this returns.
    unsigned long replace(const std::string& from, const std::string& to) const;
    unsigned long removeIfPresent(const std::string& path) const;
    // At most `limit` bytes of a plain file; ERROR_FILE_TOO_LARGE when it holds more.
    unsigned long readFile(const std::string& path, std::size_t limit, std::string* text) const;
    unsigned long makeFolders(const std::string& path) const;

    // The step table's hook for a change: 0, or the error it fails with.
    unsigned long step(std::string_view change, const std::string& path) const;

private:
    const FileSteps& steps_;
};

// A lock file opened with no sharing, so that no other process opens it while it is held;
// Windows closes it when a process is killed. The file is removed on release; a lock dropped
// without one is closed only, as a kill leaves it, and the next launch removes the file.
class WindowsLock {
public:
    explicit WindowsLock(const WindowsDisk& disk) : disk_(disk) {}
    ~WindowsLock();
    WindowsLock(const WindowsLock&) = delete;
    WindowsLock& operator=(const WindowsLock&) = delete;

    // 0 when held; ERROR_SHARING_VIOLATION when another process held it for all of `wait`;
    // a WindowsFoundInstead error when the name holds a folder or a link.
    unsigned long acquire(const std::string& path, std::chrono::milliseconds wait);
    // False when the lock file could not be removed.
    bool release();

private:
    const WindowsDisk& disk_;
    std::string path_;
    void* handle_ = nullptr;
};

// The locks of the folders a launch writes into, taken in the order of their names (Windows
// compares names without letter case), each folder once.
class WindowsFolderLocks {
public:
    explicit WindowsFolderLocks(const WindowsDisk& disk) : disk_(disk) {}

    struct Outcome {
        unsigned long error = 0;
        std::string folder;
    };
    Outcome acquire(std::vector<std::string> folders, std::chrono::milliseconds wait);
    bool release();

private:
    const WindowsDisk& disk_;
    std::vector<std::unique_ptr<WindowsLock>> held_;
};

// "Cannot lock the folder F for the launch: L is a folder, not Vexo's lock file. ..." and the
// like, for a lock's error other than ERROR_SHARING_VIOLATION.
std::string windowsLockFailure(const std::string& lockFile, unsigned long error);

// Whether two names of one folder are the same to Windows: without letter case.
bool sameWindowsName(const std::string& a, const std::string& b);

} // namespace vexo
