// SPDX-License-Identifier: GPL-3.0-or-later
// The map chooser of the map dialog's "&Browse", driven by object name: it lists a real tree's
// maps sorted by name with the bots' mark, fills while its scan runs, filters, hands back the
// chosen name, offers the classic file dialog, and says where it looked when it found nothing.
#include "bots_page.h"
#include "dark_palette.h"
#include "fake_machine.h"
#include "gui_support.h"
#include "map_chooser.h"
#include "map_dialog.h"
#include "map_fixtures.h"
#include "scripted_dialogs.h"
#include "wizard.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

using namespace vexo;
using namespace vexo::pages;
using vexo::testing::click;
using vexo::testing::control;
using vexo::testing::onNextModal;

namespace {

namespace fs = std::filesystem;

// Object names of the chooser's controls.
const QString kList = QStringLiteral("MapList");
const QString kFilter = QStringLiteral("FilterEdit");
const QString kStatus = QStringLiteral("StatusLabel");
const QString kProgress = QStringLiteral("ScanProgress");
const QString kOk = QStringLiteral("OkButton");
const QString kFile = QStringLiteral("FileButton");

// Creates the parent directories first, so nested paths such as baseq2/maps/dm can be written. The
// unnamed ofstream is flushed and closed at the end of the statement, so the file is complete
// before the next call.
void put(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Stock maps in baseq2/pak0.pak, a loose one that overrides q2dm2 in the Gladiator directory, a
// nested loose map, navigation files for some, and a broken pak.
void makeTree(const fs::path& root) {
    using testing::bspTitled;
    // Four maps in one pak. The gladiator directory also has a loose q2dm2, so the list must show
    // that loose copy's title and source instead of "Tokay's Towers" from the pak.
    put(root / "baseq2" / "pak0.pak", testing::pak({{"maps/q2dm1.bsp", bspTitled("The Edge")},
                                                    {"maps/q2dm2.bsp", bspTitled("Tokay's Towers")},
                                                    {"maps/q2dm3.bsp", bspTitled("The Frag Pipe")},
                                                    {"maps/q2dm8.bsp", bspTitled("WareHouse")}}));
    // These six bytes are the file the status tooltip names as skipped, "too short for a pak
    // header (6 bytes)".
    put(root / "baseq2" / "pak1.pak", "no pak");
    // Lies one folder below maps, so its listed name keeps the folder and becomes dm/arena.
    put(root / "baseq2" / "maps" / "dm" / "arena.bsp", bspTitled("Edgy Arena"));
    put(root / "gladiator" / "maps" / "q2dm2.bsp", bspTitled("Towers, bot edition"));
    // Only q2dm1 and q2dm2 get navigation files, and they are the two rows expected to carry the
    // bots' mark.
    put(root / "gladiator" / "maps" / "q2dm1.aas", "aas");
    put(root / "gladiator" / "maps" / "q2dm2.aas", "aas");
}

// Reads the display text of one column, row by row in the model's order, so the result is the
// order the user sees after sorting and filtering.
QStringList column(const QTreeView* view, int column) {
    QStringList values;
    const auto* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row)
        values << model->index(row, column).data().toString();
    return values;
}

// Returns the first row whose name column equals the name, or an invalid index when no row
// matches.
QModelIndex rowOf(const QTreeView* view, const QString& name) {
    const auto* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, 0).data().toString() == name)
            return model->index(row, 0);
    return {};
}

