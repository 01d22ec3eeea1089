// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop_windows.h"

#include "empty_titles.h"
#include "program_icon.h"

#include <QApplication>

namespace vexo::app {

// The filter, owned by app as its parent, sees the events of every object in the program.
void dressWindows(QApplication& app) {
    QApplication::setWindowIcon(programIcon());
    app.installEventFilter(new EmptyTitles(&app));
}

} // namespace vexo::app
