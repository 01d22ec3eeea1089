// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the splash's life, the seven forms, and every window as it first shows: caption,
// size, place, title-bar buttons, fonts and keyboard order (how they look: window_look_test).
#include "bots_page.h"
#include "catalogue.h"
#include "directories_dialog.h"
#include "fake_machine.h"
#include "gui_support.h"
#include "map_dialog.h"
#include "match_settings.h"
#include "match_settings_page.h"
#include "scripted_dialogs.h"
#include "settings_text.h"
#include "team_orders.h"
#include "team_orders_page.h"
#include "team_rosters_page.h"
#include "team_skins_page.h"
#include "wizard.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <chrono>
#include <memory>
#include <stdexcept>

using namespace vexo;
using namespace vexo::pages;
using namespace std::chrono_literals;
using vexo::testing::control;

namespace {

// Page 1, its two dialogs and page 2, as the wizard made them.
QList<QWidget*> forms(app::Wizard& wizard) {
    // Pages 3 to 5 are left out; form() finds them below the main window.
    return {wizard.mainWindow(), testing::formOf<TMap>(wizard), testing::formOf<TDirectory>(wizard),
            testing::formOf<TForm2>(wizard)};
}

// A form by the name its Designer file gives it; pages 3 to 5 are made as children of the page
// before them.
QWidget* form(app::Wizard& wizard, const QString& name) {
    // Searches the four top-level forms first, then the main window's descendants. A name found in
    // neither fails the case, and the main window is returned so the caller still gets a widget.
    for (QWidget* f : forms(wizard))
        if (f->objectName() == name)
            return f;
    if (auto* page = wizard.mainWindow()->findChild<QWidget*>(name))
        return page;
    testing::failCase(QStringLiteral("no form %1").arg(name));
    return wizard.mainWindow();
}

// The boxes of the program's application object, which shows what escapes a handler.
testing::ScriptedDialogs& applicationDialogs() {
    // A function-local static, so main() can hand it to the application object before any case
    // runs, and a case can read what the application showed.
    static testing::ScriptedDialogs dialogs;
    return dialogs;
}

// names("CheckBox", 1, 3) gives CheckBox1, CheckBox2 and CheckBox3; the ends are included.
QStringList names(const QString& prefix, int first, int last) {
    QStringList list;
    for (int i = first; i <= last; ++i)
        list << prefix + QString::number(i);
    return list;
}

} // namespace

// Each case makes the splash and the forms itself, in the order the program does, so the suite
// does not make page 1.
class StartupTest : public testing::WizardSuite {
    Q_OBJECT

public:
    StartupTest() : WizardSuite(testing::Page1::NotCreated) {}

private slots:
    void splashShowsBeforeTheForms();
    void splashGoesOncePageOneShows();
    void splashBlocksPageOneWhileItStands();
    void settingsProblemShowsOnceTheSplashHasGone_data();
    void settingsProblemShowsOnceTheSplashHasGone();

    void windows_data();
    void windows();
    void controlsShowWhatTheyStandFor_data();
    void controlsShowWhatTheyStandFor();
    void fonts_data();
    void fonts();
    void keyboardOrder_data();
    void keyboardOrder();
    void escapingErrorsAreShown();

private:
};

