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

} // namespace vexo::testing
