// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for the wizard's start-up: a Qt Widgets program that shows one empty window and
// quits once it is painted and nothing is left to do. With --text the window shows one line of
// text, which costs the font set-up that any window with words pays.
#include "quit_when_shown.h"

#include <QApplication>
#include <QLabel>

#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool text = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    QLabel window(text ? QStringLiteral("One line of text") : QString());
    window.show();
    new vexo::bench::QuitWhenShown(&window);
    return QApplication::exec();
}
