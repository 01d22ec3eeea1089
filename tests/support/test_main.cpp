// SPDX-License-Identifier: GPL-3.0-or-later
// The main of every GoogleTest program. Each program, and so each test as CTest runs them, gets
// a home of its own in a new scratch folder: HOME, the XDG folders and TMPDIR are set to folders
// in it, so that no test reads or changes the tester's settings, journal, locks or logs, nor
// leaves anything in the system's temporary folder. The scratch folder is removed when the tests
// end, with whatever they left in it (read-only folders, names that are not UTF-8).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

#ifndef _WIN32
// A new folder under VEXO_TEST_SCRATCH, only its owner's, with the folders the environment names.
fs::path makeScratchHome() {
    fs::create_directories(VEXO_TEST_SCRATCH);
    std::string name = VEXO_TEST_SCRATCH "/XXXXXX";
    if (::mkdtemp(name.data()) == nullptr) {
        std::perror("cannot make the tests' scratch folder in " VEXO_TEST_SCRATCH);
        std::exit(1);
    }
    const fs::path scratch = name;
    const struct {
        const char* variable;
        const char* folder;
    } folders[] = {
        {"HOME", "home"},          {"XDG_CONFIG_HOME", "config"}, {"XDG_STATE_HOME", "state"},
        {"XDG_DATA_HOME", "data"}, {"XDG_CACHE_HOME", "cache"},   {"XDG_RUNTIME_DIR", "runtime"},
        {"TMPDIR", "tmp"}};
    for (const auto& f : folders) {
        const fs::path folder = scratch / f.folder;
        fs::create_directory(folder);
        ::chmod(folder.c_str(), 0700);
        ::setenv(f.variable, folder.c_str(), 1);
    }
    return scratch;
}

// Every folder under `path` made the owner's to list and change, so that all of it can go.
void openUp(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return;
    ::chmod(path.c_str(), 0700);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(path, error))
        openUp(entry.path());
}
#endif

} // namespace

int main(int argc, char** argv) {
#ifndef _WIN32
    const fs::path scratch = makeScratchHome();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
#ifndef _WIN32
    openUp(scratch);
    std::error_code error;
    fs::remove_all(scratch, error);
#endif
    return status;
}
