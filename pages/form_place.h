// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QPoint>
#include <QWidget>

namespace vexo::pages {

// Places `page` centred over `below`, once, before it is first shown. A dialog without a place of
// its own is placed anew each time it shows, and a window manager that framed it before then
// lands it a title bar lower each time; a page given its place keeps it.
inline void placeOver(QWidget& page, const QWidget& below) {
    page.move(below.pos() +
              QPoint((below.width() - page.width()) / 2, (below.height() - page.height()) / 2));
}

} // namespace vexo::pages
