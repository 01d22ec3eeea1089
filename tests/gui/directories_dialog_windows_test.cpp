// SPDX-License-Identifier: GPL-3.0-or-later
// The directories dialog of a wizard that writes for Windows: chosen folders and programs are
// spelled with backslashes, a chosen game program needs no wine and is quoted as Windows quotes,
// the command's mark shows the command as Windows reads it, and "~" is the user's profile folder.
// The same on a Windows machine as in this Windows-style wizard on any other.
#include "directories_dialog.h"
#include "fake_machine.h"
#include "gui_support.h"
#include "scripted_dialogs.h"

#include <QAction>
#include <QLineEdit>
#include <QtTest>

using namespace vexo;
using namespace vexo::pages;
using vexo::testing::click;
using vexo::testing::control;
using vexo::testing::onNextModal;
using vexo::testing::type;

class DirectoriesDialogWindowsTest : public testing::WizardSuite {
    Q_OBJECT

public:
    DirectoriesDialogWindowsTest()
        : WizardSuite(testing::Page1::Shown, windowsPaths(), "C:\\Users\\ann") {}

private slots:
    void choosersSpellPathsWithBackslashes();
    void theCommandsMarkShowsItAsWindowsReadsIt();
    void aTildeIsTheProfileFolder();
};

// File dialogs give "/" on Windows too. A program with blanks is quoted, and no wine is looked
// for.
void DirectoriesDialogWindowsTest::choosersSpellPathsWithBackslashes() {
    machine().wineOnPath = false;
    setDirectory([this](QWidget* dialog) {
        type(dialog, TDirectory::kGladiatorDir, "C:\\Old\\gladiator");
        dialogs().setNextFolder(QStringLiteral("C:/Games/Quake II"));
        click(dialog, TDirectory::kBrowseQuake2Dir);
        QCOMPARE(control<QLineEdit>(dialog, TDirectory::kQuake2Dir)->text(),
                 QStringLiteral("C:\\Games\\Quake II"));
        dialogs().setNextFile(QStringLiteral("C:/Games/Quake II/quake2.exe"));
        click(dialog, TDirectory::kBrowseGameCommand);
        QCOMPARE(dialogs().takeMessages(), QStringList());
        QCOMPARE(control<QLineEdit>(dialog, TDirectory::kGameCommand)->text(),
                 QStringLiteral("\"C:\\Games\\Quake II\\quake2.exe\""));
        dialogs().takeFileDialogDirectories();
        dialog->close();
    });
}

void DirectoriesDialogWindowsTest::theCommandsMarkShowsItAsWindowsReadsIt() {
    auto& facts = machine().fieldFacts;
    facts.quake2IsFolder = facts.hasPak0 = true;
    facts.command = LaunchRequest{"C:\\Games\\Quake II\\quake2.exe",
                                  {"+set", "vid_ref", "soft gl", "+exec", "vexo.cfg"},
                                  "C:\\Games\\Quake II\\"};
    facts.commandProgramExists = facts.commandProgramRuns = true;
    setDirectory([](QWidget* dialog) {
        auto* mark = control<QAction>(dialog, TDirectory::markOf(TDirectory::kGameCommand));
        QVERIFY(mark->data().toBool());
        QCOMPARE(mark->toolTip(), QStringLiteral("Starts the game as: \"C:\\Games\\Quake "
                                                 "II\\quake2.exe\" +set vid_ref \"soft gl\" "
                                                 "+exec vexo.cfg"));
        dialog->close();
    });
}

// The launch writes into the folder meant; the field is kept as typed.
void DirectoriesDialogWindowsTest::aTildeIsTheProfileFolder() {
    setDirectory([](QWidget* dialog) {
        type(dialog, TDirectory::kQuake2Dir, "~\\Quake2");
        type(dialog, TDirectory::kGladiatorDir, "gladiator");
        type(dialog, TDirectory::kTourneyDir, "tourney");
        QVERIFY(control<QAction>(dialog, TDirectory::markOf(TDirectory::kQuake2Dir))
                    ->toolTip()
                    .startsWith("~\\Quake2 is C:\\Users\\ann\\Quake2. "));
        click(dialog, TDirectory::kOk);
        QVERIFY(!dialog->isVisible());
    });
    QCOMPARE(machine().remembered.size(), 1u);
    QCOMPARE(machine().remembered[0].first.quake2Dir, std::string("~\\Quake2"));
    onNextModal(QStringLiteral("TForm2"),
                [](QWidget* page2) { click(page2, TForm2::kFreeForAll); });
    click(page1(), TForm1::kNext);
    dialogs().takeMessages();
    QCOMPARE(machine().writes.size(), 1u);
    QCOMPARE(machine().writes[0][0].path, std::string("C:\\Users\\ann\\Quake2\\baseq2\\vexo.cfg"));
}

QTEST_MAIN(DirectoriesDialogWindowsTest)
#include "directories_dialog_windows_test.moc"
