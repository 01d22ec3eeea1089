// SPDX-License-Identifier: GPL-3.0-or-later
// The wizard's command line, and what every window shares on the desktop: the program's icon.
#include "bots_page.h"
#include "command_line.h"
#include "desktop_windows.h"
#include "directories_dialog.h"
#include "fake_machine.h"
#include "gui_support.h"
#include "map_dialog.h"
#include "match_settings_page.h"
#include "program_icon.h"
#include "vexo_version.h"
#include "wizard.h"

#include <QProcessEnvironment>
#include <QtTest>

#include <chrono>

using namespace vexo;
using vexo::app::WizardCommandLine;
using Action = WizardCommandLine::Action;
using namespace std::chrono_literals;

// Registers the action enum with Qt's meta-type system, so that it can be a column of the
// data-driven tests and be fetched back with QFETCH.
Q_DECLARE_METATYPE(WizardCommandLine::Action)

class WizardCommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // After every test function, no top-level widget may be left, so each test must destroy the
    // splash, the wizard and its forms before it returns.
    void cleanup();

    void parse_data();
    void parse();
    void qtOptions_data();
    void qtOptions();
    void display_data();
    void display();
    void splash_data();
    void splash();
    void iconAtEverySize();
    void everyWindowShowsTheIcon();

private:
    // Shared by the splash and icon tests; both outlive every Wizard built from them, which holds
    // them for its whole life.
    testing::FakeMachine platform_;
    testing::ScriptedDialogs dialogs_;
};

void WizardCommandLineTest::initTestCase() {
    // Runs once on the application before any test function; everyWindowShowsTheIcon later expects
    // a non-null application icon and compares each window against it.
    vexo::app::identifyProgram();
    vexo::app::dressWindows(*qApp);
}

void WizardCommandLineTest::cleanup() {
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void WizardCommandLineTest::parse_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("splashMs");
    QTest::addColumn<QString>("text"); // a part of the text, or all of it when it ends the line

    // Compared in full: it ends with a newline and the action is not Help, so parse() takes the
    // exact-match branch.
    const QString version = QStringLiteral("vexo %1\n").arg(QLatin1String(kVersion));
    QTest::newRow("no options") << QStringList{"vexo"} << Action::Run << 2000 << "";
    QTest::newRow("no splash") << QStringList{"vexo", "--no-splash"} << Action::Run << 0 << "";
    QTest::newRow("help") << QStringList{"vexo", "--help"} << Action::Help << 2000 << "--no-splash";
    QTest::newRow("short help") << QStringList{"vexo", "-h"} << Action::Help << 2000
                                << "-V, --version";
    QTest::newRow("version") << QStringList{"vexo", "--version"} << Action::Version << 2000
                             << version;
    QTest::newRow("short version")
        << QStringList{"vexo", "-V"} << Action::Version << 2000 << version;
    QTest::newRow("help despite a mistake")
        << QStringList{"vexo", "--bogus", "--help"} << Action::Help << 2000 << "Usage:";
    // Only a part is checked here; the full, exact refusal for the same arguments is the row
    // "unknown option with a value".
    QTest::newRow("mistyped option with a value") << QStringList{"vexo", "--tourney-pasword=S3CRET"}
                                                  << Action::Refuse << 2000 << "tourney-pasword";
    // The option as typed, with its dashes, and never its value.
    QTest::newRow("unknown option") << QStringList{"vexo", "--bogus"} << Action::Refuse << 2000
                                    << "Unknown option '--bogus'. See vexo --help.\n";
    QTest::newRow("unknown option with one dash")
        << QStringList{"vexo", "-x"} << Action::Refuse << 2000
        << "Unknown option '-x'. See vexo --help.\n";
    QTest::newRow("unknown option with a value")
        << QStringList{"vexo", "--tourney-pasword=S3CRET"} << Action::Refuse << 2000
        << "Unknown option '--tourney-pasword'. See vexo --help.\n";
    // Refused, yet the splash delay is still 0, so the switch's name counts even with a value
    // attached.
    QTest::newRow("value for a switch")
        << QStringList{"vexo", "--no-splash=S3CRET"} << Action::Refuse << 0 << "no-splash";
    // The option carries an escape and a bell character; the refusal must show them as the literal
    // text \x1B and \x07.
    QTest::newRow("terminal title sequence")
        << QStringList{"vexo", QStringLiteral("--x\x1b]0;PWNED\x07")} << Action::Refuse << 2000
        << "x\\x1B]0;PWNED\\x07";
    // A bare argument is refused with its own message and never echoed, which the S3CRET check
    // below enforces.
    QTest::newRow("argument") << QStringList{"vexo", "S3CRET"} << Action::Refuse << 2000
                              << "vexo takes options only. See vexo --help.\n";
    QTest::newRow("usage by the program's name")
        << QStringList{"/usr/games/vexo", "--help"} << Action::Help << 2000
        << "Usage: vexo [options]\n";
    // A leading '!' means the text must not appear: the usage line names the program without its
    // directory.
    QTest::newRow("usage without the path")
        << QStringList{"/usr/games/vexo", "--help"} << Action::Help << 2000 << "!/usr/games";
}

