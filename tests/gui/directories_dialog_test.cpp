// SPDX-License-Identifier: GPL-3.0-or-later
// The directories dialog beyond its three directories: the game command's row, the marks each
// field shows as the user types, where its choosers open, what OK keeps for the next start, and
// what the wizard starts with.
#include "directories_dialog.h"
#include "fake_machine.h"
#include "game_command_facts.h"
#include "gui_support.h"
#include "install_fixtures.h"
#include "scripted_dialogs.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace vexo;
using namespace vexo::pages;
using vexo::testing::click;
using vexo::testing::control;
using vexo::testing::onNextModal;
using vexo::testing::steamInstall;
using vexo::testing::type;

namespace {

// The four line edits in the order texts() reads them, with the command last; enterInAFieldIsOk
// also counts one kept entry per member.
const QStringList kFields{TDirectory::kQuake2Dir, TDirectory::kGladiatorDir,
                          TDirectory::kTourneyDir, TDirectory::kGameCommand};

// Collects the current text of every field in kFields order, so a test can compare the whole
// dialog in one QStringList.
QStringList texts(const QObject* dialog) {
    QStringList t;
    for (const QString& f : kFields)
        t << control<QLineEdit>(dialog, f)->text();
    return t;
}

} // namespace

// Every test drives the dialog through setDirectory, whose function receives the shown dialog,
// against a fake machine whose facts decide what each mark sees. The suite starts with page 1
// shown, POSIX path rules and /home/ann as the home folder.
class DirectoriesDialogTest : public testing::WizardSuite {
    Q_OBJECT

public:
    DirectoriesDialogTest() : WizardSuite(testing::Page1::Shown, posixPaths(), "/home/ann") {}

private slots:
    void marksFollowTheTyping();
    void marksLookAtTheDiskOnlyWhileShownAndOnceAChange();
    void okKeepsTheFieldsAndTheCommandForTheNextStart();
    void theGameCommandStartsTheGame();
    void choosersOpenWhereTheFieldPoints();
    void aNewQuake2DirectoryTakesItsGameDirectories();
    void theCommandsChooserQuotesAProgramWithBlanks();
    void aChosenWindowsProgramRunsUnderWine();
    void startsWithWhatWasKeptOrTheBestInstall_data();
    void startsWithWhatWasKeptOrTheBestInstall();
    void anEmptyQuake2DirectoryIsMarkedAndRefused();
    void aGameDirectoryTheGameCannotTakeIsRefusedAtOk();
    void enterInAFieldIsOk();
    void gameDirectoriesFollowTheQuake2DirectoryAsItIsTyped();
    void aTildeIsTheHomeFolderInEveryField();
    void reopensWithTheFocusWhereItWasLeft();
};

