// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vexo {

// Blanks the program's arguments where the system keeps them for the process list, so that no
// other user sees them (a password among them) while the program runs, nor in any process it
// starts afterwards: the game's watcher is a fork of it and lives as long as the game. Call it once
// the arguments are copied. A no-op on Windows.
void hideArguments(int argc, char** argv);

} // namespace vexo
