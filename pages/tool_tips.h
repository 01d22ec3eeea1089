// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vexo::pages {

// Tooltips wrap at a readable width. Qt shows a plain-text tooltip on one line as wide as half
// the screen (1,280 pixels on a wide one) and wraps only rich text, at about 80 characters: from
// the first call on, every plain tooltip of the program is shown as rich text of the same words,
// its line breaks kept. The controls keep their tooltips as plain text.
void wrapToolTips();

// A plain tooltip as the rich text that shows it wrapped.
QString wrappedToolTip(const QString& plain);

} // namespace vexo::pages