void DirectoriesDialogTest::marksFollowTheTyping() {
    // The fake refuses any game command, so the command field's mark also starts unset, with a
    // reason.
    machine().fieldFacts.commandRefusal = "Nothing starts Quake II there.";
    setDirectory([this](QWidget* dialog) {
        const auto mark = [dialog](const QString& field) {
            return control<QAction>(dialog, TDirectory::markOf(field));
        };
        // Nothing there: each field says what it lacks, and OK is not held up by it.
        for (const QString& f : kFields) {
            // A mark's data() is its state: true for a field that passes, false for one that is
            // marked; each mark stays visible and always carries a tooltip.
            QVERIFY2(!mark(f)->data().toBool(), qPrintable(f));
            QVERIFY2(!mark(f)->toolTip().isEmpty(), qPrintable(f));
            QVERIFY(mark(f)->isVisible());
        }
        QVERIFY(mark(TDirectory::kQuake2Dir)->toolTip().contains("no such folder"));

        // These facts must be set before typing, because marks are judged only when a field
        // changes.
        machine().fieldFacts.quake2IsFolder = true;
        machine().fieldFacts.hasPak0 = true;
        machine().fieldFacts.gladiatorIsFolder = true;
        machine().fieldFacts.gladiatorModule = "gamex86.dll";
        type(dialog, TDirectory::kQuake2Dir, "/home/ann/quake2/");
        QVERIFY(mark(TDirectory::kQuake2Dir)->data().toBool());
        QVERIFY(mark(TDirectory::kQuake2Dir)->toolTip().contains("pak0.pak"));
        QVERIFY(mark(TDirectory::kGladiatorDir)->data().toBool());
        // tourneyExists is still false, so the tourney field stays marked while the other two
        // pass.
        QVERIFY(!mark(TDirectory::kTourneyDir)->data().toBool());

        // "set game" takes one folder name: a folder below another is marked, whatever it holds.
        type(dialog, TDirectory::kGladiatorDir, "/home/ann/quake2/mods/gl/");
        // The folder exists and holds what the fake reports, yet a path two levels below the
        // kQuake2Dir folder is marked for its shape alone.
        QVERIFY(!mark(TDirectory::kGladiatorDir)->data().toBool());
        QCOMPARE(mark(TDirectory::kGladiatorDir)->toolTip(),
                 "The Gladiator directory \"mods/gl\" is not one folder directly inside the Quake "
                 "II directory: the game takes a single folder name there and would not load the "
                 "Gladiator bot. Give the folder's name alone, such as gladiator.");
        // Even a tourney folder that exists is marked when the path leads outside the kQuake2Dir
        // folder.
        machine().fieldFacts.tourneyExists = machine().fieldFacts.tourneyIsFolder = true;
        type(dialog, TDirectory::kTourneyDir, "../../elsewhere");
        QVERIFY(!mark(TDirectory::kTourneyDir)->data().toBool());
        QVERIFY(mark(TDirectory::kTourneyDir)->toolTip().contains("the tourney mod"));
        type(dialog, TDirectory::kGladiatorDir, "gladiator");
        type(dialog, TDirectory::kTourneyDir, "/home/ann/quake2/tourney");
        QVERIFY(mark(TDirectory::kGladiatorDir)->data().toBool());
        QVERIFY(mark(TDirectory::kTourneyDir)->data().toBool());
        // With every directory mark passing, OK closes the dialog even though the command is still
        // refused.
        click(dialog, TDirectory::kOk);
        QVERIFY(!dialog->isVisible());
    });
}

// The marks stat and list folders: not for a dialog nobody sees, and not once a field when the
// dialog sets all its fields at once.
void DirectoriesDialogTest::marksLookAtTheDiskOnlyWhileShownAndOnceAChange() {
    // directoryLooks counts disk looks; the dialog already exists hidden, and none has been made.
    QCOMPARE(machine().directoryLooks, 0); // the wizard has started: the dialog exists, hidden
    setDirectory([this](QWidget* dialog) {
        // Showing fills all the fields at once and costs a single look, not one for each field.
        QCOMPARE(machine().directoryLooks, 1);
        QTest::keyClicks(control<QLineEdit>(dialog, TDirectory::kTourneyDir), "ab");
        // Each of the two typed keys is a change, so 1 + 2 = 3.
        QCOMPARE(machine().directoryLooks, 3);
        dialogs().setNextFolder(QStringLiteral("/games/q2"));
        click(dialog, TDirectory::kBrowseQuake2Dir);
        // A chosen folder rewrites the kQuake2Dir field and any directories that follow it in one
        // step: one more look, 4.
        QCOMPARE(machine().directoryLooks, 4);
        dialog->close();
    });
    // Closing without OK puts the kept fields back while the dialog is hidden, so the count stays
    // at 4.
    QCOMPARE(machine().directoryLooks, 4); // closing puts the kept fields back, unseen
}

void DirectoriesDialogTest::okKeepsTheFieldsAndTheCommandForTheNextStart() {
    setDirectory([](QWidget* dialog) {
        type(dialog, TDirectory::kQuake2Dir, "/games/q2");
        type(dialog, TDirectory::kGladiatorDir, "/games/q2/gladiator/");
        type(dialog, TDirectory::kTourneyDir, "tourney");
        type(dialog, TDirectory::kGameCommand, "wine quake2.exe");
        click(dialog, TDirectory::kOk);
    });
    // `remembered` records each OK as a pair: the fields exactly as typed and the command.
    QCOMPARE(machine().remembered.size(), 1u);
    QCOMPARE(machine().remembered[0].first,
             (EnteredDirectories{"/games/q2", "/games/q2/gladiator/", "tourney"}));
    QCOMPARE(machine().remembered[0].second, std::string("wine quake2.exe"));
    // The state gets the normalised form instead: a trailing slash on the kQuake2Dir path, and the
    // Gladiator path inside it reduced to the folder name "gladiator".
    QCOMPARE(ctx().state.directories, (Directories{"/games/q2/", "gladiator", "tourney"}));
    QCOMPARE(ctx().gameCommand, std::string("wine quake2.exe"));

    // Closed without OK: nothing is kept.
    setDirectory([](QWidget* dialog) {
        type(dialog, TDirectory::kGameCommand, "something else");
        dialog->close();
    });
    // A close without OK adds nothing, and the command typed then is dropped.
    QCOMPARE(machine().remembered.size(), 1u);
    QCOMPARE(ctx().gameCommand, std::string("wine quake2.exe"));
}

