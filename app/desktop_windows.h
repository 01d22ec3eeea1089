// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;

namespace vexo::app {

// What every window of the program shares on the desktop, set once on the application: the
// program's icon, and a title bar left empty where a form's caption is empty.
void dressWindows(QApplication& app);

} // namespace vexo::app
