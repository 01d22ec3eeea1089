// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "map_scan.h"
#include "path_style.h"

#include <QDialog>
#include <QString>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

class QThread;

namespace Ui {
class MapChooser;
}

namespace vexo::pages {

class Dialogs;
class MapListModel;
class MapFilterModel;

// The map dialog's "&Browse": every map the game can load for the match, by name and title, with
// a mark on those the Gladiator bot can play, and the classic file dialog for a .bsp elsewhere.
// It opens at once and fills while a scan runs on its own thread.
class MapChooser : public QDialog {
    Q_OBJECT

public:
    // How the maps are found: scanMaps, or a stand-in in tests. It runs on the scan's thread.
    using Scanner = std::function<MapScanSummary(const MapTree&, const MapScanCallbacks&)>;
    // The progress bar shows once a scan has run this long.
    static constexpr std::chrono::milliseconds kProgressDelay{250};

    // The file dialog, opened by `dialogs`, opens in `browseDirectory`; a file chosen there
    // becomes a map name by mapNameFromPath with `style`.
    MapChooser(MapTree tree, QString browseDirectory, PathStyle style, Dialogs& dialogs,
               QWidget* parent = nullptr, Scanner scanner = scanWholeTree);
    // Stops the scan and waits for its thread.
    ~MapChooser() override;

    // The map chosen; read it once exec() returned Accepted.
    QString chosenName() const { return chosen_; }
    bool scanFinished() const { return finished_; }

private:
    static MapScanSummary scanWholeTree(const MapTree& tree, const MapScanCallbacks& callbacks);

    void startScan(Scanner scanner);
    void receive(std::vector<FoundMap> maps);
    void showProgress(std::size_t done, std::size_t total);
    void finish(const MapScanSummary& summary);
    void filterChanged(const QString& text);
    void updateOk();
    void choose(const QModelIndex& index);
    void chooseSelected();
    void chooseFile();

    std::unique_ptr<Ui::MapChooser> ui;
    MapTree tree_;
    QString browseDirectory_;
    PathStyle style_;
    Dialogs& dialogs_;
    MapListModel* maps_;
    MapFilterModel* shown_;
    QString chosen_;
    QTimer progressDelay_;
    bool finished_ = false;
    std::atomic<bool> cancel_ = false;
    std::unique_ptr<QThread> thread_;
};

} // namespace vexo::pages
