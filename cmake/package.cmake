# The Debian package that scripts/package builds with `cpack -G DEB`: vexo_VERSION_ARCH.deb, its
# library dependencies read from the programs themselves.
set(VEXO_MAINTAINER "The Vexo developers <vexo@vexo.github.io>"
    CACHE STRING "The Debian package's Maintainer field")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vexo)
set(CPACK_PACKAGE_VENDOR "The Vexo developers")
set(CPACK_PACKAGE_HOMEPAGE_URL ${VEXO_HOMEPAGE})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VEXO_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "wizard that sets up a Quake II deathmatch against Gladiator bots
Vexo sets up a Quake II deathmatch against computer bots (the Gladiator bot)
in a minute, without hand-editing config files. A small wizard lets you tick
bots from a roster of eighteen, pick a start map and set the rules, then start
a free-for-all at once or set up a two-team match with team skins, rosters and
orders for your bots, optionally under the tourney mod. Vexo writes the Quake II
console scripts into your Quake II directory and starts the game.
.
vexo-cli does the same from the command line, for scripts and servers.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its window-system plugin at run time, so no library names the package holding it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The form fonts' nearest faces on a Debian desktop.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2 | fonts-liberation")

include(CPack)
