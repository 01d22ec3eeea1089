// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading and writing whole files byte for byte, for the platform tests on the real file system.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vexo::testing {

inline std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeText(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// A file with its folders, as a tree laid out for a test needs it.
inline void put(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    writeText(p, text);
}

inline void touch(const std::filesystem::path& p) {
    put(p, "x");
}

// A file its owner may run.
inline void program(const std::filesystem::path& p) {
    touch(p);
    std::filesystem::permissions(p, std::filesystem::perms::owner_all);
}

} // namespace vexo::testing
