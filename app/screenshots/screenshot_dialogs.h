// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "dialogs.h"

#include <QString>

#include <cstdio>
#include <deque>
#include <optional>

namespace vexo::app {

// The boxes and file dialogs of the photographed windows: a file dialog gives the next of the files
// queued, a folder dialog is cancelled, and a message is printed instead of shown (and, asking to
// go on, answered with OK), so that nothing stands in front of a window being photographed.
class ScreenshotDialogs : public pages::Dialogs {
public:
    std::deque<QString> files;

    void message(QWidget*, const QString& text) override { print(text); }
    bool confirm(QWidget*, const QString& text) override {
        print(text);
        return true;
    }
    void error(QWidget*, const QString& text) override { print(text); }
    std::optional<QString> openFile(QWidget*, const QString&, const QString&) override {
        if (files.empty())
            return std::nullopt;
        const QString file = files.front();
        files.pop_front();
        return file;
    }
    std::optional<QString> chooseFolder(QWidget*, const QString&) override { return std::nullopt; }

private:
    static void print(const QString& text) { std::printf("message: %s\n", qPrintable(text)); }
};

} // namespace vexo::app