void StartupTest::splashShowsBeforeTheForms() {
    wizard().showSplash();
    QWidget* splash = wizard().splash();
    QVERIFY(splash->isVisible());
    QVERIFY(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The splash is 442 by 273 pixels, centred on the primary screen.
    QCOMPARE(splash->size(), QSize(442, 273));
    QCOMPARE(splash->geometry().center(), QGuiApplication::primaryScreen()->geometry().center());

    auto* picture = control<QLabel>(splash, "Image1");
    // The picture leaves a 4-pixel border on each side: 442 - 434 = 8 and 273 - 265 = 8.
    QCOMPARE(QRect(picture->mapTo(splash, QPoint(0, 0)), picture->size()), QRect(4, 4, 434, 265));
    QVERIFY(picture->hasScaledContents());
    const QImage image = picture->pixmap().toImage();
    // The 335 by 243 image is stretched to the 434 by 265 label by its scaled contents.
    QCOMPARE(image.size(), QSize(335, 243));
    QVERIFY(!image.hasAlphaChannel());
    QVERIFY(!image.isGrayscale());

    // There is no main window before createForms(). After it every form exists but none is
    // showing, and the splash stays up.
    QCOMPARE(wizard().mainWindow(), nullptr);
    wizard().createForms();
    for (QWidget* f : forms(wizard()))
        QVERIFY(f != nullptr && !f->isVisible());
    QVERIFY(splash->isVisible());
}

void StartupTest::splashGoesOncePageOneShows() {
    wizard().showSplash();
    wizard().createForms();
    // The QPointer becomes null once the splash is deleted, which a plain pointer would not show.
    QPointer<QWidget> splash = wizard().splash();
    // A zero delay lets the splash go at once; QTRY_VERIFY waits for its deletion, after which no
    // modal widget may be left.
    wizard().showMainWindow(0ms);
    QVERIFY(wizard().mainWindow()->isVisible());
    QTRY_VERIFY(splash.isNull());
    QCOMPARE(wizard().splash(), nullptr);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void StartupTest::splashBlocksPageOneWhileItStands() {
    wizard().showSplash();
    wizard().createForms();
    // A day's delay keeps the splash standing for the whole case, so every check sees the state
    // while it stands.
    wizard().showMainWindow(24h);
    QCoreApplication::processEvents();
    QVERIFY(wizard().splash() != nullptr);
    QCOMPARE(QApplication::activeModalWidget(), wizard().splash());
    // Page 1 is there but takes no input until the splash goes.
    QVERIFY(wizard().mainWindow()->isVisible());
    QCOMPARE(QApplication::activeModalWidget()->windowModality(), Qt::ApplicationModal);
}

// A settings file it cannot read, or its lines it cannot use, show at the start in a real message
// box that nothing hides: the splash, which stays on top, has gone by then.
void StartupTest::settingsProblemShowsOnceTheSplashHasGone_data() {
    QTest::addColumn<QString>("text"); // of the file; empty: it cannot be read
    QTest::addColumn<QString>("problem");
    QTest::newRow("a file that cannot be read")
        << QString()
        << QStringLiteral("The settings file vexo.ini cannot be read: it is a folder.");
    QTest::newRow("lines it cannot use")
        << QStringLiteral("[Tourney]\npasword=s3cret\n[game]\ncommand=\"@q2\"\n")
        << QStringLiteral(
               "Vexo cannot use these lines of its settings file /home/ann/.config/vexo/vexo.ini:\n"
               "  line 2: \"pasword\" is not a setting of [Tourney], whose settings are password "
               "and master.\n"
               "  line 4: the value of game/command begins with \"@\", which makes it a typed "
               "value, not text, quoted or not. Write \"@@\" for an \"@\" at its start.\n"
               "The settings they may hold are not taken from the file, and a tourney match is "
               "refused until they are mended. Mend them, then start Vexo again.");
}

void StartupTest::settingsProblemShowsOnceTheSplashHasGone() {
    QFETCH(QString, text);
    QFETCH(QString, problem);
    // An empty text stands for a file that cannot be read, and the start gets a failed result
    // carrying the expected message. Otherwise the text is parsed as the settings file at the
    // given path, and the problem comes from that parse.
    auto started = testing::startWizard(
        machine(), dialogs(), testing::Page1::NotCreated, windowsPaths(), {},
        text.isEmpty() ? Result<VexoSettings>::failed(problem.toStdString())
                       : Result<VexoSettings>(settingsFromText(text.toStdString(),
                                                               "/home/ann/.config/vexo/vexo.ini")));
    started->showSplash();
    started->createForms();
    QPointer<QWidget> splash = started->splash();

    QString shown;
    bool splashShownWithIt = false;
    bool boxOnTop = false;
    QTimer lookForTheBox;
    // Every 5 ms the timer looks for a visible message box among the top-level windows. When one
    // shows, it records the box's text, whether the splash was still visible and whether the box
    // was the active modal widget. It then clicks OK so the start can go on.
    lookForTheBox.setInterval(5);
    connect(&lookForTheBox, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (box == nullptr || !box->isVisible())
                continue;
            shown = box->text();
            splashShownWithIt = splash && splash->isVisible();
            boxOnTop = QApplication::activeModalWidget() == box;
            box->button(QMessageBox::Ok)->click();
        }
    });
    lookForTheBox.start();
    // Real boxes are used only while the main window is being shown, so the timer has a
    // QMessageBox to find; at other times the scripted boxes answer.
    dialogs().realBoxes = true;
    // A 50 ms splash delay, short next to QTRY_VERIFY's default wait of five seconds.
    started->showMainWindow(50ms);
    QTRY_VERIFY(!shown.isEmpty());
    dialogs().realBoxes = false;
    // The box must show the problem text exactly, must not have shared the screen with the splash,
    // and must have been the active modal widget. By this point the splash is deleted.
    QCOMPARE(shown, problem);
    QVERIFY2(!splashShownWithIt, "the message stood behind the splash");
    QVERIFY(boxOnTop);
    QVERIFY(splash.isNull());
    // The wizard is destroyed here, before the timer and the locals its handler writes to, rather
    // than last as its declaration would make it.
    started.reset();
}