void doubleClick(QTreeView* view, const QString& name) {
    const QModelIndex index = rowOf(view, name);
    // On failure QVERIFY2 returns only from this helper, and the test then fails at its next
    // check.
    QVERIFY2(index.isValid(), qPrintable(name + " is not listed"));
    const QPoint at = view->visualRect(index).center();
    // A plain click comes first so the row is selected when the double click lands on it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

// A scan that the test moves on step by step.
struct SteppedScan {
    // Written by the test and read in the scanner's loop, which runs while the test goes on, so it
    // is atomic.
    std::atomic<bool> release = false;
    // The lambda captures this, so the SteppedScan must outlive the chooser. Both tests that use
    // it declare the scan before the chooser.
    MapChooser::Scanner scanner() {
        return [this](const MapTree&, const MapScanCallbacks& callbacks) {
            callbacks.progress(0, 3);
            // Sent out of order (zed before alpha), so the expected alpha, zed shows that the
            // chooser sorts what it receives.
            callbacks.batch({{"zed", "Last", false, "baseq2/pak0.pak"},
                             {"alpha", "First", true, "baseq2/pak0.pak"}});
            // This 2 of 3 is what the bar's value and the "Reading map titles: 2 of 3..." label
            // are checked against.
            callbacks.progress(2, 3);
            // Polls every 5 ms until the test releases it or the chooser sets the flag that
            // callbacks.cancel points at.
            while (!release && !*callbacks.cancel)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            MapScanSummary summary;
            // A cancelled scan returns at once, marked cancelled, and never sends the third map.
            if (*callbacks.cancel) {
                summary.cancelled = true;
                return summary;
            }
            // Sorts between alpha and zed, so the final list checks that late rows are merged in
            // order.
            callbacks.batch({{"middle", "Between", false, "baseq2/maps/middle.bsp"}});
            callbacks.progress(3, 3);
            summary.maps = 3;
            return summary;
        };
    }
};

} // namespace

// QtTest runs each private slot as a test, with init before it and cleanup after it. A slot ending
// in _data supplies the rows for the slot of the same name, which then runs once per row.
class MapChooserTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsTheTreeSortedByNameWithTheBotsMark();
    void fillsAndShowsProgressWhileTheScanRuns();
    void closingStopsTheScan();
    void filter_data();
    void filter();
    void choosesByDoubleClickOrOk();
    void fileDialog_data();
    void fileDialog();
    void saysWhereItLookedWhenItFindsNothing();
    void browseFillsTheMapDialog();
    void keyboardFollowsTheLayout();
    void theBotsMarkStandsOutInEitherPalette_data();
    void theBotsMarkStandsOutInEitherPalette();

private:
    // A chooser on the test's tree, shown, its scan finished.
    std::unique_ptr<MapChooser> openChooser();
    // Valid only after init has created the object.
    testing::ScriptedDialogs& dialogs() { return *dialogs_; }

    // One temporary directory serves every test. That is why init rebuilds the tree each time.
    QTemporaryDir dir_;
    fs::path root_;
    MapTree tree_;
    std::unique_ptr<testing::ScriptedDialogs> dialogs_;
    testing::Watchdog watchdog_;
    testing::ThreadMisuse threadMisuse_;
};

void MapChooserTest::init() {
    QVERIFY(dir_.isValid());
    root_ = fs::path(dir_.path().toStdString());
    // A previous test may have deleted these trees, so they are wiped and written again to start
    // each test from the same files.
    fs::remove_all(root_ / "baseq2");
    fs::remove_all(root_ / "gladiator");
    makeTree(root_);
    // The second field names the gladiator directory. The status text lists it before baseq2, and
    // its q2dm2 wins over the pak's.
    tree_ = {root_.string() + "/", "gladiator"};
    dialogs_ = std::make_unique<testing::ScriptedDialogs>();
    // Started last here and stopped first in cleanup, so the two helpers bracket only the test
    // body.
    threadMisuse_.watch();
    watchdog_.start();
}

void MapChooserTest::cleanup() {
    // Both helpers are stopped before any check, because a failing QCOMPARE returns at once and
    // would leave them running.
    watchdog_.stop();
    const QStringList misuse = threadMisuse_.stop();
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // Any message a test caused but did not take out itself fails the test here.
    QCOMPARE(dialogs().takeMessages(), QStringList());
    QVERIFY2(misuse.isEmpty(), qPrintable(misuse.join(QLatin1Char('\n'))));
}

std::unique_ptr<MapChooser> MapChooserTest::openChooser() {
    // The folder given here is the one the file dialog must open at; fileDialog checks it.
    auto chooser = std::make_unique<MapChooser>(tree_, QStringLiteral("/elsewhere/baseq2/maps"),
                                                posixPaths(), dialogs());
    chooser->show();
    // Only warns on timeout, because callers check scanFinished themselves and fail with a clearer
    // message.
    if (!QTest::qWaitFor([&] { return chooser->scanFinished(); }))
        qWarning("the scan did not finish");
    return chooser;
}

