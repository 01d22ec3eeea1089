// SPDX-License-Identifier: GPL-3.0-or-later
#include "skins.h"

#include "console_text.h"
#include "text.h"

namespace vexo {

// Example, with "/" as separator: "q2/players/male/grunt.pcx" gives file "grunt", folder "male"
// and parent "players", so the result is "male/grunt". ".pcx" and "players" are compared exactly,
// so "grunt.PCX" gives nothing. A path with fewer than two separators gives nothing.
// "players/male/grunt.pcx" is still accepted, because the parent's cut then starts at 0.
std::optional<std::string> skinNameFromPath(std::string_view path, const PathStyle& style) {
    if (!path.ends_with(".pcx"))
        return std::nullopt;
    const auto stem = path.substr(0, path.size() - 4);
    const auto cut = [&](std::string_view p) {
        std::size_t i = p.size();
        while (i > 0 && !style.isSeparator(p[i - 1]))
            --i;
        return i; // start of the last name; 0 when the path has no separator
    };
    const auto fileStart = cut(stem);
    if (fileStart == 0)
        return std::nullopt;
    const auto file = stem.substr(fileStart);
    const auto folderPath = stem.substr(0, fileStart - 1);
    const auto folderStart = cut(folderPath);
    if (folderStart == 0)
        return std::nullopt;
    const auto folder = folderPath.substr(folderStart);
    const auto parentPath = folderPath.substr(0, folderStart - 1);
    const auto parent = parentPath.substr(cut(parentPath));
    if (parent != "players" || folder.empty() || file.empty() || file.ends_with("_i"))
        return std::nullopt;
    return std::string(folder) + "/" + std::string(file);
}

// Checks run in order: the count is full, the path is not a skin, the name is not a console word,
// the name repeats the first. first_ is empty before the first pick, and a name is never empty, so
// the first pick always passes the last check. pick_ holds the latest skin, which is the second
// once two are taken. Each name is added to list_ followed by two blanks.
Refusal SkinPicker::select(std::string_view path, const PathStyle& style) {
    if (count_ == 2)
        return std::string(kTwoSkinsAlready);
    const auto name = skinNameFromPath(path, style);
    if (!name)
        return std::string(kNotValidSkin);
    // The skin name is spliced unquoted into "set skin" and the tourney server's skin lines.
    if (auto r = checkConsoleWord("The skin's folder and file name", *name, kMaxSkinName))
        return r;
    if (*name == first_)
        return std::string(kSkinsMustDiffer);
    pick_ = *name;
    list_ += pick_ + "  ";
    if (count_ == 0)
        first_ = pick_;
    ++count_;
    return std::nullopt;
}

Refusal SkinPicker::next() const {
    if (count_ < 2)
        return std::string(kSelectTwoSkins);
    return std::nullopt;
}

} // namespace vexo
