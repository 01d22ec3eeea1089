// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vexo::cli {

// vexo-cli's exit status: done, the machine failed (a file not written, the game not started or
// ended with an error), or a choice refused (nothing written).
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
// --find-installs and --list-maps found nothing.
inline constexpr int kExitNothingFound = 1;
inline constexpr int kExitRefused = 2;

} // namespace vexo::cli