void WizardCommandLineTest::parse() {
    QFETCH(QStringList, arguments);
    QFETCH(Action, action);
    QFETCH(int, splashMs);
    QFETCH(QString, text);

    const WizardCommandLine commandLine = app::parseWizardCommandLine(arguments);
    QCOMPARE(commandLine.action, action);
    QCOMPARE(commandLine.splashDelay.count(), splashMs);
    // Every message ends with a newline; only a plain Run may have no text at all, as in the first
    // two rows.
    QVERIFY(commandLine.text.endsWith(QLatin1Char('\n')) || action == Action::Run);
    // Three kinds of expectation: '!' forbids a part, a whole line (except help, which is long)
    // must match exactly, and anything else need only be contained.
    if (text.startsWith(QLatin1Char('!')))
        QVERIFY2(!commandLine.text.contains(text.mid(1)), qPrintable(commandLine.text));
    else if (text.endsWith(QLatin1Char('\n')) && action != Action::Help)
        QCOMPARE(commandLine.text, text);
    else
        QVERIFY2(commandLine.text.contains(text), qPrintable(commandLine.text));
    // The value S3CRET, in any row, must never be echoed back, whether refused or not.
    QVERIFY2(!commandLine.text.contains(QLatin1String("S3CRET")), qPrintable(commandLine.text));
    // A refusal shows what was typed escaped: no control sequence reaches the terminal.
    if (action == Action::Refuse)
        for (const QChar c : commandLine.text.chopped(1))
            QVERIFY2(c.unicode() >= 0x20 && c.unicode() != 0x7f, qPrintable(commandLine.text));
}

void WizardCommandLineTest::qtOptions_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("own"); // what is left for the wizard

    // Nothing of Qt's, so the list comes back unchanged.
    QTest::newRow("none") << QStringList{"vexo", "--no-splash"}
                          << QStringList{"vexo", "--no-splash"};
    QTest::newRow("with their values")
        << QStringList{"vexo", "-platform", "offscreen", "--style", "fusion", "--bogus"}
        << QStringList{"vexo", "--bogus"};
    QTest::newRow("value after =") << QStringList{"vexo", "-style=fusion", "--no-splash"}
                                   << QStringList{"vexo", "--no-splash"};
    QTest::newRow("switches") << QStringList{"vexo", "-reverse", "--sync", "-V"}
                              << QStringList{"vexo", "-V"};
    // -reverse takes no value, so "-reverse=1" is left for the wizard, which will refuse it.
    QTest::newRow("a switch given a value is not Qt's")
        << QStringList{"vexo", "-reverse=1"} << QStringList{"vexo", "-reverse=1"};
    // The first element is the program's name even when it looks like an option, so "x" after it
    // is not taken as a value either.
    QTest::newRow("the program's name is kept")
        << QStringList{"-style", "x"} << QStringList{"-style", "x"};
}

void WizardCommandLineTest::qtOptions() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, own);
    QCOMPARE(app::withoutQtOptions(arguments), own);
}

void WizardCommandLineTest::display_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<bool>("missing");

    const QStringList vexo{"vexo"};
    QTest::newRow("nothing set") << vexo << QStringList{"HOME=/home/u"} << true;
    QTest::newRow("empty DISPLAY") << vexo << QStringList{"DISPLAY="} << true;
    QTest::newRow("X11") << vexo << QStringList{"DISPLAY=:0"} << false;
    QTest::newRow("Wayland") << vexo << QStringList{"WAYLAND_DISPLAY=wayland-0"} << false;
    QTest::newRow("a platform chosen") << vexo << QStringList{"QT_QPA_PLATFORM=offscreen"} << false;
    QTest::newRow("-platform") << QStringList{"vexo", "-platform", "offscreen"} << QStringList{}
                               << false;
    QTest::newRow("-display") << QStringList{"vexo", "--display", ":1"} << QStringList{} << false;
}

