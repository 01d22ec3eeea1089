// SPDX-License-Identifier: GPL-3.0-or-later
#include "skins.h"

#include "result_printers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace vexo;

// Checks the skin page's logic: skinNameFromPath reduces a skin file path to a model/skin name
// under a given path style, and SkinPicker builds on it to hold at most two different names in the
// order chosen. select returns a Refusal that tests false on acceptance and compares equal to a
// message on refusal, while next() gives kSelectTwoSkins until two names are held and list() shows
// each held name followed by two blanks. Once two are held, any further file is refused with
// kTwoSkinsAlready before its path is looked at, and names the game console would split or that
// exceed 47 characters are refused too.
TEST(SkinMessages, AreThePagesTexts) {
    EXPECT_EQ(kTwoSkinsAlready, "2 skins already selected!");
    EXPECT_EQ(kNotValidSkin, "Not a valid skin file!");
    EXPECT_EQ(kSkinsMustDiffer, "Must have 2 different skins!");
    EXPECT_EQ(kSelectTwoSkins, "Must select 2 team-skins!");
    EXPECT_EQ(kUseSelectButton, "You must use the Select button to make your choices.");
}

struct SkinCase {
    const char* path;
    std::optional<std::string> expected;
};

TEST(SkinNameFromPath, TakesTheModelFolderAndFileName) {
    // A name is taken only when the path ends in a component exactly "players", a model folder,
    // and a file ending in lower-case .pcx whose stem does not end in _i; matching is
    // case-sensitive, and Windows paths take either separator.
    const SkinCase windows[] = {
        {"c:\\quake2\\baseq2\\players\\male\\grunt.pcx", "male/grunt"},
        {"c:\\quake2\\baseq2\\players\\female\\venus.pcx", "female/venus"},
        // "players", ".pcx" and "_i" elsewhere in the path do not matter.
        {"c:\\my_install\\baseq2\\players\\male\\grunt.pcx", "male/grunt"},
        {"c:\\players\\baseq2\\players\\cyborg\\oni911.pcx", "cyborg/oni911"},
        {"c:\\q2.pcx\\baseq2\\players\\male\\grunt.pcx", "male/grunt"},
        {"c:\\quake2\\baseq2\\players\\male_i\\grunt.pcx", "male_i/grunt"},
        {"c:\\quake2\\baseq2\\players\\male\\grunt_ix.pcx", "male/grunt_ix"},
        {"c:/quake2/baseq2/players/male/grunt.pcx", "male/grunt"}, // as file dialogs give it
        // Not skins.
        {"c:\\quake2\\baseq2\\players\\male\\grunt_i.pcx", std::nullopt}, // the icon
        {"c:\\quake2\\baseq2\\Players\\male\\grunt.pcx", std::nullopt},
        {"c:\\quake2\\baseq2\\players\\male\\grunt.PCX", std::nullopt},
        {"c:\\quake2\\baseq2\\players\\male\\grunt.pcx.bak", std::nullopt},
        {"c:\\quake2\\baseq2\\players\\male\\grunt.md2", std::nullopt},
        {"c:\\quake2\\baseq2\\players\\grunt.pcx", std::nullopt},            // no model folder
        {"c:\\quake2\\baseq2\\players\\male\\sub\\grunt.pcx", std::nullopt}, // too deep
        {"c:\\quake2\\baseq2\\skins\\male\\grunt.pcx", std::nullopt},
        {"c:\\quake2\\baseq2\\myplayers\\male\\grunt.pcx", std::nullopt},
        {"grunt.pcx", std::nullopt},
    };
    for (const auto& c : windows) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(skinNameFromPath(c.path, windowsPaths()), c.expected);
    }
    // Under POSIX paths the same rules hold with forward slashes.
    const SkinCase posix[] = {
        {"/home/ann/quake2/baseq2/players/male/grunt.pcx", "male/grunt"},
        {"/home/ann/quake2/baseq2/players/female/venus_i.pcx", std::nullopt},
        {"/home/ann/quake2/baseq2/players/grunt.pcx", std::nullopt},
    };
    for (const auto& c : posix) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(skinNameFromPath(c.path, posixPaths()), c.expected);
    }
}

