// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>

namespace vexo::app {

// Keeps the title bar of a window whose caption is empty really empty. Given an empty title, Qt's
// X11 platform puts the application name ("vexo") into _NET_WM_NAME, which desktops show; this
// empties the property again whenever such a window shows or its caption becomes empty. Other
// platforms are left as they are.
class EmptyTitles : public QObject {
public:
    explicit EmptyTitles(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace vexo::app