// The command is run in the Quake II directory with "+exec vexo.cfg" after its own words.
void DirectoriesDialogTest::theGameCommandStartsTheGame() {
    // The fake machine reports this file as present in the Gladiator folder.
    machine().existing.insert("/games/q2/gladiator/q2dm1.aas");
    setDirectory([](QWidget* dialog) {
        type(dialog, TDirectory::kQuake2Dir, "/games/q2/");
        type(dialog, TDirectory::kGladiatorDir, "gladiator");
        type(dialog, TDirectory::kTourneyDir, "tourney");
        type(dialog, TDirectory::kGameCommand, "wine quake2.exe");
        click(dialog, TDirectory::kOk);
    });
    // The handler must be registered before the click, because page 2 runs modally inside that
    // click.
    onNextModal(QStringLiteral("TForm2"),
                [](QWidget* page2) { click(page2, TForm2::kFreeForAll); });
    click(page1(), TForm1::kNext);
    // Two messages: a question because no bots were picked, then the confirmation.
    QCOMPARE(dialogs().takeMessages().size(), 2); // no bots: go on?, then the confirmation
    QCOMPARE(machine().starts.size(), 1u);
    // The command's first word is found on the PATH (/usr/bin/wine), its other words come before
    // "+exec vexo.cfg", and it runs in the normalised kQuake2Dir folder.
    QCOMPARE(machine().starts[0],
             (LaunchRequest{"/usr/bin/wine", {"quake2.exe", "+exec", "vexo.cfg"}, "/games/q2/"}));
}

// Each row types a value, cancels the chooser and checks where it opened: an existing folder
// without its trailing slash, a bare name taken inside the kQuake2Dir folder, and a tourney path
// that does not exist falling back to the kQuake2Dir folder.
void DirectoriesDialogTest::choosersOpenWhereTheFieldPoints() {
    QTemporaryDir tree;
    const QString root = tree.path();
    QVERIFY(QDir(root).mkpath("q2/gladiator"));
    const struct {
        QString field;
        QString button;
        QString typed;
        QString opensIn;
    } cases[] = {
        {TDirectory::kQuake2Dir, TDirectory::kBrowseQuake2Dir, root + "/q2/", root + "/q2"},
        {TDirectory::kGladiatorDir, TDirectory::kBrowseGladiatorDir, "gladiator",
         root + "/q2/gladiator"},
        {TDirectory::kTourneyDir, TDirectory::kBrowseTourneyDir, root + "/q2/tourney/",
         root + "/q2"},
        {TDirectory::kTourneyDir, TDirectory::kBrowseTourneyDir, "no/such/folder", root + "/q2"},
    };
    setDirectory([&](QWidget* dialog) {
        type(dialog, TDirectory::kQuake2Dir, root + "/q2/");
        for (const auto& c : cases) {
            type(dialog, c.field, c.typed);
            // No folder is queued, so the chooser is cancelled and the field must keep what was
            // typed.
            dialogs().setNextFolder(std::nullopt);
            click(dialog, c.button);
            QCOMPARE(dialogs().takeFileDialogDirectories(), QStringList{c.opensIn});
            QCOMPARE(control<QLineEdit>(dialog, c.field)->text(), c.typed); // cancelled
        }
        // Nothing that exists, not even the Quake II directory: the home folder, never the
        // program's working folder.
        type(dialog, TDirectory::kQuake2Dir, "");
        type(dialog, TDirectory::kGladiatorDir, "relative");
        dialogs().setNextFolder(std::nullopt);
        click(dialog, TDirectory::kBrowseGladiatorDir);
        QCOMPARE(dialogs().takeFileDialogDirectories(), QStringList{QDir::homePath()});
        dialog->close();
    });
}

