// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "path_style.h"
#include "result.h"

#include <optional>
#include <string>
#include <string_view>

namespace vexo {

inline constexpr std::string_view kTwoSkinsAlready = "2 skins already selected!";
inline constexpr std::string_view kNotValidSkin = "Not a valid skin file!";
inline constexpr std::string_view kSkinsMustDiffer = "Must have 2 different skins!";
inline constexpr std::string_view kSelectTwoSkins = "Must select 2 team-skins!";
inline constexpr std::string_view kUseSelectButton =
    "You must use the Select button to make your choices.";

// A skin file is "players/<model>/<skin>.pcx": the model folder lies directly in a folder named
// "players", and icons ("<skin>_i.pcx") are not skins. Gives "<model>/<skin>", or nothing.
std::optional<std::string> skinNameFromPath(std::string_view path, const PathStyle& style);

// The skins page: two different skins, team A's first.
class SkinPicker {
public:
    // A file chosen in the dialog (a cancelled dialog never reaches here).
    Refusal select(std::string_view path, const PathStyle& style);
    // "&Next": nothing when two skins are there.
    Refusal next() const;

    int count() const { return count_; }
    const std::string& first() const { return first_; }
    const std::string& second() const { return pick_; }
    const std::string& list() const { return list_; } // what the skin list shows

private:
    int count_ = 0;
    std::string pick_;
    std::string first_;
    std::string list_;
};

} // namespace vexo
