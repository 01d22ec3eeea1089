// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows_disk.h"

#include "console_text.h"
#include "folder_lock.h"
#include "system_text.h"
#include "windows_text.h"

#include <QString>

#include <windows.h>

#include <sddl.h>

#include <algorithm>
#include <optional>
#include <thread>
#include <utility>

namespace vexo {
namespace {

// A handle closed when it goes, also when a test stops a launch by throwing.
class Handle {
public:
    // Both INVALID_HANDLE_VALUE and null count as empty: CreateFileW reports failure with the
    // first, while other handles, such as the token in PrivateSecurity, are null when absent.
    explicit Handle(HANDLE h = INVALID_HANDLE_VALUE) : h_(h) {}
    ~Handle() {
        if (valid())
            CloseHandle(h_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
    HANDLE get() const { return h_; }
    // take hands the handle over and leaves this object empty, so the destructor does not close it
    // a second time.
    HANDLE take() {
        const HANDLE h = h_;
        h_ = INVALID_HANDLE_VALUE;
        return h;
    }

private:
    HANDLE h_;
};

// The wide name Windows' calls take; a drive's root keeps its "\", which makes it the root.
std::wstring windowsName(const std::string& path) {
    // For example, "C:" becomes L"C:\\"; without the backslash Windows would read "C:" as that
    // drive's current folder.
    std::wstring name = wide(nativePath(path));
    if (name.size() == 2 && name[1] == L':')
        name += L'\\';
    return name;
}

// What a wide call writes into a buffer of the size it is given (its length, or with a buffer
// too small the size it needs, or 0 for an error), called again while the buffer is too small.
template <class Call> DWORD wideText(Call call, std::wstring* out) {
    // The wrapped calls return the needed size, terminator included, when the buffer is short, and
    // the length without it when it fits. For example, with 260 slots a 300-character name returns
    // 301; the buffer grows to 301, the next call returns 300 < 301, and the resize trims the
    // terminator slot.
    std::wstring text(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = call(text.data(), static_cast<DWORD>(text.size()));
        // A zero return means failure; the system's code is returned and out is left untouched.
        if (length == 0)
            return GetLastError();
        const bool fits = length < text.size();
        text.resize(length);
        if (fits) {
            *out = std::move(text);
            return 0;
        }
    }
}

// A name from Windows (a full or final path) in the journal's form.
std::string journalForm(std::wstring name) {
    // The extended-length prefix is stripped: "\\?\UNC\srv\share" becomes "\\srv\share" and
    // "\\?\C:\x" becomes "C:\x". Then backslashes turn into "/" and trailing slashes are dropped,
    // so "C:\" ends as "C:".
    if (name.rfind(L"\\\\?\\UNC\\", 0) == 0)
        name = L"\\\\" + name.substr(8);
    else if (name.rfind(L"\\\\?\\", 0) == 0)
        name = name.substr(4);
    std::replace(name.begin(), name.end(), L'\\', L'/');
    while (name.size() > 1 && name.back() == L'/')
        name.pop_back();
    return encodeFileName(QString::fromStdWString(name));
}

// The largest old file kept by a copy where a hard link cannot be made; a launch's files are a few
// kilobytes.
constexpr std::size_t kMaxCopiedFile = 64 << 20;

// With every kind of sharing, the handles opened just to look or test do not themselves stop other
// programs from reading, writing or deleting the file.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// For example, high 1 and low 2 give 0x100000002.
std::uint64_t joined(DWORD high, DWORD low) {
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

// A missing parent folder counts as a missing file, just as a missing final name does.
bool isMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// The security of a file that holds a secret: its owner, the user who runs Vexo, alone has
// access, and nothing is inherited from the folder.
class PrivateSecurity {
public:
    // The descriptor is built from the SDDL "O:<sid>D:P(A;;FA;;;<sid>)": the user as owner, a
    // protected DACL (P) that blocks inheritance, and one full-access entry for that user. Any
    // failing step returns early and leaves descriptor_ null.
    PrivateSecurity() {
        HANDLE token = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
            return;
        Handle owned(token);
        DWORD size = 0;
        // This first call passes no buffer and only asks for the size.
        GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        std::vector<unsigned char> user(size);
        wchar_t* sid = nullptr;
        if (size == 0 || !GetTokenInformation(token, TokenUser, user.data(), size, &size) ||
            !ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, &sid))
            return;
        const std::wstring sddl = std::wstring(L"O:") + sid + L"D:P(A;;FA;;;" + sid + L")";
        LocalFree(sid);
        if (ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1,
                                                                 &descriptor_, nullptr))
            attributes_ = {sizeof attributes_, descriptor_, FALSE};
    }
    ~PrivateSecurity() { LocalFree(descriptor_); }
    PrivateSecurity(const PrivateSecurity&) = delete;
    PrivateSecurity& operator=(const PrivateSecurity&) = delete;

    // Nothing when the user's security could not be read: the secret is then not written.
    SECURITY_ATTRIBUTES* attributes() { return descriptor_ ? &attributes_ : nullptr; }

private:
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
    SECURITY_ATTRIBUTES attributes_{};
};

} // namespace

// The two Vexo codes become sentences; every other code goes to windowsReason.
std::string windowsFileReason(unsigned long error) {
    switch (error) {
    case kWindowsFoundFolder:
        return "it is a folder, not a plain file";
    case kWindowsFoundLink:
        return "it is a symbolic link or a junction, not a plain file";
    default:
        return windowsReason(error);
    }
}

std::string nativePath(const std::string& path) {
    std::string native = path;
    // Only "/" is changed. For example, "C:/Games/q2" becomes "C:\Games\q2".
    std::replace(native.begin(), native.end(), '/', '\\');
    return native;
}

bool sameWindowsName(const std::string& a, const std::string& b) {
    // Names are compared after decoding and ignoring case, so "C:/Quake2" and "c:/QUAKE2" count as
    // the same.
    return decodeFileName(a).compare(decodeFileName(b), Qt::CaseInsensitive) == 0;
}

unsigned long WindowsDisk::step(std::string_view change, const std::string& path) const {
    // Every change asks the before hook first; a non-zero answer is returned as the failure and
    // the change is not made. Without a hook, the answer is 0.
    return steps_.before ? steps_.before(change, path) : 0;
}

// FILE_FLAG_OPEN_REPARSE_POINT describes a link itself, not its target. A missing file returns 0
// with file reset, so exists is false. The identity combines the file index, the size and the last
// write time.
unsigned long WindowsDisk::look(const std::string& path, WindowsFile* file) const {
    *file = {};
    const Handle h(CreateFileW(windowsName(path).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                               OPEN_EXISTING,
                               FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!h.valid()) {
        const DWORD error = GetLastError();
        return isMissing(error) ? 0 : error;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(h.get(), &info))
        return GetLastError();
    file->exists = true;
    file->folder = info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    file->link = info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
    file->readOnly = info.dwFileAttributes & FILE_ATTRIBUTE_READONLY;
    file->links = info.nNumberOfLinks;
    file->identity = {joined(info.nFileIndexHigh, info.nFileIndexLow),
                      joined(info.nFileSizeHigh, info.nFileSizeLow),
                      static_cast<std::int64_t>(joined(info.ftLastWriteTime.dwHighDateTime,
                                                       info.ftLastWriteTime.dwLowDateTime))};
    return 0;
}

unsigned long WindowsDisk::absolute(const std::string& path, std::string* out) const {
    const std::wstring name = wide(nativePath(path));
    std::wstring full;
    if (const auto error = wideText(
            [&](wchar_t* text, DWORD size) {
                return GetFullPathNameW(name.c_str(), size, text, nullptr);
            },
            &full))
        return error;
    *out = journalForm(full);
    return 0;
}

// Links are followed here, with no OPEN_REPARSE_POINT. A name that does not exist resolves its
// parent recursively and appends its own name: for "C:/a/new.ini" with "C:/a" present, the result
// is C:/a's final path + "/new.ini". The recursion ends with the original error at "." or at a
// root that is its own folder.
unsigned long WindowsDisk::realPath(const std::string& path, std::string* real) const {
    const Handle h(CreateFileW(windowsName(path).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!h.valid()) {
        const DWORD error = GetLastError();
        WindowsFile file;
        if (error != ERROR_FILE_NOT_FOUND || look(path, &file) != 0 || file.exists)
            return error; // a link that leads nowhere stays the writer's to refuse
        const std::string folder = folderOf(path);
        if (folder == path || folder == ".")
            return error;
        if (const auto failed = realPath(folder, real))
            return failed;
        *real += "/" + nameOf(path);
        return 0;
    }
    std::wstring final;
    if (const auto error = wideText(
            [&](wchar_t* text, DWORD size) {
                return GetFinalPathNameByHandleW(h.get(), text, size,
                                                 FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
            },
            &final))
        return error;
    *real = journalForm(final);
    return 0;
}

// A missing file counts as not held, so this returns 0.
unsigned long WindowsDisk::heldByAnother(const std::string& path) const {
    // The access a replacement needs, asked for beside every kind of sharing: another program's
    // handle that shares no deleting refuses it.
    const Handle h(CreateFileW(windowsName(path).c_str(), DELETE, kShareAll, nullptr, OPEN_EXISTING,
                               FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (h.valid())
        return 0;
    const DWORD error = GetLastError();
    return isMissing(error) ? 0 : error;
}

unsigned long WindowsDisk::writeNewFile(const std::string& path, std::string_view data, bool secret,
                                        FileIdentity* written) const {
    if (const auto failed = step("create", path))
        return failed;
    // A secret whose security cannot be built returns the last error, or ERROR_ACCESS_DENIED when
    // none is set, instead of creating the file with inherited rights.
    std::optional<PrivateSecurity> security;
    if (secret && !security.emplace().attributes())
        return GetLastError() ? GetLastError() : ERROR_ACCESS_DENIED;
    // CREATE_NEW fails when the name already exists, so this never overwrites. Share mode 0 keeps
    // others from opening the file while it is being written.
    Handle h(CreateFileW(windowsName(path).c_str(), GENERIC_WRITE, 0,
                         security ? security->attributes() : nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h.valid())
        return GetLastError();
    for (std::size_t done = 0; done < data.size();) {
        if (const auto failed = step("write", path))
            return failed;
        // Each write is at most 1 MiB, so its size fits a DWORD; a short write simply advances
        // done.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size() - done, 1 << 20));
        DWORD wrote = 0;
        if (!WriteFile(h.get(), data.data() + done, chunk, &wrote, nullptr))
            return GetLastError();
        done += wrote;
    }
    if (const auto failed = step("flush", path))
        return failed;
    // The buffers are flushed before success is reported, so the data is on disk at that point.
    if (!FlushFileBuffers(h.get()))
        return GetLastError();
    CloseHandle(h.take());
    // written may be null; keepSecondName's copy passes null and skips the look.
    if (!written)
        return 0;
    WindowsFile file;
    if (const auto failed = look(path, &file))
        return failed;
    *written = file.identity;
    return 0;
}

unsigned long WindowsDisk::keepSecondName(const std::string& from, const std::string& to,
                                          bool secret, std::uint64_t* index) const {
    if (const auto failed = step("link", to))
        return failed;
    // CreateHardLinkW takes the new name first, making to a second name of from. On the listed
    // refusals, from's bytes (up to kMaxCopiedFile, 64 MiB) are copied into a new file with the
    // same secrecy; index then belongs to the copy.
    if (!CreateHardLinkW(windowsName(to).c_str(), windowsName(from).c_str(), nullptr)) {
        const DWORD error = GetLastError();
        // File systems without hard links (FAT), or a file that allows none.
        if (error != ERROR_NOT_SUPPORTED && error != ERROR_INVALID_FUNCTION &&
            error != ERROR_TOO_MANY_LINKS && error != ERROR_ACCESS_DENIED)
            return error;
        std::string old;
        if (const auto failed = readFile(from, kMaxCopiedFile, &old))
            return failed;
        if (const auto failed = writeNewFile(to, old, secret, nullptr))
            return failed;
    }
    WindowsFile file;
    if (const auto failed = look(to, &file))
        return failed;
    *index = file.identity.inode;
    return 0;
}

unsigned long WindowsDisk::replace(const std::string& from, const std::string& to) const {
    if (const auto failed = step("move", to))
        return failed;
    // MOVEFILE_REPLACE_EXISTING lets it take to's place, and MOVEFILE_WRITE_THROUGH returns only
    // once the move is on disk.
    return MoveFileExW(windowsName(from).c_str(), windowsName(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : GetLastError();
}

unsigned long WindowsDisk::removeIfPresent(const std::string& path) const {
    if (const auto failed = step("delete", path))
        return failed;
    // Deleting an absent file counts as success.
    if (DeleteFileW(windowsName(path).c_str()))
        return 0;
    const DWORD error = GetLastError();
    return isMissing(error) ? 0 : error;
}

unsigned long WindowsDisk::readFile(const std::string& path, std::size_t limit,
                                    std::string* text) const {
    WindowsFile file;
    if (const auto failed = look(path, &file))
        return failed;
    if (!file.exists)
        return ERROR_FILE_NOT_FOUND;
    if (file.folder)
        return kWindowsFoundFolder;
    if (file.link)
        return kWindowsFoundLink;
    // This open also uses OPEN_REPARSE_POINT, so a link swapped in after the look is opened itself
    // rather than followed. Sharing only reading makes the open fail while another handle can
    // write.
    const Handle h(CreateFileW(windowsName(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                               OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!h.valid())
        return GetLastError();
    text->clear();
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(h.get(), buffer, sizeof buffer, &got, nullptr))
            return GetLastError();
        if (got == 0)
            return 0;
        // For example, with limit 100000, a 131072-byte file fails on the second 65536-byte read
        // because 131072 > 100000.
        if (text->size() + got > limit)
            return ERROR_FILE_TOO_LARGE;
        text->append(buffer, got);
    }
}

unsigned long WindowsDisk::makeFolders(const std::string& path) const {
    WindowsFile file;
    // An existing folder is success and anything else at the name gives ERROR_DIRECTORY; a failed
    // look falls through to creating. Parents come first: "C:/a/b" makes "C:/a" before "C:/a/b".
    if (look(path, &file) == 0 && file.exists)
        return file.folder ? 0 : ERROR_DIRECTORY;
    const std::string parent = folderOf(path);
    if (parent != path && parent != ".")
        if (const auto failed = makeFolders(parent))
            return failed;
    if (const auto failed = step("create", path))
        return failed;
    if (CreateDirectoryW(windowsName(path).c_str(), nullptr))
        return 0;
    const DWORD error = GetLastError();
    // ERROR_ALREADY_EXISTS is accepted because the folder may have appeared since the look.
    return error == ERROR_ALREADY_EXISTS ? 0 : error;
}

unsigned long WindowsLock::acquire(const std::string& path, std::chrono::milliseconds wait) {
    release();
    // Any lock already held is released first. A wait of zero still gives one attempt. Share mode
    // 0 makes the handle exclusive, so another holder's open handle yields ERROR_SHARING_VIOLATION
    // and a retry every 20 ms.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        WindowsFile file;
        if (const auto failed = disk_.look(path, &file))
            return failed;
        if (file.folder)
            return kWindowsFoundFolder;
        if (file.link)
            return kWindowsFoundLink;
        if (const auto failed = disk_.step("lock", path))
            return failed;
        const HANDLE h =
            CreateFileW(windowsName(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                        OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            handle_ = h;
            path_ = path;
            return 0;
        }
        // A lock file being removed by its last holder refuses access for that moment; a folder
        // that refuses a new file is no other launch's doing.
        const DWORD error = GetLastError();
        if (error != ERROR_SHARING_VIOLATION && (error != ERROR_ACCESS_DENIED || !file.exists))
            return error;
        if (std::chrono::steady_clock::now() >= deadline)
            return ERROR_SHARING_VIOLATION;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

WindowsLock::~WindowsLock() {
    // The destructor only closes the handle; unlike release, it leaves the lock file on disk.
    if (handle_)
        CloseHandle(handle_);
}

bool WindowsLock::release() {
    if (!handle_)
        return true;
    CloseHandle(handle_);
    handle_ = nullptr;
    // The handle is closed before deleting, since it shared no deleting. The result tells only
    // whether the lock file is gone, and path_ is emptied by the exchange.
    return disk_.removeIfPresent(std::exchange(path_, {})) == 0;
}

WindowsFolderLocks::Outcome WindowsFolderLocks::acquire(std::vector<std::string> folders,
                                                        std::chrono::milliseconds wait) {
    const auto lower = [](const std::string& s) { return decodeFileName(s).toLower(); };
    // Sorting ignoring case gives every launch the same locking order. unique with sameWindowsName
    // then drops names that differ only in case, which end up side by side.
    std::sort(folders.begin(), folders.end(),
              [&](const auto& a, const auto& b) { return lower(a) < lower(b); });
    folders.erase(std::unique(folders.begin(), folders.end(), sameWindowsName), folders.end());
    for (const auto& folder : folders) {
        auto lock = std::make_unique<WindowsLock>(disk_);
        // A failure releases the locks already held, so a call holds all folders or none, and the
        // outcome names the folder that failed.
        if (const auto error = lock->acquire(folder + "/" + kFolderLockName, wait)) {
            release();
            return {error, folder};
        }
        held_.push_back(std::move(lock));
    }
    return {};
}

bool WindowsFolderLocks::release() {
    bool tidy = true;
    for (auto& lock : held_)
        tidy = lock->release() && tidy;
    held_.clear();
    return tidy;
}

std::string windowsLockFailure(const std::string& lockFile, unsigned long error) {
    // A folder or link at the lock file's name gets its own message asking to remove it; other
    // codes are reported as a failure to write the lock file.
    if (error == kWindowsFoundFolder || error == kWindowsFoundLink)
        return "Cannot lock the folder " + shownValue(nativePath(folderOf(lockFile))) +
               " for the launch: " + shownValue(nativePath(lockFile)) + " is " +
               (error == kWindowsFoundFolder ? "a folder" : "a symbolic link or a junction") +
               ", not Vexo's lock file. Remove it and try again.";
    return "Cannot write the file " + shownValue(nativePath(lockFile)) + ": " +
           windowsFileReason(error);
}

} // namespace vexo
