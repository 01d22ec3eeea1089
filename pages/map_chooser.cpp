// SPDX-License-Identifier: GPL-3.0-or-later
#include "map_chooser.h"

#include "ui_map_chooser.h"

#include "console_text.h"
#include "core_text.h"
#include "dialogs.h"
#include "directories.h"
#include "enter_key.h"
#include "form_fonts.h"
#include "map_list_model.h"
#include "tool_tips.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QThread>

#include <algorithm>

namespace vexo::pages {

// The scan is started last, once the progress timer it relies on is connected and the table is
// ready to take the first batch of rows.
MapChooser::MapChooser(MapTree tree, QString browseDirectory, PathStyle style, Dialogs& dialogs,
                       QWidget* parent, Scanner scanner)
    : QDialog(parent), ui(std::make_unique<Ui::MapChooser>()), tree_(std::move(tree)),
      browseDirectory_(std::move(browseDirectory)), style_(std::move(style)), dialogs_(dialogs),
      maps_(new MapListModel(this)), shown_(new MapFilterModel(this)) {
    ui->setupUi(this);
    applyFormFonts(this);
    wrapToolTips();
    // The proxy is sorted by name before any row exists, so each batch the scan appends takes its
    // place in name order as it arrives.
    shown_->setSourceModel(maps_);
    shown_->sort(MapListModel::Name);
    ui->MapList->setModel(shown_);
    auto* header = ui->MapList->header();
    header->setStretchLastSection(true);
    // Widths in pixels for the first three columns; the last one, Source, stretches to fill what
    // is left.
    header->resizeSection(MapListModel::Name, 130);
    header->resizeSection(MapListModel::Title, 220);
    header->resizeSection(MapListModel::Bots, 40);
    // This text stays until the first progress report or the end of the scan replaces it.
    ui->StatusLabel->setText(QStringLiteral("Looking for maps..."));

    connect(ui->FilterEdit, &QLineEdit::textChanged, this, &MapChooser::filterChanged);
    connect(ui->MapList, &QAbstractItemView::activated, this, &MapChooser::choose);
    // OK follows the selection, but no selection change fires for the empty list at the start, so
    // updateOk is also called once below to disable it.
    connect(ui->MapList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MapChooser::updateOk);
    connect(ui->OkButton, &QPushButton::clicked, this, &MapChooser::chooseSelected);
    connect(ui->CancelButton, &QPushButton::clicked, this, &MapChooser::reject);
    connect(ui->FileButton, &QPushButton::clicked, this, &MapChooser::chooseFile);
    pressFocusedButtonsWithEnter(*this);
    updateOk();

    // A scan that ends within kProgressDelay never shows the bar; finish stops the timer, and the
    // check below still keeps the bar hidden if finish has already run.
    progressDelay_.setSingleShot(true);
    connect(&progressDelay_, &QTimer::timeout, this, [this] {
        if (!finished_)
            ui->ScanProgress->show();
    });
    startScan(std::move(scanner));
}

// cancel_ is set before the wait, so a scanner that polls callbacks.cancel can stop early; the
// wait keeps the thread from outliving tree_ and cancel_, which it reads.
MapChooser::~MapChooser() {
    cancel_ = true;
    thread_->wait();
}

// The default Scanner: the whole scan by scanMaps, run on the scan's thread.
MapScanSummary MapChooser::scanWholeTree(const MapTree& tree, const MapScanCallbacks& callbacks) {
    return scanMaps(tree, callbacks);
}

void MapChooser::startScan(Scanner scanner) {
    progressDelay_.start(kProgressDelay);
    // A range of 0 to 0 draws the bar as busy, with no fraction shown.
    ui->ScanProgress->setRange(0, 0); // busy until the number of maps is known
    // The scan reports on its own thread; each report is queued to this dialog, and reports
    // still queued when it closes are dropped with it.
    thread_.reset(QThread::create([this, scanner = std::move(scanner)] {
        // The callbacks are built on the scan's thread and point at this dialog's members, which
        // the destructor keeps alive until the thread ends.
        MapScanCallbacks callbacks;
        callbacks.cancel = &cancel_;
        // Each batch is moved into the queued call, so the vector passes to the dialog's thread
        // without being shared between threads.
        callbacks.batch = [this](std::vector<FoundMap> maps) {
            QMetaObject::invokeMethod(
                this, [this, maps = std::move(maps)]() mutable { receive(std::move(maps)); },
                Qt::QueuedConnection);
        };
        callbacks.progress = [this](std::size_t done, std::size_t total) {
            QMetaObject::invokeMethod(
                this, [this, done, total] { showProgress(done, total); }, Qt::QueuedConnection);
        };
        // finish is queued after every batch this thread posted, and Qt delivers queued calls to
        // one receiver in order, so the count in finish includes every row.
        const MapScanSummary summary = scanner(tree_, callbacks);
        QMetaObject::invokeMethod(
            this, [this, summary] { finish(summary); }, Qt::QueuedConnection);
    }));
    thread_->start();
}

void MapChooser::receive(std::vector<FoundMap> maps) {
    maps_->append(std::move(maps));
}

void MapChooser::showProgress(std::size_t done, std::size_t total) {
    // Once a total is known the bar switches from busy to a fraction: done 3 of total 12 fills a
    // quarter and reads "3 of 12".
    ui->ScanProgress->setRange(0, static_cast<int>(total));
    ui->ScanProgress->setValue(static_cast<int>(done));
    ui->StatusLabel->setText(
        QStringLiteral("Reading map titles: %1 of %2...").arg(done).arg(total));
}

void MapChooser::finish(const MapScanSummary& summary) {
    finished_ = true;
    progressDelay_.stop();
    ui->ScanProgress->hide();
    QString status;
    // With no rows, the searched directories are listed joined by " and ", e.g. two directories
    // give "Looked in A and B".
    if (maps_->rowCount() == 0) {
        QStringList places;
        for (const auto& dir : summary.searched)
            places << fromCore(shownValue(dir));
        status = QStringLiteral("No maps found. Looked in %1: pak0.pak to pak9.pak, and .bsp files "
                                "in their maps folders.")
                     .arg(places.join(QStringLiteral(" and ")));
    } else {
        // The bots can play a map only when it has a navigation file, which is what botNavigation
        // marks.
        const auto playable = std::count_if(maps_->maps().begin(), maps_->maps().end(),
                                            [](const FoundMap& m) { return m.botNavigation; });
        status = QStringLiteral("%1 maps; the bots can play the %2 marked \u2713.")
                     .arg(maps_->rowCount())
                     .arg(playable);
    }
    // Each note becomes one line of the label's tooltip; trimmed drops the last newline, and with
    // no notes the tooltip is empty.
    QString skipped;
    for (const auto& note : summary.notes)
        skipped += fromCore(formatNote(note)) + QLatin1Char('\n');
    if (!summary.notes.empty())
        status += QStringLiteral(" %1 file(s) skipped (hold the mouse here for why).")
                      .arg(summary.notes.size());
    ui->StatusLabel->setText(status);
    ui->StatusLabel->setToolTip(skipped.trimmed());
}

// Filtering can drop the selected row from view; if nothing stays selected, the first shown row is
// made current so Enter picks it.
void MapChooser::filterChanged(const QString& text) {
    shown_->setFilterText(text);
    // The first match is chosen with Enter unless a shown map is already selected.
    auto* selection = ui->MapList->selectionModel();
    if (!selection->hasSelection() && shown_->rowCount() > 0)
        ui->MapList->setCurrentIndex(shown_->index(0, 0));
    updateOk();
}

// OK is enabled only while a row is selected.
void MapChooser::updateOk() {
    ui->OkButton->setEnabled(ui->MapList->selectionModel()->hasSelection());
}

// The index comes from the proxy; NameRole gives the map's name whichever column was activated.
void MapChooser::choose(const QModelIndex& index) {
    if (!index.isValid())
        return;
    chosen_ = index.data(MapListModel::NameRole).toString();
    accept();
}

// selectedRows gives one index per selected row; the first one is chosen.
void MapChooser::chooseSelected() {
    const auto rows = ui->MapList->selectionModel()->selectedRows();
    if (!rows.isEmpty())
        choose(rows.front());
}

// Cancelling the file dialog leaves the chooser open; a chosen .bsp path is turned into a map name
// by mapNameFromPath with the style the dialog was given.
void MapChooser::chooseFile() {
    const auto file =
        dialogs_.openFile(this, browseDirectory_, QStringLiteral(".bsp files (*.bsp)"));
    if (!file)
        return;
    chosen_ = fromCore(mapNameFromPath(toCore(*file), style_));
    accept();
}

} // namespace vexo::pages