void WizardCommandLineTest::display() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(bool, missing);

    QProcessEnvironment env;
    for (const QString& variable : environment)
        env.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    // Gives a message only when no display can be found; a platform or display named on the
    // command line counts as one.
    const auto said = app::missingDisplay(arguments, env);
    // Only X11 and Wayland systems need a display named; Windows always has its desktop.
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    QCOMPARE(said.has_value(), missing);
#else
    QCOMPARE(said.has_value(), false);
    Q_UNUSED(missing);
#endif
    // The message, when there is one, must name the variable to set and xvfb-run as a way to get a
    // display.
    if (said) {
        QVERIFY2(said->contains(QLatin1String("DISPLAY")), qPrintable(*said));
        QVERIFY2(said->contains(QLatin1String("xvfb-run")), qPrintable(*said));
    }
}

void WizardCommandLineTest::splash_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("splashStands");

    QTest::newRow("as started by default") << QStringList{"vexo"} << true;
    QTest::newRow("with --no-splash") << QStringList{"vexo", "--no-splash"} << false;
}

// Page 1 shows as the program shows it, with the command line's splash delay.
void WizardCommandLineTest::splash() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, splashStands);

    const auto commandLine = app::parseWizardCommandLine(arguments);
    app::Wizard wizard(platform_, dialogs_, windowsPaths(), "", VexoSettings{});
    wizard.showSplash();
    wizard.createForms();
    // Held in a QPointer, taken before showMainWindow, so that it turns null once the splash is
    // deleted.
    QPointer<QWidget> splash = wizard.splash();
    wizard.showMainWindow(commandLine.splashDelay);
    QVERIFY(wizard.mainWindow()->isVisible());
    if (splashStands) {
        // With the 2000 ms delay, the splash is still the active modal widget 50 ms after the main
        // window shows.
        QTest::qWait(50);
        QCOMPARE(QApplication::activeModalWidget(), splash.data());
    } else {
        // With a delay of 0 the splash goes away at once; QTRY_VERIFY waits for its deletion.
        QTRY_VERIFY(splash.isNull());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
}

void WizardCommandLineTest::iconAtEverySize() {
    const QIcon icon = app::programIcon();
    const QList<QSize> sizes{{16, 16}, {22, 22}, {24, 24},   {32, 32},
                             {48, 48}, {64, 64}, {128, 128}, {256, 256}};
    // The exact sizes, in this order, each of which must also render at exactly that size.
    QCOMPARE(icon.availableSizes(), sizes);
    for (const QSize& size : sizes) {
        const QImage image = icon.pixmap(size).toImage();
        QCOMPARE(image.size(), size);
        // A rounded square: the corner is (nearly) clear, the middle is drawn.
        QVERIFY(qAlpha(image.pixel(0, 0)) < 32);
        // For 16x16 the middle pixel is (8, 8), which must be fully opaque while (0, 0) is almost
        // transparent.
        QCOMPARE(qAlpha(image.pixel(size.width() / 2, size.height() / 2)), 255);
    }
}

void WizardCommandLineTest::everyWindowShowsTheIcon() {
    const auto wizard = testing::startWizard(platform_, dialogs_, testing::Page1::Hidden);
    pages::TForm1* page1 = wizard->mainWindow();
    // Equal cache keys mean each window carries the application's own icon data, not merely a
    // look-alike.
    const qint64 icon = QApplication::windowIcon().cacheKey();
    QVERIFY(!QApplication::windowIcon().isNull());
    for (QWidget* window : QList<QWidget*>{page1, testing::formOf<pages::TMap>(*wizard),
                                           testing::formOf<pages::TDirectory>(*wizard),
                                           testing::formOf<pages::TForm2>(*wizard)})
        QVERIFY2(window->windowIcon().cacheKey() == icon, qPrintable(window->objectName()));
}

int main(int argc, char** argv) {
    testing::ScriptedDialogs escaping;
    // A custom main instead of QTEST_MAIN, so that the application is the wizard's own, built with
    // scripted dialogs; argc and argv then go to both it and qExec.
    app::WizardApplication application(argc, argv, escaping);
    WizardCommandLineTest test;
    // Records this source's folder, so Qt Test can find test data relative to it.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "wizard_command_line_test.moc"
