// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for vexo-cli: a QtCore program that starts and prints one line.
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::puts("done");
    return 0;
}
