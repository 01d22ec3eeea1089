# SPDX-License-Identifier: GPL-3.0-or-later
# Builds for 64-bit Windows with Debian's mingw-w64 cross compiler, the variant with POSIX
# threads (std::thread and std::mutex need it). Used for Vexo and for the Qt and GoogleTest it
# builds against: scripts/test-windows.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VEXO_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${VEXO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VEXO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VEXO_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${VEXO_MINGW_TRIPLE}-gcc-ar-posix)
set(CMAKE_RANLIB ${VEXO_MINGW_TRIPLE}-gcc-ranlib-posix)

set(CMAKE_FIND_ROOT_PATH /usr/${VEXO_MINGW_TRIPLE})
# Programs run on the build machine; libraries and headers are the target's. Prefixes given on
# the command line (CMAKE_PREFIX_PATH, the built Qt and GoogleTest) are searched as they are.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# The programs carry the compiler's own runtime, so that Wine or Windows needs no DLL beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