void StartupTest::windows_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<bool>("minimise");
    QTest::addColumn<bool>("systemMenu");

    // Only page 1 has the minimise button and the system menu; page 2 shares its size and place.
    QTest::newRow("page 1") << "TForm1"
                            << "Vexo v0.4 (Beta)" << QSize(536, 348) << QPoint(198, 108) << true
                            << true;
    QTest::newRow("map dialog") << "TMap"
                                << "" << QSize(404, 122) << QPoint(258, 216) << false << false;
    QTest::newRow("directories dialog")
        << "TDirectory"
        << "Select Directories" << QSize(309, 228) << QPoint(258, 216) << false << false;
    // As wide as page 1, which it covers: no strip of page 1 shows beside it.
    QTest::newRow("page 2") << "TForm2"
                            << "Vexo v0.4 (Beta)" << QSize(536, 348) << QPoint(198, 108) << false
                            << false;
}

void StartupTest::windows() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    QFETCH(QPoint, place);
    QFETCH(bool, minimise);
    QFETCH(bool, systemMenu);

    wizard().createForms();
    QWidget* window = form(wizard(), name);
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->size(), client);
    // The minimum and maximum both equal the size, so no window can be resized.
    QCOMPARE(window->minimumSize(), client);
    QCOMPARE(window->maximumSize(), client);
    QCOMPARE(window->pos(), place);
    const Qt::WindowFlags flags = window->windowFlags();
    // CustomizeWindowHint is set on every window, so the title bar shows only the buttons the
    // flags name; maximise is never among them.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(flags.testFlag(Qt::WindowMinimizeButtonHint), minimise);
    QCOMPARE(flags.testFlag(Qt::WindowSystemMenuHint), systemMenu);
}

// Each box, button and menu entry that stands for an entry of a core table (a map, a DMFlag, an
// order item) shows that entry: the code takes the entry by its place in the family.
void StartupTest::controlsShowWhatTheyStandFor_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<QStringList>("captions");

    // Map names are shown in capitals, so "q2dm1" becomes "Q2DM1".
    QStringList maps;
    for (const Map& map : mapCatalogue())
        maps << QString::fromLatin1(map.name.data(), static_cast<qsizetype>(map.name.size()))
                    .toUpper();
    // Captions are read with data() and size(), so the core tables need no terminating null.
    QStringList dmflags;
    for (const Dmflag& flag : dmflagTable())
        dmflags << QString::fromLatin1(flag.caption.data(),
                                       static_cast<qsizetype>(flag.caption.size()));
    QStringList items;
    for (const OrderItem& item : orderItems())
        items << QString::fromLatin1(item.caption.data(),
                                     static_cast<qsizetype>(item.caption.size()));
    // Turns a family of object names into a list in the family's order, which the captions must
    // follow one by one.
    const auto names = [](const auto& family) { return QStringList(family.begin(), family.end()); };

    QTest::newRow("start maps") << "TForm1" << names(TForm1::kMapButtons) << maps;
    QTest::newRow("DMFlags") << "TForm2" << names(TForm2::kDmflags) << dmflags;
    // Page 2's map cycle boxes show the same names as page 1's start maps.
    QTest::newRow("map cycle") << "TForm2" << names(TForm2::kCycleBoxes) << maps;
    // Each of the two order families on page 5 lists every order item.
    QTest::newRow("defend") << "TForm5" << names(TForm5::kDefendEntries) << items;
    QTest::newRow("camp") << "TForm5" << names(TForm5::kCampEntries) << items;
}

void StartupTest::controlsShowWhatTheyStandFor() {
    QFETCH(QString, window);
    QFETCH(QStringList, controls);
    QFETCH(QStringList, captions);

    wizard().createForms();
    const QWidget* page = form(wizard(), window);
    QStringList shown;
    for (const QString& name : controls) {
        // A menu entry is a QAction and is looked for first; anything else is taken to be a
        // button.
        if (auto* action = page->findChild<QAction*>(name))
            shown << action->text();
        else
            shown << control<QAbstractButton>(page, name)->text();
    }
    // The two lists are compared as lists, so the n-th control must show the n-th table entry.
    QCOMPARE(shown, captions);
}

void StartupTest::fonts_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");

    // A row whose control is the form's own name checks the form's font.
    QTest::newRow("page 1") << "TForm1"
                            << "TForm1" << 11 << false;
    QTest::newRow("page 1 bot box") << "TForm1"
                                    << "CheckBox10" << 11 << false;
    QTest::newRow("page 1 introduction") << "TForm1"
                                         << "Label6" << 13 << false;
    QTest::newRow("page 1 heading") << "TForm1"
                                    << "Label4" << 16 << true;
    QTest::newRow("page 1 group") << "TForm1"
                                  << "Label3" << 21 << true;
    QTest::newRow("page 1 selected map") << "TForm1"
                                         << "Label7" << 11 << true;
    QTest::newRow("page 1 map choice") << "TForm1"
                                       << "Label5" << 13 << true;
    QTest::newRow("map dialog prompt") << "TMap"
                                       << "Label1" << 13 << false;
    QTest::newRow("map dialog field") << "TMap" << TMap::kMapName << 11 << false;
    QTest::newRow("directories prompt") << "TDirectory"
                                        << "Label1" << 13 << false;
    QTest::newRow("page 2 prompt") << "TForm2"
                                   << "Label2" << 13 << false;
    QTest::newRow("page 2 heading") << "TForm2"
                                    << "Label1" << 16 << true;
    QTest::newRow("page 2 map box") << "TForm2"
                                    << "CheckBox27" << 11 << false;
}