class SkinPage : public ::testing::Test {
protected:
    // Each test starts from an empty picker.
    SkinPicker picker;
    Refusal select(const std::string& model, const std::string& skin) {
        // Builds a Windows path under a fixed installation, so only the model folder and file name
        // vary.
        return picker.select("c:\\quake2\\baseq2\\players\\" + model + "\\" + skin + ".pcx",
                             windowsPaths());
    }
};

TEST_F(SkinPage, TwoSkinsGiveTeamAAndTeamB) {
    EXPECT_EQ(picker.next(), std::string(kSelectTwoSkins));
    EXPECT_FALSE(select("male", "grunt"));
    EXPECT_EQ(picker.count(), 1);
    EXPECT_EQ(picker.list(), "male/grunt  ");
    EXPECT_EQ(picker.next(), std::string(kSelectTwoSkins));
    EXPECT_FALSE(select("female", "venus"));
    EXPECT_EQ(picker.count(), 2);
    EXPECT_EQ(picker.first(), "male/grunt");
    EXPECT_EQ(picker.second(), "female/venus");
    EXPECT_EQ(picker.list(), "male/grunt  female/venus  ");
    EXPECT_FALSE(picker.next());
}

TEST_F(SkinPage, TheSameSkinTwiceIsRefused) {
    EXPECT_FALSE(select("male", "grunt"));
    // The same skin from another installation is still the same skin.
    EXPECT_EQ(picker.select("d:\\games\\q2\\baseq2\\players\\male\\grunt.pcx", windowsPaths()),
              std::string(kSkinsMustDiffer));
    // A refused duplicate leaves the first choice as the only one.
    EXPECT_EQ(picker.count(), 1);
    EXPECT_EQ(picker.list(), "male/grunt  ");
    EXPECT_EQ(picker.next(), std::string(kSelectTwoSkins));
}

TEST_F(SkinPage, ARefusedFileBetweenTwoSkinsChangesNothing) {
    EXPECT_FALSE(select("male", "grunt"));
    // The icon file and a wrong-case Players folder are both refused as not skins, and neither
    // changes the held choice.
    EXPECT_EQ(select("male", "grunt_i"), std::string(kNotValidSkin));
    EXPECT_EQ(picker.select("c:\\quake2\\baseq2\\Players\\male\\major.pcx", windowsPaths()),
              std::string(kNotValidSkin));
    EXPECT_EQ(picker.count(), 1);
    EXPECT_EQ(picker.list(), "male/grunt  ");
    EXPECT_FALSE(select("cyborg", "oni911"));
    EXPECT_EQ(picker.first(), "male/grunt");
    EXPECT_EQ(picker.second(), "cyborg/oni911");
    EXPECT_EQ(picker.list(), "male/grunt  cyborg/oni911  ");
}

TEST_F(SkinPage, AThirdFileIsRefusedBeforeItIsExamined) {
    EXPECT_FALSE(select("male", "grunt"));
    EXPECT_FALSE(select("female", "venus"));
    EXPECT_EQ(select("male", "major"), std::string(kTwoSkinsAlready));
    // Even a path that is no skin gets the two-skins message, showing the count is checked first.
    EXPECT_EQ(picker.select("c:\\not\\a\\skin.txt", windowsPaths()), std::string(kTwoSkinsAlready));
    EXPECT_EQ(picker.count(), 2);
    EXPECT_EQ(picker.first(), "male/grunt");
    EXPECT_EQ(picker.second(), "female/venus");
    EXPECT_EQ(picker.list(), "male/grunt  female/venus  ");
}

TEST_F(SkinPage, RefusesASkinNameTheConsoleCannotTake) {
    // "set skin my model/grunt" would lose everything after the blank.
    EXPECT_TRUE(select("my model", "grunt"));
    EXPECT_TRUE(select("male", "gr;unt"));
    // A bot's "name\skin" is kept in 64 bytes with names of up to 15 characters: "male/" and 42
    // more make the longest skin name, 47 characters.
    EXPECT_EQ(select("male", std::string(43, 'g')),
              "The skin's folder and file name may be at most 47 characters long.");
    // No refused name is added to the picker.
    EXPECT_EQ(picker.count(), 0);
    EXPECT_EQ(picker.list(), "");
    EXPECT_FALSE(select("male", std::string(42, 'g')));
}

} // namespace
