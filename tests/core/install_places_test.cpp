// SPDX-License-Identifier: GPL-3.0-or-later
#include "install_places.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vexo;
using Roots = std::vector<SearchRoot>;

// With a home of /home/ann, the POSIX roots are three Steam folders under it and then the Flatpak
// one. On Windows no root is guessed from the home folder: only a registry path gives one,
// returned exactly as stored.
TEST(SteamRoots, AreTheDefaultFoldersAndFlatpaksInOrder) {
    SearchPlaces places;
    places.home = "/home/ann";
    EXPECT_EQ(steamRoots(places),
              (std::vector<std::string>{"/home/ann/.local/share/Steam", "/home/ann/.steam/steam",
                                        "/home/ann/.steam/root",
                                        "/home/ann/.var/app/com.valvesoftware.Steam/.local/"
                                        "share/Steam"}));

    SearchPlaces windows;
    windows.style = windowsPaths();
    windows.home = "C:\\Users\\ann";
    EXPECT_TRUE(steamRoots(windows).empty()) << "only the registry says where Steam is";
    windows.steamRegistryPath = "c:/program files (x86)/steam";
    EXPECT_EQ(steamRoots(windows), std::vector<std::string>{"c:/program files (x86)/steam"});
}

// Roots come in this order: remembered folders with the empty entry dropped, home/quake2, each
// Steam library's steamapps/common/Quake 2, GOG under home, then ~/.wine and the given prefix.
// Each prefix is searched from drive_c to kWinePrefixDepth. The system folders come last. The
// trailing slashes of "/home/ann/" and "/mnt/lib/" are not doubled.
TEST(SearchRoots, FollowTheOrderFromRememberedToSystemFolders) {
    SearchPlaces places;
    places.home = "/home/ann/";
    places.winePrefix = "/srv/prefix";
    places.remembered = {"/opt/q2/", ""};
    places.systemFolders = {"/tmp/x/usr/share/games/quake2"};
    const Roots expected{
        {"/opt/q2/", PlaceKind::Remembered, 0},
        {"/home/ann/quake2", PlaceKind::Home, 0},
        {"/home/ann/.local/share/Steam/steamapps/common/Quake 2", PlaceKind::Steam, 0},
        {"/mnt/lib/steamapps/common/Quake 2", PlaceKind::Steam, 0},
        {"/home/ann/GOG Games/Quake II", PlaceKind::Gog, 0},
        {"/home/ann/.wine/drive_c", PlaceKind::WinePrefix, kWinePrefixDepth},
        {"/srv/prefix/drive_c", PlaceKind::WinePrefix, kWinePrefixDepth},
        {"/tmp/x/usr/share/games/quake2", PlaceKind::System, 0},
    };
    EXPECT_EQ(searchRoots(places, {"/home/ann/.local/share/Steam", "/mnt/lib/"}), expected);
}

TEST(SearchRoots, DefaultSystemFoldersAndNoHomeFolders) {
    // With no home and no system folders given, only the two default system folders remain.
    SearchPlaces places; // no home known
    const Roots expected{
        {"/usr/local/games/quake2", PlaceKind::System, 0},
        {"/usr/share/games/quake2", PlaceKind::System, 0},
    };
    EXPECT_EQ(searchRoots(places, {}), expected);
}

// On Windows the Wine prefix is not used, and the home folder gives no root. The GOG registry
// paths, with the empty one dropped, come before the default C:\GOG Games. C:\Quake2 and
// C:\Games\Quake2 are the system folders.
TEST(SearchRoots, OnWindowsUseTheRegistrysSteamAndTheUsualFolders) {
    SearchPlaces places;
    places.style = windowsPaths();
    places.home = "C:\\Users\\ann";
    places.winePrefix = "ignored";
    places.remembered = {"D:\\Games\\Quake2\\"};
    places.gogRegistryPaths = {"E:\\GOG\\Quake II", ""};
    const Roots expected{
        {"D:\\Games\\Quake2\\", PlaceKind::Remembered, 0},
        {"C:\\Program Files (x86)\\Steam\\steamapps\\common\\Quake 2", PlaceKind::Steam, 0},
        {"E:\\GOG\\Quake II", PlaceKind::Gog, 0},
        {"C:\\GOG Games\\Quake II", PlaceKind::Gog, 0},
        {"C:\\Quake2", PlaceKind::System, 0},
        {"C:\\Games\\Quake2", PlaceKind::System, 0},
    };
    EXPECT_EQ(searchRoots(places, {"C:\\Program Files (x86)\\Steam"}), expected);
}

// Only "windows", in any letter case, is skipped below a Wine prefix; other folder names there are
// searched.
TEST(SkippedBelowWinePrefix, OnlyWindowsOwnFolder) {
    EXPECT_TRUE(skippedBelowWinePrefix("windows"));
    EXPECT_TRUE(skippedBelowWinePrefix("Windows"));
    EXPECT_FALSE(skippedBelowWinePrefix("Program Files (x86)"));
    EXPECT_FALSE(skippedBelowWinePrefix("GOG Games"));
}

} // namespace