// The old Gladiator path lay inside the old kQuake2Dir folder, so choosing a new folder moves it
// along with its trailing slash kept; the tourney path elsewhere and the empty command stay as
// they were.
void DirectoriesDialogTest::aNewQuake2DirectoryTakesItsGameDirectories() {
    setDirectory([this](QWidget* dialog) {
        type(dialog, TDirectory::kQuake2Dir, "/old/q2/");
        type(dialog, TDirectory::kGladiatorDir, "/old/q2/gladiator/");
        type(dialog, TDirectory::kTourneyDir, "/elsewhere/tourney/");
        dialogs().setNextFolder(QStringLiteral("/new/quake2"));
        click(dialog, TDirectory::kBrowseQuake2Dir);
        QCOMPARE(texts(dialog),
                 (QStringList{"/new/quake2", "/new/quake2/gladiator/", "/elsewhere/tourney/", ""}));
        dialog->close();
    });
}

void DirectoriesDialogTest::theCommandsChooserQuotesAProgramWithBlanks() {
    setDirectory([this](QWidget* dialog) {
        // A chosen program with a blank is single-quoted for the shell, and the cancelled second
        // choice leaves the field unchanged.
        dialogs().setNextFile(QStringLiteral("/opt/my games/quake2"));
        click(dialog, TDirectory::kBrowseGameCommand);
        QCOMPARE(control<QLineEdit>(dialog, TDirectory::kGameCommand)->text(),
                 QStringLiteral("'/opt/my games/quake2'"));
        dialogs().setNextFile(std::nullopt);
        click(dialog, TDirectory::kBrowseGameCommand);
        QCOMPARE(control<QLineEdit>(dialog, TDirectory::kGameCommand)->text(),
                 QStringLiteral("'/opt/my games/quake2'"));
        // The chooser's opening folders are drained here without being checked.
        dialogs().takeFileDialogDirectories();
        dialog->close();
    });
}

// Outside Windows the Windows program is started by wine; without wine the chooser says what is
// missing and the field keeps what it held.
void DirectoriesDialogTest::aChosenWindowsProgramRunsUnderWine() {
    setDirectory([this](QWidget* dialog) {
        auto* command = control<QLineEdit>(dialog, TDirectory::kGameCommand);
        for (const std::string program :
             {"/home/ann/Quake 2/quake2.exe", "/home/ann/quake2/QUAKE2.EXE"}) {
            dialogs().setNextFile(QString::fromStdString(program));
            click(dialog, TDirectory::kBrowseGameCommand);
            QCOMPARE(command->text(),
                     QString::fromStdString("wine " + gameCommandForProgram(program)));
        }
        // Once the fake reports wine missing, choosing a .exe gives only the message, and the
        // field keeps the second program from the loop, which needed no quotes.
        machine().wineOnPath = false;
        dialogs().setNextFile(QStringLiteral("/home/ann/q2/quake2.exe"));
        click(dialog, TDirectory::kBrowseGameCommand);
        QCOMPARE(dialogs().takeMessages(),
                 QStringList{"/home/ann/q2/quake2.exe is a Windows program: it runs under wine, "
                             "which is not on the PATH. Install wine, or choose the game's own "
                             "Linux program."});
        QCOMPARE(command->text(), QStringLiteral("wine /home/ann/quake2/QUAKE2.EXE"));
        // A file that is not a Windows program becomes the command as it is.
        dialogs().setNextFile(QStringLiteral("/home/ann/q2/quake2"));
        click(dialog, TDirectory::kBrowseGameCommand);
        QCOMPARE(command->text(), QStringLiteral("/home/ann/q2/quake2"));
        dialogs().takeFileDialogDirectories();
        dialog->close();
    });
}

