// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_icon.h"

#include <QString>

static void initProgramIconResource() {
    Q_INIT_RESOURCE(program_icon);
}

namespace vexo::app {

QIcon programIcon() {
    // The pictures live in this static library, whose resources are not registered by themselves.
    initProgramIconResource();
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/vexo-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace vexo::app