void MapChooserTest::listsTheTreeSortedByNameWithTheBotsMark() {
    const auto chooser = openChooser();
    QVERIFY(chooser->scanFinished());
    const auto* list = control<QTreeView>(chooser.get(), kList);
    // "dm/arena" comes first because "d" sorts before "q".
    QCOMPARE(column(list, 0), (QStringList{"dm/arena", "q2dm1", "q2dm2", "q2dm3", "q2dm8"}));
    QCOMPARE(column(list, 1), (QStringList{"Edgy Arena", "The Edge", "Towers, bot edition",
                                           "The Frag Pipe", "WareHouse"}));
    // The mark is the check-mark character, set only on the two maps with navigation files.
    QCOMPARE(column(list, 2), (QStringList{"", "\u2713", "\u2713", "", ""}));
    QCOMPARE(column(list, 3),
             (QStringList{"baseq2/maps/dm/arena.bsp", "baseq2/pak0.pak", "gladiator/maps/q2dm2.bsp",
                          "baseq2/pak0.pak", "baseq2/pak0.pak"}));
    const auto* model = list->model();
    // A name is bold exactly when its row carries the mark.
    for (int row = 0; row < model->rowCount(); ++row) {
        const bool marked = !model->index(row, 2).data().toString().isEmpty();
        QCOMPARE(model->index(row, 0).data(Qt::FontRole).value<QFont>().bold(), marked);
    }
    const auto* status = control<QLabel>(chooser.get(), kStatus);
    // The counts come from the tree: 5 maps, 2 of them with navigation files, and the one broken
    // pak1.pak skipped.
    QCOMPARE(status->text(), QStringLiteral("5 maps; the bots can play the 2 marked \u2713. 1 "
                                            "file(s) skipped (hold the mouse here for why)."));
    QCOMPARE(status->toolTip(),
             QStringLiteral("baseq2/pak1.pak: too short for a pak header (6 bytes)"));
    QVERIFY(!control<QProgressBar>(chooser.get(), kProgress)->isVisible());
}

void MapChooserTest::fillsAndShowsProgressWhileTheScanRuns() {
    SteppedScan scan;
    // The last argument replaces the real scan with the stepped one, and an empty folder is passed
    // for the file dialog.
    MapChooser chooser(tree_, QString(), posixPaths(), dialogs(), nullptr, scan.scanner());
    chooser.show();
    const auto* list = control<QTreeView>(&chooser, kList);
    auto* progress = control<QProgressBar>(&chooser, kProgress);
    // Rows come while the scan still runs; the bar shows once it has run a moment.
    QTRY_COMPARE(column(list, 0), (QStringList{"alpha", "zed"}));
    // The scanner is still parked in its wait loop at this point.
    QVERIFY(!chooser.scanFinished());
    QTRY_VERIFY(progress->isVisible());
    QCOMPARE(progress->maximum(), 3);
    QCOMPARE(progress->value(), 2);
    QCOMPARE(control<QLabel>(&chooser, kStatus)->text(),
             QStringLiteral("Reading map titles: 2 of 3..."));
    // Lets the scanner send "middle", report 3 of 3 and return.
    scan.release = true;
    QTRY_VERIFY(chooser.scanFinished());
    QCOMPARE(column(list, 0), (QStringList{"alpha", "middle", "zed"}));
    QVERIFY(!progress->isVisible());
}

void MapChooserTest::closingStopsTheScan() {
    SteppedScan scan;
    auto chooser = std::make_unique<MapChooser>(tree_, QString(), posixPaths(), dialogs(), nullptr,
                                                scan.scanner());
    chooser->show();
    // Waits for the first batch, so the scan is known to be parked in its loop when the chooser is
    // destroyed.
    QTRY_COMPARE(control<QTreeView>(chooser.get(), kList)->model()->rowCount(), 2);
    // The scan waits for a release that never comes: only the cancel lets the chooser go.
    chooser.reset();
}

