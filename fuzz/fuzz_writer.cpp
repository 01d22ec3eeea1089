// SPDX-License-Identifier: GPL-3.0-or-later
// The file writer on a real temporary folder: fuzzed names and texts, whatever stands at each
// target (nothing, a file, a link to a file, a dangling link, a read-only file, a folder, a link
// to a folder), maybe a journal left in the state folder, and one failing system call. Either
// every target holds its new text, or the message says why and nothing changed; once the next
// launch has run, nothing of either is left behind, and no descriptor is leaked.
#include "file_writer.h"
#include "hooked_file_steps.h"
#include "plan_properties.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace vexo;
using fuzz::fail;

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Every entry below a folder: its kind, mode and bytes, links not followed.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> tree;
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(root, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        struct stat st {};
        ::lstat(it->path().c_str(), &st);
        std::string& entry = tree[it->path().lexically_relative(root).string()];
        if (S_ISLNK(st.st_mode))
            entry = "link to " + fs::read_symlink(it->path(), ignored).string();
        else if (S_ISDIR(st.st_mode))
            entry = "folder";
        else
            entry = std::to_string(st.st_mode & 07777) + " " + readText(it->path());
    }
    return tree;
}

std::size_t openDescriptors() {
    std::size_t n = 0;
    for (const auto& e : fs::directory_iterator("/proc/self/fd"))
        n += e.path().filename() != "." ? 1 : 0;
    return n;
}

// A temporary folder per input, in memory where possible: the writer syncs every file.
class Scratch {
public:
    Scratch() {
        std::string pattern =
            ::access("/dev/shm", W_OK) == 0 ? "/dev/shm/vexo-fuzz-XXXXXX" : "/tmp/vexo-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            fail("no temporary folder");
        path = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    fs::path path;
};

enum class Standing { Nothing, File, LinkToFile, DanglingLink, ReadOnlyFile, Folder, LinkToFolder };

void place(Standing standing, const fs::path& target, const fs::path& dotfiles, std::size_t i) {
    std::error_code ignored;
    const fs::path linked = dotfiles / ("file" + std::to_string(i));
    switch (standing) {
    case Standing::Nothing:
        break;
    case Standing::File:
        writeText(target, "old " + std::to_string(i));
        break;
    case Standing::LinkToFile:
        writeText(linked, "linked " + std::to_string(i));
        fs::create_symlink(linked, target, ignored);
        break;
    case Standing::DanglingLink:
        fs::create_symlink(dotfiles / ("missing" + std::to_string(i)), target, ignored);
        break;
    case Standing::ReadOnlyFile:
        writeText(target, "read-only " + std::to_string(i));
        ::chmod(target.c_str(), 0444);
        break;
    case Standing::Folder:
        fs::create_directories(target / "inside", ignored);
        break;
    case Standing::LinkToFolder:
        fs::create_symlink(dotfiles, target, ignored);
        break;
    }
}

// A launch's own files: its lock file, and its new files and backups (".vexo-" 16 hex digits
// ".new" or ".old"). A target may bear such a name itself.
bool leftBehind(const fs::path& root, const std::vector<FileToWrite>& files) {
    for (const auto& [path, what] : snapshot(root)) {
        const std::string name = fs::path(path).filename().string();
        const bool own =
            name == ".vexo-launch.lock" || (name.size() == 26 && name.rfind(".vexo-", 0) == 0 &&
                                            (name.ends_with(".new") || name.ends_with(".old")) &&
                                            name.find_first_not_of("0123456789abcdef", 6) == 22);
        bool target = false;
        for (const auto& f : files)
            target = target || fs::path(f.path) == root / path;
        if (own && !target)
            return true;
    }
    return false;
}

// What differs between two snapshots, entry by entry, for a failure's message.
std::string changes(const std::map<std::string, std::string>& before,
                    const std::map<std::string, std::string>& after) {
    std::string said;
    for (const auto& [path, what] : before)
        if (const auto now = after.find(path); now == after.end())
            said += "\n  gone: " + path;
        else if (now->second != what)
            said += "\n  changed: " + path + " (" + what + " -> " + now->second + ")";
    for (const auto& [path, what] : after)
        if (!before.contains(path))
            said += "\n  new: " + path + " (" + what + ")";
    return said;
}

// Not ENOENT: that is the answer for a file that is not there, and the writer believes it.
constexpr std::array kErrors{EIO, ENOSPC, EXDEV, EPERM, EACCES, EROFS, EINTR, EMLINK};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    Scratch scratch;
    const fs::path tree = scratch.path / "tree";
    const fs::path dotfiles = scratch.path / "dotfiles";
    const fs::path state = scratch.path / "state";
    for (const auto& folder : {tree / "baseq2", tree / "tourney", dotfiles, state})
        fs::create_directories(folder);

    const std::size_t count = in.ConsumeIntegralInRange<std::size_t>(1, 4);
    std::vector<FileToWrite> files;
    for (std::size_t i = 0; i < count; ++i) {
        std::string name = in.ConsumeRandomLengthString(16);
        std::erase(name, '/');
        std::erase(name, '\0');
        const fs::path target = tree / (in.ConsumeBool() ? "baseq2" : "tourney") / name;
        place(static_cast<Standing>(in.ConsumeIntegralInRange(0, 6)), target, dotfiles, i);
        files.push_back({target.string(), in.ConsumeRandomLengthString(256), in.ConsumeBool()});
    }
    if (in.ConsumeBool())
        writeText(state / "launch.journal", in.ConsumeRandomLengthString(300));
    const bool faulty = in.ConsumeBool();
    const std::size_t failingStep = in.ConsumeIntegralInRange<std::size_t>(0, 160);
    const int error = in.PickValueInArray(kErrors);

    const auto before = snapshot(tree);
    const std::size_t descriptors = openDescriptors();
    std::size_t step = 0;
    const FileSteps steps = hookedFileSteps(
        [&](const StepCall&) { return faulty && step++ == failingStep ? error : 0; });
    FileWriterSetup setup;
    setup.stateDirectory = state.string();
    setup.tree = tree.string(); // as a launch gives its Quake II folder
    setup.lockWait = std::chrono::milliseconds(0);
    setup.steps = &steps;

    const auto failure = writeFilesAtomically(files, setup);

    const auto expectWritten = [&] {
        for (const auto& f : files)
            if (readText(f.path) != f.text)
                fail("a launch that succeeded left " + f.path + " without its text", files);
    };
    if (!failure) {
        expectWritten();
    } else {
        if (failure->empty())
            fail("a failure without a message", files);
        if (const auto after = snapshot(tree); after != before)
            fail("a launch that failed (" + *failure +
                     ") changed the tree:" + changes(before, after),
                 files);
    }
    // The next launch, without faults, tidies up whatever the first one could not.
    setup.steps = nullptr;
    if (const auto next = writeFilesAtomically({}, setup))
        fail("the launch after it failed: " + *next, files);
    if (!failure)
        expectWritten();
    else if (const auto after = snapshot(tree); after != before)
        fail("the launch after a failed one changed the tree:" + changes(before, after), files);
    if (leftBehind(tree, files))
        fail("files of the launch were left in the tree", files);
    for (const auto& [path, what] : snapshot(state))
        if (path != "launch.journal.unreadable")
            fail("the state folder keeps " + path, files);
    if (openDescriptors() != descriptors)
        fail("a file descriptor was leaked", files);
    return 0;
}
