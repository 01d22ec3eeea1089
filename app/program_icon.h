// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QIcon>

namespace vexo::app {

// The program's icon at every size the desktop draws it, the same pictures the desktop entry
// installs.
QIcon programIcon();

} // namespace vexo::app
