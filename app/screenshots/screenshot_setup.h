// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "dark_palette.h"

#include <QApplication>
#include <QDir>
#include <QStringList>

namespace vexo::app {

// What the screenshot programs take: the folder to save into (default "screenshots"), and
// --dark to draw the windows in a dark palette, as under a desktop's dark theme. The scale comes
// from the environment (QT_SCALE_FACTOR=2 for 200 %). Returns the folder, made if missing.
inline QString prepareScreenshots() {
    QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.removeAll(QStringLiteral("--dark")) > 0)
        QApplication::setPalette(darkPalette());
    const QString folder = arguments.value(0, QStringLiteral("screenshots"));
    QDir().mkpath(folder);
    return folder;
}

} // namespace vexo::app
