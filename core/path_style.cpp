// SPDX-License-Identifier: GPL-3.0-or-later
#include "path_style.h"

namespace vexo {

PathStyle windowsPaths() {
    return {'\\', "quake2.exe", true};
}

PathStyle posixPaths() {
    return {'/', "quake2", false};
}

PathStyle nativePaths() {
#ifdef _WIN32
    return windowsPaths();
#else
    return posixPaths();
#endif
}

std::string defaultQuake2Dir(const PathStyle& style, std::string_view home) {
    if (style.windows)
        return "c:\\quake2\\";
    std::string dir(home);
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir + "quake2/";
}

} // namespace vexo