void DirectoriesDialogTest::startsWithWhatWasKeptOrTheBestInstall_data() {
    QTest::addColumn<bool>("kept");
    QTest::addColumn<bool>("installFound");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("quake2Dir");

    // Kept settings win even though an install is found; the fields show them as they were typed,
    // while the state's kQuake2Dir path gains a trailing slash.
    QTest::newRow("what the user confirmed before")
        << true << true
        << QStringList{"/games/q2", "gladiator", "/games/q2/tourney/", "wine q2.exe"}
        << "/games/q2/";
    // Of the two installs, the row expects the one made with true, with its game directories
    // filled in beneath it and the command left empty.
    QTest::newRow("the best install that can run the match")
        << false << true
        << QStringList{"/steam/Quake 2/", "/steam/Quake 2/Gladiator/", "/steam/Quake 2/tourney/",
                       ""}
        << "/steam/Quake 2/";
    // With nothing kept and no install made with true, the fields fall back to folders under the
    // home folder.
    QTest::newRow("the defaults") << false << false
                                  << QStringList{"/home/ann/quake2/", "/home/ann/quake2/gladiator/",
                                                 "/home/ann/quake2/tourney/", ""}
                                  << "/home/ann/quake2/";
}

void DirectoriesDialogTest::startsWithWhatWasKeptOrTheBestInstall() {
    QFETCH(bool, kept);
    QFETCH(bool, installFound);
    QFETCH(QStringList, fields);
    QFETCH(QString, quake2Dir);

    // A fresh fake machine and wizard, not the suite's, so that each row can start from its own
    // installs and settings.
    testing::FakeMachine machine;
    machine.installs = {steamInstall("/elsewhere/q2", false)};
    if (installFound)
        machine.installs.push_back(steamInstall("/steam/Quake 2", true));
    VexoSettings settings;
    if (kept) {
        settings.directories = {"/games/q2", "gladiator", "/games/q2/tourney/"};
        settings.gameCommand = "wine q2.exe";
    }
    const auto wizard = testing::startWizard(machine, dialogs(), testing::Page1::Hidden,
                                             posixPaths(), "/home/ann", settings);
    QCOMPARE(texts(testing::formOf<TDirectory>(*wizard)), fields);
    QCOMPARE(wizard->context().state.directories.quake2Dir, quake2Dir.toStdString());
}

// An empty Quake II field names no folder: marked as it is emptied, and refused at OK, before
// anything is kept, not later by "&Next".
void DirectoriesDialogTest::anEmptyQuake2DirectoryIsMarkedAndRefused() {
    const QString empty = QStringLiteral(
        "The Quake II directory is empty: give the folder Quake II is installed in, the one that "
        "holds baseq2.");
    // The facts would pass any folder, so only the emptiness marks the field.
    machine().fieldFacts.quake2IsFolder = true;
    machine().fieldFacts.hasPak0 = true;
    setDirectory([&](QWidget* dialog) {
        auto* mark = control<QAction>(dialog, TDirectory::markOf(TDirectory::kQuake2Dir));
        type(dialog, TDirectory::kQuake2Dir, QString());
        QVERIFY(!mark->data().toBool());
        QCOMPARE(mark->toolTip(), empty);
        click(dialog, TDirectory::kOk);
        // OK shows the mark's own text as a message and keeps the dialog open.
        QCOMPARE(dialogs().takeMessages(), QStringList{empty});
        QVERIFY(dialog->isVisible());
        type(dialog, TDirectory::kQuake2Dir, QStringLiteral("/games/q2"));
        QVERIFY(mark->data().toBool());
        dialog->close();
    });
    // The dialog was closed without a successful OK, so nothing was remembered.
    QVERIFY(machine().remembered.empty());
}

