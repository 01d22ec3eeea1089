// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace vexo::pages {

// The forms are laid out in pixels, so their fonts are too: the Designer files give point sizes
// as designed at 96 dpi, and this pins each explicitly set size to its pixel size (8 pt -> 11 px)
// whatever the screen's dpi. Fonts the machine lacks fall back to the nearest one it has.
void applyFormFonts(QWidget* form);

// The face that draws `family` on a machine with the `installed` families: the family itself or,
// for a face the forms name, the nearest one the machine has.
QString fallbackFace(const QString& family, const QStringList& installed);

} // namespace vexo::pages
