// SPDX-License-Identifier: GPL-3.0-or-later
#include "path_style.h"

#include <algorithm>
#include <cctype>

namespace vexo {

PathStyle windowsPaths() {
    // The Windows style also treats "/" as a separator through isSeparator, so paths using either
    // slash are recognised.
    return {'\\', "quake2.exe", true};
}

PathStyle posixPaths() {
    return {'/', "quake2", false};
}

// The style is chosen at compile time, from the platform this is built for.
PathStyle nativePaths() {
#ifdef _WIN32
    return windowsPaths();
#else
    return posixPaths();
#endif
}

bool isAbsolute(std::string_view path, const PathStyle& style) {
    // Under the Windows style, "/x" counts as absolute, and so does any path starting with a
    // letter and a colon, such as "c:foo".
    if (!path.empty() && style.isSeparator(path.front()))
        return true;
    return style.windows && path.size() >= 2 && path[1] == ':' &&
           std::isalpha(static_cast<unsigned char>(path[0]));
}

std::string withStyleSeparators(std::string_view path, const PathStyle& style) {
    std::string spelt(path);
    std::replace(spelt.begin(), spelt.end(), '/', style.separator);
    return spelt;
}

std::string pathInside(std::string_view dir, std::string_view name, const PathStyle& style) {
    std::string out(dir);
    // An empty dir gives name alone. On Windows, "a/" already ends in a separator, so name follows
    // the "/" directly.
    if (!out.empty() && !style.isSeparator(out.back()))
        out += style.separator;
    return out.append(name);
}

std::string defaultQuake2Dir(const PathStyle& style, std::string_view home) {
    if (style.windows)
        return "c:\\quake2\\";
    // Home "/home/u" gives "/home/u/quake2/", and an empty home gives "/quake2/".
    std::string dir(home);
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir + "quake2/";
}

} // namespace vexo