// "mods/gl" can never be loaded by "set game": OK refuses it at once, the dialog open with the
// cursor in the marked field and nothing kept; a folder not there yet is only marked.
void DirectoriesDialogTest::aGameDirectoryTheGameCannotTakeIsRefusedAtOk() {
    // The chained assignment sets both facts to true.
    machine().fieldFacts.quake2IsFolder = machine().fieldFacts.hasPak0 = true;
    setDirectory([&](QWidget* dialog) {
        type(dialog, TDirectory::kQuake2Dir, QStringLiteral("/games/q2"));
        type(dialog, TDirectory::kGladiatorDir, QStringLiteral("mods/gl"));
        type(dialog, TDirectory::kTourneyDir, QStringLiteral("tourney"));
        auto* mark = control<QAction>(dialog, TDirectory::markOf(TDirectory::kGladiatorDir));
        click(dialog, TDirectory::kOk);
        QCOMPARE(dialogs().takeMessages(),
                 QStringList{"The Gladiator directory \"mods/gl\" is not one folder directly "
                             "inside the Quake II directory: the game takes a single folder name "
                             "there and would not load the Gladiator bot. Give the folder's name "
                             "alone, such as gladiator."});
        QVERIFY(dialog->isVisible());
        QVERIFY(!mark->data().toBool());
        // After the refusal, the cursor is placed in the refused field and its text is left for
        // the player to mend.
        QCOMPARE(dialog->focusWidget(), control(dialog, TDirectory::kGladiatorDir));
        QCOMPARE(control<QLineEdit>(dialog, TDirectory::kGladiatorDir)->text(), "mods/gl");

        type(dialog, TDirectory::kGladiatorDir, QStringLiteral("gl"));
        // gladiatorIsFolder is false, so "gl" is marked but not refused, and the following OK
        // closes the dialog.
        QVERIFY(!mark->data().toBool()); // no such folder: said, not refused
        click(dialog, TDirectory::kOk);
        QVERIFY(!dialog->isVisible());
    });
    QCOMPARE(dialogs().takeMessages(), QStringList());
    QCOMPARE(machine().remembered.size(), 1u);
    QCOMPARE(ctx().state.directories, (Directories{"/games/q2/", "gl", "tourney"}));
}

// Enter in any field ends the typing as OK does; it opens no chooser, whatever the keyboard order.
void DirectoriesDialogTest::enterInAFieldIsOk() {
    // The dialog is opened once per field; retyping the field's own text counts as an edit before
    // Return, which must close the dialog as OK does.
    for (const QString& field : kFields) {
        setDirectory([&](QWidget* dialog) {
            control(dialog, field)->setFocus();
            type(dialog, field, control<QLineEdit>(dialog, field)->text());
            QTest::keyClick(control(dialog, field), Qt::Key_Return);
            if (dialog->isVisible()) {
                dialog->close();
                QFAIL(qPrintable("Enter in " + field + " did not confirm the fields: " +
                                 dialogs().takeMessages().join(' ')));
            }
        });
    }
    // One kept entry for each field, four in all.
    QCOMPARE(machine().remembered.size(), std::size_t(kFields.size()));
    // No Return opened a chooser.
    QCOMPARE(dialogs().takeFileDialogDirectories(), QStringList());
}

// A player who types a new Quake II folder over the old one takes the game directories inside it
// along, key by key, down to the directories a launch uses; one elsewhere stays as typed.
void DirectoriesDialogTest::gameDirectoriesFollowTheQuake2DirectoryAsItIsTyped() {
    setDirectory([this](QWidget* dialog) {
        type(dialog, TDirectory::kQuake2Dir, "/home/ann/quake2/");
        type(dialog, TDirectory::kGladiatorDir, "/home/ann/quake2/gladiator/");
        type(dialog, TDirectory::kTourneyDir, "/srv/tourney/");
        auto* quake2 = control<QLineEdit>(dialog, TDirectory::kQuake2Dir);
        quake2->setFocus();
        quake2->selectAll();
        // The typed text replaces the selection, and the Gladiator path inside the old folder
        // follows the kQuake2Dir field on each key.
        QTest::keyClicks(quake2, "/games/Quake 2");
        QCOMPARE(texts(dialog),
                 (QStringList{"/games/Quake 2", "/games/Quake 2/gladiator/", "/srv/tourney/", ""}));
        // Deleting and typing again, as a slip is mended.
        QTest::keyClick(quake2, Qt::Key_Backspace);
        // Two Backspaces remove " 2" from "/games/Quake 2", and typing "II" gives
        // "/games/QuakeII", which the Gladiator path follows.
        QTest::keyClick(quake2, Qt::Key_Backspace);
        QTest::keyClicks(quake2, "II");
        QCOMPARE(control<QLineEdit>(dialog, TDirectory::kGladiatorDir)->text(),
                 QStringLiteral("/games/QuakeII/gladiator/"));
        type(dialog, TDirectory::kTourneyDir, "tourney");
        click(dialog, TDirectory::kOk);
        QVERIFY(!dialog->isVisible());
    });
    QCOMPARE(dialogs().takeMessages(), QStringList());
    // The state gets the last text, with the Gladiator path reduced to its folder name.
    QCOMPARE(ctx().state.directories, (Directories{"/games/QuakeII/", "gladiator", "tourney"}));
}

