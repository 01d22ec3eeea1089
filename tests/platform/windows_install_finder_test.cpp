// SPDX-License-Identifier: GPL-3.0-or-later
// The search for Quake II installs on Windows: Steam and GOG found through the registry, where
// their installers recorded them, and shown with Windows' separators.
#include "install_finder.h"
#include "install_listing.h"
#include "system_text.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <string>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using testing::touch;

// SetUp writes only the SteamPath value under this key, and TearDown removes just that value.
const QString kSteamKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Valve\\Steam");
// Each GOG game sits in a subkey of its own, with its folder in a value named path. TearDown
// removes everything under this key.
const QString kGogKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\GOG.com\\Games");

class WindowsInstallFinderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The root goes through encodeFileName and stdPath, so pathName of a path under it gives
        // the text the finder reports.
        root = stdPath(encodeFileName(QDir::toNativeSeparators(dir.path())));
        steamGame = root / "Steam" / "steamapps" / "common" / "Quake 2";
        touch(steamGame / "baseq2" / "pak0.pak");
        touch(steamGame / "quake2.exe");
        // The gladiator folder with a game DLL makes the Steam line's third column read
        // "gladiator", where GOG's reads "-".
        touch(steamGame / "gladiator" / "gamex86.dll");
        // A GOG install in a folder whose name is not ASCII: Квейк II.
        gogGame = root / "GOG" / stdPath("\xD0\x9A\xD0\xB2\xD0\xB5\xD0\xB9\xD0\xBA II");
        touch(gogGame / "baseq2" / "pak0.pak");
        touch(gogGame / "quake2.exe");
        // This folder has neither baseq2 nor quake2.exe, so only two installs are expected even
        // though GOG recorded three folders.
        otherGogGame = root / "GOG" / "Another Game";
        touch(otherGogGame / "game.exe");

        // Steam records its folder with "/"; GOG with "\".
        QSettings(kSteamKey, QSettings::NativeFormat)
            .setValue(QStringLiteral("SteamPath"),
                      QString::fromStdString(pathName(root / "Steam")).replace('\\', '/'));
        QSettings gog(kGogKey, QSettings::NativeFormat);
        gog.setValue(QStringLiteral("1441704824/path"), QString::fromStdString(pathName(gogGame)));
        gog.setValue(QStringLiteral("1207658930/path"),
                     QString::fromStdString(pathName(otherGogGame)));
    }
    void TearDown() override {
        QSettings(kSteamKey, QSettings::NativeFormat).remove(QStringLiteral("SteamPath"));
        QSettings(kGogKey, QSettings::NativeFormat).remove(QString());
    }

    QTemporaryDir dir;
    fs::path root, steamGame, gogGame, otherGogGame;
};

TEST_F(WindowsInstallFinderTest, FindsSteamsAndGogsInstallsThroughTheRegistry) {
    // With no remembered folders, only the registry's places are searched.
    const auto places = searchPlacesOfThisMachine({});
    // SteamPath was written with "/", yet it comes back with Windows separators.
    EXPECT_EQ(places.steamRegistryPath, pathName(root / "Steam"));
    const auto found = findInstalls(places, false);
    EXPECT_EQ(formatInstalls(found, windowsPaths()),
              pathName(steamGame) + "\tquake2.exe\tgladiator\t-\twritable\n" + pathName(gogGame) +
                  "\tquake2.exe\t-\t-\twritable\n");
    // Steam's install is listed before GOG's.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].kind, PlaceKind::Steam);
    EXPECT_EQ(found[1].kind, PlaceKind::Gog);
}

TEST_F(WindowsInstallFinderTest, ARememberedFolderIsShownWithWindowsSeparators) {
    // The folder is typed with forward slashes and a trailing one, to check that both are undone.
    const std::string typed =
        QString::fromStdString(pathName(gogGame)).replace('\\', '/').toStdString();
    const auto found = findInstalls(searchPlacesOfThisMachine({typed + "/"}), false);
    const auto remembered = std::find_if(found.begin(), found.end(), [](const FoundInstall& i) {
        return i.kind == PlaceKind::Remembered;
    });
    ASSERT_NE(remembered, found.end());
    EXPECT_EQ(remembered->path, pathName(gogGame));
    // One entry is Steam's and the other is Remembered, so the GOG folder shows up only once.
    EXPECT_EQ(found.size(), 2u) << "the folder GOG recorded is the one remembered";
}

} // namespace
} // namespace vexo
