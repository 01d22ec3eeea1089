// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QColor>
#include <QPalette>

namespace vexo::app {

// A dark palette such as a desktop's dark theme gives the program: light text on dark grounds,
// the shades of frames darker and lighter than the window. For the screenshots and the tests that
// look at the windows in it.
inline QPalette darkPalette() {
    const QColor window(53, 53, 53);
    const QColor text(224, 224, 224);
    QPalette p(text, window, window.lighter(150), window.darker(200), window.darker(130), text,
               QColor(255, 255, 255), QColor(35, 35, 35), window);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, QColor(35, 35, 35));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    p.setColor(QPalette::Link, QColor(90, 160, 230));
    p.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
    const QColor disabled(130, 130, 130);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    return p;
}

} // namespace vexo::app