// "~" in any folder field is the home folder: the marks judge and name the folder meant, the
// choosers open there, and the launch gets it; the fields are kept as typed.
void DirectoriesDialogTest::aTildeIsTheHomeFolderInEveryField() {
    QTemporaryDir home;
    QVERIFY(QDir(home.path()).mkpath("quake2/gladiator"));
    // The context's home folder is pointed at a real temporary folder, so ~ expands to a path the
    // disk can check.
    ctx().home = home.path().toStdString();
    machine().fieldFacts.quake2IsFolder = machine().fieldFacts.hasPak0 = true;
    setDirectory([&](QWidget* dialog) {
        type(dialog, TDirectory::kQuake2Dir, "~/quake2");
        type(dialog, TDirectory::kGladiatorDir, "~/quake2/gladiator/");
        type(dialog, TDirectory::kTourneyDir, "~/quake2/tourney");
        auto* mark = control<QAction>(dialog, TDirectory::markOf(TDirectory::kQuake2Dir));
        QVERIFY(mark->data().toBool());
        // The tooltip first names the expanded folder, then judges it.
        QVERIFY2(mark->toolTip().startsWith("~/quake2 is " + home.path() + "/quake2. "),
                 qPrintable(mark->toolTip()));
        QVERIFY(control<QAction>(dialog, TDirectory::markOf(TDirectory::kTourneyDir))
                    ->toolTip()
                    .startsWith("~/quake2/tourney is " + home.path() + "/quake2/tourney. "));
        dialogs().setNextFolder(std::nullopt);
        click(dialog, TDirectory::kBrowseGladiatorDir);
        // The chooser opens in the expanded path.
        QCOMPARE(dialogs().takeFileDialogDirectories(),
                 QStringList{home.path() + "/quake2/gladiator"});
        click(dialog, TDirectory::kOk);
        QVERIFY(!dialog->isVisible());
    });
    // The state holds the expanded kQuake2Dir folder and the bare game directory names, while
    // `remembered` keeps the fields with their ~.
    QCOMPARE(ctx().state.directories.quake2Dir, home.path().toStdString() + "/quake2/");
    QCOMPARE(ctx().state.directories.gladiatorDir, std::string("gladiator"));
    QCOMPARE(ctx().state.directories.tourneyDir, std::string("tourney"));
    QCOMPARE(machine().remembered.size(), 1u);
    QCOMPARE(machine().remembered[0].first,
             (EnteredDirectories{"~/quake2", "~/quake2/gladiator/", "~/quake2/tourney"}));

    // The launch writes into the folder meant, not into a folder named "~" where Vexo runs.
    onNextModal(QStringLiteral("TForm2"),
                [](QWidget* page2) { click(page2, TForm2::kFreeForAll); });
    click(page1(), TForm1::kNext);
    dialogs().takeMessages();
    QCOMPARE(machine().writes.size(), 1u);
    // The single write goes to the baseq2 folder under the expanded path.
    QCOMPARE(machine().writes[0][0].path, home.path().toStdString() + "/quake2/baseq2/vexo.cfg");
}

// The first time the dialog opens in its first field; then wherever the player left it.
void DirectoriesDialogTest::reopensWithTheFocusWhereItWasLeft() {
    setDirectory([](QWidget* dialog) {
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        // On the first open, the cursor is in the kQuake2Dir field.
        QCOMPARE(QApplication::focusWidget(), control(dialog, TDirectory::kQuake2Dir));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Two Tab presses reach the Gladiator field; Escape then closes the dialog without OK.
        QCOMPARE(QApplication::focusWidget(), control(dialog, TDirectory::kGladiatorDir));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
    });
    setDirectory([](QWidget* dialog) {
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        // The dialog reopens where the cursor was left, even after Escape.
        QCOMPARE(QApplication::focusWidget(), control(dialog, TDirectory::kGladiatorDir));
        control(dialog, TDirectory::kGameCommand)->setFocus();
        // Return in the command field closes the dialog as OK.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
    });
    setDirectory([](QWidget* dialog) {
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        // The field focused when OK was given is where the dialog reopens.
        QCOMPARE(QApplication::focusWidget(), control(dialog, TDirectory::kGameCommand));
        dialog->close();
    });
}

// Runs every private slot of the suite, and each _data row, as one test program.
QTEST_MAIN(DirectoriesDialogTest)
#include "directories_dialog_test.moc"