void MapChooserTest::filter_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("nothing typed")
        << "" << QStringList{"dm/arena", "q2dm1", "q2dm2", "q2dm3", "q2dm8"};
    // "EDG" matches the titles "Edgy Arena" and "The Edge", regardless of case.
    QTest::newRow("a title, any case") << "EDG" << QStringList{"dm/arena", "q2dm1"};
    QTest::newRow("a name, any case") << "DM2" << QStringList{"q2dm2"};
    // The slash matches only the nested map's name.
    QTest::newRow("a folder of a name") << "dm/" << QStringList{"dm/arena"};
    // Matches "The Frag Pipe" only if the blanks are trimmed first.
    QTest::newRow("blanks around it") << "  pipe " << QStringList{"q2dm3"};
    // pak0 appears only in the source column, which the filter does not search.
    QTest::newRow("not where it was found") << "pak0" << QStringList{};
    QTest::newRow("no match") << "zzz" << QStringList{};
}

void MapChooserTest::filter() {
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    const auto chooser = openChooser();
    // keyClicks types one character at a time, so the filter is applied after each one.
    QTest::keyClicks(control<QLineEdit>(chooser.get(), kFilter), typed);
    const auto* list = control<QTreeView>(chooser.get(), kList);
    QCOMPARE(column(list, 0), shown);
    // Typing selects the first match, so that Enter takes it.
    if (!typed.isEmpty()) {
        // OK is enabled exactly when something matched, because the first match is selected.
        QCOMPARE(control<QPushButton>(chooser.get(), kOk)->isEnabled(), !shown.isEmpty());
        if (!shown.isEmpty()) {
            QTest::keyClick(control<QLineEdit>(chooser.get(), kFilter), Qt::Key_Return);
            QCOMPARE(chooser->result(), int(QDialog::Accepted));
            QCOMPARE(chooser->chosenName(), shown.front());
        }
    }
}

void MapChooserTest::choosesByDoubleClickOrOk() {
    auto chooser = openChooser();
    auto* list = control<QTreeView>(chooser.get(), kList);
    doubleClick(list, "q2dm3");
    QVERIFY(!chooser->isVisible());
    QCOMPARE(chooser->result(), int(QDialog::Accepted));
    QCOMPARE(chooser->chosenName(), QStringLiteral("q2dm3"));

    // Reassigning destroys the first chooser; the new one starts with no selection.
    chooser = openChooser();
    list = control<QTreeView>(chooser.get(), kList);
    auto* ok = control<QPushButton>(chooser.get(), kOk);
    QVERIFY2(!ok->isEnabled(), "OK with no map selected");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(rowOf(list, "dm/arena")).center());
    QVERIFY(ok->isEnabled());
    click(chooser.get(), kOk);
    QCOMPARE(chooser->result(), int(QDialog::Accepted));
    QCOMPARE(chooser->chosenName(), QStringLiteral("dm/arena"));
}

void MapChooserTest::fileDialog_data() {
    QTest::addColumn<QString>("chosen"); // empty: the file dialog is cancelled
    QTest::addColumn<QString>("name");
    // The name is the path below the maps folder, without the extension.
    QTest::newRow("below maps") << "/games/q2/baseq2/maps/dm/arena.bsp"
                                << "dm/arena";
    // With no maps folder in the path, the base name is kept and an upper-case extension is
    // dropped too.
    QTest::newRow("no maps folder") << "/home/ann/arena.BSP"
                                    << "arena";
    QTest::newRow("cancelled") << ""
                               << "";
}

void MapChooserTest::fileDialog() {
    QFETCH(QString, chosen);
    QFETCH(QString, name);
    const auto chooser = openChooser();
    // Scripts what the next file dialog returns; nullopt stands for Cancel.
    dialogs().setNextFile(chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen));
    click(chooser.get(), kFile);
    // The file dialog opened at the folder openChooser passed in, and only once.
    QCOMPARE(dialogs().takeFileDialogDirectories(), QStringList{"/elsewhere/baseq2/maps"});
    // A cancelled file dialog goes back to the list.
    QCOMPARE(chooser->isVisible(), chosen.isEmpty());
    QCOMPARE(chooser->chosenName(), name);
    if (!chosen.isEmpty())
        QCOMPARE(chooser->result(), int(QDialog::Accepted));
}