void StartupTest::fonts() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, pixels);
    QFETCH(bool, bold);

    wizard().createForms();
    QWidget* w = form(wizard(), window);
    // A row whose control names the form itself checks the form; any other name is looked up as a
    // control inside it.
    if (control != window)
        w = testing::control(w, control);
    // QFontInfo gives the pixel size of the font as resolved on this system, not as requested.
    QCOMPARE(QFontInfo(w->font()).pixelSize(), pixels);
    QCOMPARE(w->font().bold(), bold);
}

void StartupTest::keyboardOrder_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("order");

    // The order the controls are seen in: row by row, a framed group or a column as one.
    QTest::newRow("page 1") << "TForm1"
                            << names("CheckBox", 1, 18) + names("RadioButton", 1, 8) +
                                   QStringList{TForm1::kOtherMap, TForm1::kSetDirectory,
                                               TForm1::kNext};
    QTest::newRow("map dialog") << "TMap" << QStringList{TMap::kMapName, TMap::kBrowse, TMap::kOk};
    QTest::newRow("directories dialog")
        << "TDirectory" << QStringList{TDirectory::kQuake2Dir,
                                       TDirectory::kBrowseQuake2Dir,
                                       TDirectory::kGladiatorDir,
                                       TDirectory::kBrowseGladiatorDir,
                                       TDirectory::kTourneyDir,
                                       TDirectory::kBrowseTourneyDir,
                                       TDirectory::kGameCommand,
                                       TDirectory::kBrowseGameCommand,
                                       TDirectory::kOk};
    // Boxes 7 and 8 are missing from the DMFlags part because the page hides them. CheckBox20 to
    // CheckBox27 follow, the last being the map box of the fonts rows.
    QTest::newRow("page 2") << "TForm2"
                            << QStringList{TForm2::kTimeLimit, TForm2::kFragLimit} +
                                   names("CheckBox", 1, 6) + names("CheckBox", 9, 19) +
                                   names("CheckBox", 20, 27) +
                                   QStringList{TForm2::kFreeForAll, TForm2::kTeam};
    QTest::newRow("page 3") << "TForm3"
                            << QStringList{TForm3::kSkinList, TForm3::kSelect, TForm3::kClear,
                                           TForm3::kNext};
    QTest::newRow("page 4") << "TForm4"
                            << QStringList{TForm4::kTeamA, TForm4::kTeamB, TForm4::kBotName,
                                           TForm4::kChangeTeam, TForm4::kNext};
    QTest::newRow("page 5") << "TForm5" << QStringList{TForm5::kTourney,      TForm5::kClear,
                                                       TForm5::kOrdersKey,    TForm5::kHelpKey,
                                                       TForm5::kAccompanyKey, TForm5::kLaunch};
}

void StartupTest::keyboardOrder() {
    QFETCH(QString, window);
    QFETCH(QStringList, order);

    wizard().createForms();
    // The list from testing::keyboardOrder must match the expected one name for name.
    QCOMPARE(testing::keyboardOrder(form(wizard(), window)), order);
}

void StartupTest::escapingErrorsAreShown() {
    // event() throws for every event it is given, so the exception passes up through sendEvent in
    // the application object that main() built with applicationDialogs().
    struct Failing : QObject {
        bool event(QEvent*) override { throw std::runtime_error("Cannot create file c:\\x.cfg"); }
    } failing;
    QEvent event(QEvent::User);
    // sendEvent must return false, and the exception's message must arrive as exactly one error
    // box on the application's dialogs.
    QVERIFY(!QCoreApplication::sendEvent(&failing, &event));
    QCOMPARE(applicationDialogs().takeErrors(), QStringList{"Cannot create file c:\\x.cfg"});
}

// The program's own application object, which shows what escapes a handler.
int main(int argc, char** argv) {
    // The application object is the program's own, given the shared applicationDialogs();
    // QTEST_MAIN would build a plain application object instead, which is why this file has its
    // own main().
    app::WizardApplication application(argc, argv, applicationDialogs());
    StartupTest test;
    // Records this file's folder for QFINDTESTDATA, as QTEST_MAIN would.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "startup_test.moc"
