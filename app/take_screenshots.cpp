// SPDX-License-Identifier: GPL-3.0-or-later
// Saves a PNG of the splash and of every form, each as it first shows, into the folder given.
#include "no_machine.h"
#include "platform.h"
#include "wizard.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QWidget>

#include <cstdio>

namespace {

// Shows the window and runs pending events so it paints before `grab()` copies its contents. It
// writes the result to `folder/name.png`, prints "saved" or "FAILED" with the window's size, and
// returns whether the file was written.
bool save(QWidget* window, const QString& folder, const QString& name) {
    window->show();
    QApplication::processEvents();
    const bool ok = window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    std::printf("%s %s %dx%d\n", ok ? "saved" : "FAILED", qPrintable(name), window->width(),
                window->height());
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString folder =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(folder);
    vexo::app::NoMachine machine;
    vexo::app::Wizard wizard(machine, vexo::nativePaths(), vexo::homeDirectory(),
                             vexo::VexoSettings{});
    // `ok` is combined with `&=`, so one failed save makes the exit code 1 while every later
    // window is still tried.
    bool ok = true;
    wizard.showSplash();
    ok &= save(wizard.splash(), folder, QStringLiteral("splash"));
    wizard.createForms();
    wizard.splash()->hide();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // The pattern must match the whole object name: "TForm3", "TMap" and "TDirectory" match,
        // but "TForm12" does not. Top-level widgets with any other name, such as the splash, are
        // skipped.
        static const QRegularExpression form(QStringLiteral("^T(Form\\d|Map|Directory)$"));
        if (!form.match(window->objectName()).hasMatch())
            continue;
        ok &= save(window, folder, window->objectName());
        // Each form is hidden after its shot so that the next one shows alone.
        window->hide();
    }
    return ok ? 0 : 1;
}