void MapChooserTest::saysWhereItLookedWhenItFindsNothing() {
    // Removing both trees leaves nothing to find, so the status explains where the scan looked.
    fs::remove_all(root_ / "baseq2");
    fs::remove_all(root_ / "gladiator");
    const auto chooser = openChooser();
    QCOMPARE(control<QTreeView>(chooser.get(), kList)->model()->rowCount(), 0);
    const QString root = QString::fromStdString(root_.string());
    // Gladiator is named before baseq2, each with native separators.
    QCOMPARE(control<QLabel>(chooser.get(), kStatus)->text(),
             QStringLiteral("No maps found. Looked in %1 and %2: pak0.pak to pak9.pak, and .bsp "
                            "files in their maps folders.")
                 .arg(QDir::toNativeSeparators(root + "/gladiator"),
                      QDir::toNativeSeparators(root + "/baseq2")));
}

void MapChooserTest::browseFillsTheMapDialog() {
    testing::FakeMachine machine;
    const auto wizard = testing::startWizard(machine, dialogs());
    auto& state = wizard->context().state;
    // Points the wizard at the test tree, so its chooser scans the same five maps.
    state.directories.quake2Dir = tree_.quake2Dir;
    onNextModal(QStringLiteral("TMap"), [](QWidget* dialog) {
        // Registered before Browse is clicked, because Browse opens the chooser modally and blocks
        // until it closes.
        onNextModal(QStringLiteral("MapChooser"), [](QWidget* chooser) {
            auto* list = control<QTreeView>(chooser, kList);
            QTRY_COMPARE(list->model()->rowCount(), 5);
            doubleClick(list, "q2dm2");
            // Closes the chooser if the double click did not, so its modal loop ends and the test
            // cannot hang.
            if (chooser->isVisible())
                chooser->close();
        });
        click(dialog, TMap::kBrowse);
        QCOMPARE(control<QLineEdit>(dialog, TMap::kMapName)->text(), QStringLiteral("q2dm2"));
        // Accepting the map dialog is what stores the name in the wizard's state, checked below.
        click(dialog, TMap::kOk);
    });
    click(wizard->mainWindow(), TForm1::kOtherMap);
    QCOMPARE(state.mapName, "q2dm2");
}

// Tab goes as the controls are seen: the filter, the list, then the button row left to right.
void MapChooserTest::keyboardFollowsTheLayout() {
    const auto chooser = openChooser();
    // A map chosen, so that OK can be pressed.
    auto* list = control<QTreeView>(chooser.get(), kList);
    list->setCurrentIndex(rowOf(list, QStringLiteral("q2dm1")));
    QCOMPARE(testing::keyboardOrder(chooser.get()),
             (QStringList{kFilter, kList, kFile, kOk, QStringLiteral("CancelButton")}));
}

void MapChooserTest::theBotsMarkStandsOutInEitherPalette_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("the style's palette") << false;
    QTest::newRow("a dark palette") << true;
}

// The mark is text: it stands out from the list's ground as text must be (a contrast of 4.5 to 1).
void MapChooserTest::theBotsMarkStandsOutInEitherPalette() {
    QFETCH(bool, dark);
    // The palette is saved and put back before the contrast check, so a failure does not leave the
    // dark palette for later tests.
    const QPalette before = QApplication::palette();
    if (dark)
        QApplication::setPalette(app::darkPalette());
    const auto chooser = openChooser();
    auto* list = control<QTreeView>(chooser.get(), kList);
    // Column 2 of the q2dm1 row is the cell that holds the mark.
    const QModelIndex mark = rowOf(list, QStringLiteral("q2dm1")).siblingAtColumn(2);
    const QColor ink = mark.data(Qt::ForegroundRole).value<QBrush>().color();
    // The ground is the list's Base color, on which rows are drawn.
    const QColor ground = list->palette().color(QPalette::Base);
    QApplication::setPalette(before);
    // Relative luminance and contrast as the web's accessibility guidelines define them.
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) {
            // Turns a gamma-encoded channel from 0 to 1 into linear light; values up to 0.03928
            // take the straight-line part.
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double a = luminance(ink), b = luminance(ground);
    // The brighter luminance goes on top, so the ratio is at least 1. For black on white it is (1
    // + 0.05) / (0 + 0.05) = 21.
    const double contrast = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3 to 1")
                                             .arg(ink.name(), ground.name())
                                             .arg(contrast, 0, 'f', 1)));
}

// Creates the application that the widgets, palettes and modal dialogs need, then runs every test
// slot.
QTEST_MAIN(MapChooserTest)
#include "map_chooser_test.moc"
