// SPDX-License-Identifier: GPL-3.0-or-later
// Saves a PNG of the splash and of every form, each as it first shows, and of the map chooser
// listing the stock maps, into the folder given (screenshot_setup.h: the folder, a dark palette).
#include "catalogue.h"
#include "map_chooser.h"
#include "no_machine.h"
#include "platform.h"
#include "screenshot_dialogs.h"
#include "screenshot_setup.h"
#include "wizard.h"

#include <QApplication>
#include <QRegularExpression>
#include <QWidget>

#include <cstdio>

namespace {

bool save(QWidget* window, const QString& folder, const QString& name) {
    window->show();
    QApplication::processEvents();
    const bool ok = window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    std::printf("%s %s %dx%d\n", ok ? "saved" : "FAILED", qPrintable(name), window->width(),
                window->height());
    return ok;
}

// The stock maps as a scan of a stock install finds them, the bots able to play the first four.
vexo::MapScanSummary stockMaps(const vexo::MapTree&, const vexo::MapScanCallbacks& callbacks) {
    std::vector<vexo::FoundMap> maps;
    for (const vexo::Map& map : vexo::mapCatalogue())
        maps.push_back(
            {std::string(map.name), std::string(map.title), map.index <= 4, "baseq2/pak0.pak"});
    callbacks.batch(maps);
    callbacks.progress(maps.size(), maps.size());
    vexo::MapScanSummary summary;
    summary.maps = maps.size();
    return summary;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString folder = vexo::app::prepareScreenshots();
    vexo::app::NoMachine machine;
    vexo::app::ScreenshotDialogs dialogs;
    vexo::app::Wizard wizard(machine, dialogs, vexo::nativePaths(), vexo::homeDirectory(),
                             vexo::VexoSettings{});
    bool ok = true;
    wizard.showSplash();
    ok &= save(wizard.splash(), folder, QStringLiteral("splash"));
    wizard.createForms();
    wizard.splash()->hide();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        static const QRegularExpression form(QStringLiteral("^T(Form\\d|Map|Directory)$"));
        if (!form.match(window->objectName()).hasMatch())
            continue;
        ok &= save(window, folder, window->objectName());
        window->hide();
    }
    vexo::pages::MapChooser chooser(vexo::MapTree{}, QString(), vexo::nativePaths(), dialogs,
                                    nullptr, stockMaps);
    chooser.show();
    while (!chooser.scanFinished())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ok &= save(&chooser, folder, QStringLiteral("MapChooser"));
    return ok ? 0 : 1;
}
