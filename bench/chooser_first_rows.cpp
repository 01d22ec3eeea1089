// SPDX-License-Identifier: GPL-3.0-or-later
// How soon the map chooser shows its first rows, offscreen, on a collector's tree: from the
// chooser being made (the user's click on "&Browse") to the first paint of its list holding rows,
// against one frame at 60 Hz. Also the time until the scan has filled it.
//   chooser_first_rows QUAKE2DIR [RUNS]
#include "dialogs.h"
#include "map_chooser.h"
#include "path_style.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Notes the first paint of the list's viewport once rows are in it.
class FirstRows : public QObject {
public:
    FirstRows(QTreeView* list, const QElapsedTimer& clock) : list_(list), clock_(clock) {
        list->viewport()->installEventFilter(this);
        connect(list->model(), &QAbstractItemModel::rowsInserted, this, [this] {
            if (rowsMs < 0)
                rowsMs = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
        });
    }
    double ms = -1;      // first paint with rows
    double rowsMs = -1;  // first rows in the list's model
    double paintMs = -1; // first paint at all

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            const double now = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
            if (paintMs < 0)
                paintMs = now;
            if (ms < 0 && list_->model()->rowCount() > 0)
                ms = now;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTreeView* list_;
    const QElapsedTimer& clock_;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const auto n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 21;
    const vexo::MapTree tree{std::string(argv[1]) + "/", "gladiator"};
    vexo::pages::StandardDialogs dialogs;
    std::vector<double> first;
    std::vector<double> filled;
    std::vector<double> rowsIn;
    std::vector<double> painted;
    int rows = 0;
    for (int r = 0; r < runs + 1; ++r) {
        QElapsedTimer clock;
        clock.start();
        vexo::pages::MapChooser chooser(tree, QString(), vexo::posixPaths(), dialogs);
        auto* list = chooser.findChild<QTreeView*>(QStringLiteral("MapList"));
        FirstRows watch(list, clock);
        chooser.show();
        while (!chooser.scanFinished() || watch.ms < 0)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        const double done = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        rows = list->model()->rowCount();
        if (r == 0)
            continue; // the first run warms the page cache and the fonts
        first.push_back(watch.ms);
        filled.push_back(done);
        rowsIn.push_back(watch.rowsMs);
        painted.push_back(watch.paintMs);
    }
    const double frame = 1000.0 / 60;
    std::printf("chooser first rows: %.1f ms (one frame at 60 Hz: %.1f ms), all %d maps listed "
                "after %.1f ms (medians of %d runs)\n",
                median(first), frame, rows, median(filled), runs);
    std::printf("  first paint of the list %.1f ms, first rows in its model %.1f ms\n",
                median(painted), median(rowsIn));
    std::printf("ratio chooser first rows/one frame: %.2f (aim <= 1.0)\n", median(first) / frame);
    return 0;
}
