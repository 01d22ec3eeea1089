// SPDX-License-Identifier: GPL-3.0-or-later
// Page 1 and its two dialogs, driven by object name: the map choice, the custom map typed or
// browsed, and the directories.
#include "bots_page.h"
#include "directories_dialog.h"
#include "fake_machine.h"
#include "gui_support.h"
#include "map_dialog.h"
#include "match_settings_page.h"
#include "scripted_dialogs.h"
#include "wizard.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include <memory>

using namespace vexo;
using namespace vexo::pages;
using vexo::testing::click;
using vexo::testing::control;
using vexo::testing::nth;
using vexo::testing::onNextModal;
using vexo::testing::type;

namespace {

// Reads a QLabel if one has that name, and otherwise the QLineEdit of that name, so one helper
// serves both titles and fields.
QString text(const QObject* form, const QString& name) {
    if (auto* label = form->findChild<QLabel*>(name))
        return label->text();
    return control<QLineEdit>(form, name)->text();
}

// Joins the numbers of the checked map buttons: "3" when only button 3 is checked, "" when a
// custom map has cleared them all.
QString checkedMaps(const QWidget* page) {
    QString checked;
    for (int i = 1; i <= kMaps; ++i)
        if (control<QRadioButton>(page, nth(TForm1::kMapButtons, i))->isChecked())
            checked += QString::number(i);
    return checked;
}

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// "&Browse" on the map dialog, then the chooser's button for the classic file dialog; a
// cancelled file dialog leaves the chooser open, and it is closed.
void browseForFile(QWidget* dialog) {
    // The handler is registered before "&Browse" is clicked, because the chooser only shows on
    // that click.
    onNextModal(QStringLiteral("MapChooser"), [](QWidget* chooser) {
        // "FileButton" leads to ScriptedDialogs::openFile, which takes its answer from the queue
        // filled by setNextFile and records the folder it opens in.
        click(chooser, "FileButton");
        if (chooser->isVisible())
            chooser->close();
    });
    click(dialog, TMap::kBrowse);
}

} // namespace

// Built with the suite's default constructor, unlike the other suites shown here, which pass
// Page1::NotCreated. The cases click page1() and read what it set from ctx().state.
class SelectionPageTest : public testing::WizardSuite {
    Q_OBJECT

private slots:
    void startsWithMapOne();
    void mapButtonsTellWhetherTheBotsCanPlay();
    void stockMapButtons_data();
    void stockMapButtons();
    void otherMap_data();
    void otherMap();
    void enterInTheMapNameIsOk();
    void browseMap_data();
    void browseMap();
    void setDirectory_data();
    void setDirectory();

private:
    QWidget* page() { return page1(); }
    // "&Other..." with one step on the map dialog.
    void other(std::function<void(QWidget*)> step);
};

// In the order that the typed and dirs columns of setDirectory_data list them.
const QStringList kDirectoryFields{TDirectory::kQuake2Dir, TDirectory::kGladiatorDir,
                                   TDirectory::kTourneyDir};

// The step is registered first, as the map dialog only shows when "&Other..." is clicked.
void SelectionPageTest::other(std::function<void(QWidget*)> step) {
    onNextModal(QStringLiteral("TMap"),
                [step = std::move(step)](QWidget* dialog) { step(dialog); });
    click(page(), TForm1::kOtherMap);
}

void SelectionPageTest::startsWithMapOne() {
    QCOMPARE(text(page(), TForm1::kMapTitle), QStringLiteral("The Edge"));
    QCOMPARE(checkedMaps(page()), QStringLiteral("1"));
    QCOMPARE(ctx().state.mapName, "q2dm1");
    QCOMPARE(ctx().state.directories.quake2Dir, "c:\\quake2\\");
    // Each box shows the bot's name, but for one whose caption was spelled differently.
    for (const Bot& bot : botCatalogue()) {
        auto* box = control<QCheckBox>(page(), nth(TForm1::kBotBoxes, bot.index));
        // Bot 10 is the only one whose caption differs from its display name.
        const std::string caption = bot.index == 10 ? "Quad bitch" : std::string(bot.displayName);
        QCOMPARE(box->text(), q(caption));
        QVERIFY(!box->isChecked());
    }
}

void SelectionPageTest::mapButtonsTellWhetherTheBotsCanPlay() {
    // A button counts as playable when its tooltip begins with the fixed sentence; further on, the
    // tooltip names the .aas file, as map 1's does.
    const auto canPlay = [this](int map) {
        return control<QRadioButton>(page(), nth(TForm1::kMapButtons, map))
            ->toolTip()
            .startsWith(QStringLiteral("The bots can play this map"));
    };
    // Only these two paths exist on the fake machine: one for map 3 under the default Gladiator
    // directory, and one for map 5 under d:\q2\glad.
    machine().existing = {"c:\\quake2\\gladiator\\q2dm3.aas", "d:\\q2\\glad\\maps\\q2dm5.aas"};
    // The page is hidden and shown again before its tooltips are read; QTRY_VERIFY then retries
    // until map 3's tooltip says the bots can play it.
    page1()->hide();
    page1()->show();
    QTRY_VERIFY(canPlay(3));
    for (int map : {1, 2, 4, 5, 6, 7, 8})
        QVERIFY(!canPlay(map));
    QVERIFY(control<QRadioButton>(page(), nth(TForm1::kMapButtons, 1))
                ->toolTip()
                .contains("q2dm1.aas"));

    // Another Gladiator directory: the tooltips follow it.
    onNextModal(QStringLiteral("TDirectory"), [](QWidget* dialog) {
        type(dialog, TDirectory::kQuake2Dir, "d:\\q2\\");
        type(dialog, TDirectory::kGladiatorDir, "glad");
        type(dialog, TDirectory::kTourneyDir, "tourney");
        click(dialog, TDirectory::kOk);
    });
    click(page(), TForm1::kSetDirectory);
    // No retry here: the tooltips must already have followed by the time the dialog's OK has been
    // handled.
    QVERIFY(canPlay(5));
    QVERIFY(!canPlay(3));
}

void SelectionPageTest::stockMapButtons_data() {
    QTest::addColumn<int>("map");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    // Index i - 1 gives map i its title, so Q2DM3 is "The Frag Pipe".
    const char* titles[] = {"The Edge", "Tokays Towers", "The Frag Pipe",   "Lost Hallways",
                            "The Pits", "Lava Tomb",     "The Slimy Place", "WareHouse"};
    for (int i = 1; i <= 8; ++i)
        QTest::addRow("Q2DM%d", i) << i << titles[i - 1] << QStringLiteral("q2dm%1").arg(i);
}

void SelectionPageTest::stockMapButtons() {
    QFETCH(int, map);
    QFETCH(QString, title);
    QFETCH(QString, name);
    // From another stock map, and again after a custom one cleared the buttons.
    click(page(), map == 8 ? "RadioButton1" : "RadioButton8");
    for (int round = 0; round < 2; ++round) {
        click(page(), nth(TForm1::kMapButtons, map));
        QCOMPARE(text(page(), TForm1::kMapTitle), title);
        QCOMPARE(q(ctx().state.mapName), name);
        QCOMPARE(checkedMaps(page()), QString::number(map));
        // A custom map set through the map dialog unchecks every button; the second round starts
        // from that state.
        other([](QWidget* dialog) {
            type(dialog, TMap::kMapName, "mymap");
            click(dialog, TMap::kOk);
        });
        QCOMPARE(checkedMaps(page()), QString());
    }
}

void SelectionPageTest::otherMap_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("refusal"); // the start of the message OK gives, if any
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("mapName");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("fieldAfter"); // what the dialog shows when opened again

    QTest::newRow("typed") << "mymap" << true << ""
                           << "mymap"
                           << "mymap"
                           << ""
                           << "mymap";
    // The extension is dropped whatever its letter case.
    QTest::newRow("typed with .bsp, the map without it") << "mymap.BSP" << true << ""
                                                         << "mymap"
                                                         << "mymap"
                                                         << ""
                                                         << "mymap";
    // 27 characters is the longest name accepted; the refused rows give 28.
    QTest::newRow("27 characters") << QString(27, 'm') << true << "" << QString(27, 'm')
                                   << QString(27, 'm') << "" << QString(27, 'm');
    // ok false means the dialog is closed without OK. Page 1 keeps map 1, and the field is empty
    // when the dialog is opened again.
    QTest::newRow("closed without OK is a cancel") << "mymap" << false << ""
                                                   << "The Edge"
                                                   << "q2dm1"
                                                   << "1"
                                                   << "";
    // A name the game cannot load is refused at OK; page 1 keeps its map.
    const struct {
        QString typed;
        QString refusal;
    } refused[] = {
        {QString(), "The map name is empty: the game would load no map."},
        {QStringLiteral(".bsp"), "The map name is empty"},
        {QString(28, 'm'), "The map name may be at most 27 characters long."},
        {QStringLiteral("my map"), "The map name"},
        {QStringLiteral("q2dm1;quit"), "The map name"},
    };
    // Row names carry only the first 12 characters, so the 28-character name stays readable; the
    // empty name gives the row name "refused: ".
    for (const auto& r : refused)
        QTest::newRow(qPrintable("refused: " + r.typed.left(12)))
            << r.typed << true << r.refusal << "The Edge"
            << "q2dm1"
            << "1"
            << "";
}

void SelectionPageTest::otherMap() {
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(QString, refusal);
    QFETCH(QString, label);
    QFETCH(QString, mapName);
    QFETCH(QString, checked);
    QFETCH(QString, fieldAfter);

    other([&](QWidget* dialog) {
        type(dialog, TMap::kMapName, typed);
        if (ok)
            click(dialog, TMap::kOk);
        // Messages are taken whether or not OK was clicked, so a dialog closed without OK must
        // have said nothing.
        const QStringList said = dialogs().takeMessages();
        if (refusal.isEmpty()) {
            QCOMPARE(said, QStringList{});
        } else {
            QCOMPARE(said.size(), 1);
            QVERIFY2(said[0].startsWith(refusal), qPrintable(said[0]));
            QVERIFY(dialog->isVisible());
            QCOMPARE(text(dialog, TMap::kMapName), typed); // nothing typed is lost
        }
        // A refused or cancelled dialog is still open and is closed here; an accepted one has
        // already closed itself.
        if (dialog->isVisible())
            dialog->close();
    });
    QCOMPARE(text(page(), TForm1::kMapTitle), label);
    QCOMPARE(q(ctx().state.mapName), mapName);
    QCOMPARE(checkedMaps(page()), checked);

    // Opened a second time, the field shows the last accepted name, not what a refused or
    // cancelled dialog held.
    other([&](QWidget* dialog) {
        QCOMPARE(text(dialog, TMap::kMapName), fieldAfter);
        dialog->close();
    });
}

// Enter ends the typing as OK does; it does not open the chooser, whatever the keyboard order.
void SelectionPageTest::enterInTheMapNameIsOk() {
    other([](QWidget* dialog) {
        type(dialog, TMap::kMapName, QStringLiteral("mymap"));
        // Return is sent to the name field itself; if the dialog is still open afterwards, the
        // case fails.
        QTest::keyClick(control(dialog, TMap::kMapName), Qt::Key_Return);
        if (dialog->isVisible()) {
            QFAIL("Enter did not confirm the name");
            dialog->close();
        }
    });
    // The typed name reaches the state just as it would with OK.
    QCOMPARE(ctx().state.mapName, "mymap");
}

void SelectionPageTest::browseMap_data() {
    QTest::addColumn<QString>("chosen"); // empty: the file dialog is cancelled
    QTest::addColumn<QString>("field");

    // The chosen path becomes the part below the last "maps" folder, with "/" between folders and
    // the final ".bsp" removed whatever its case. For example,
    // "c:\quake2\baseq2\maps\ctf\q2ctf1.bsp" gives "ctf/q2ctf1".
    QTest::newRow("stock map") << "c:\\quake2\\baseq2\\maps\\q2dm3.bsp"
                               << "q2dm3";
    QTest::newRow("the dialog's own separators") << "c:/quake2/baseq2/maps/q2dm3.bsp"
                                                 << "q2dm3";
    QTest::newRow("below maps, in a folder") << "c:\\quake2\\baseq2\\maps\\ctf\\q2ctf1.bsp"
                                             << "ctf/q2ctf1";
    // There are two maps folders here; the one nearest the file counts, giving "x/y".
    QTest::newRow("the nearest maps folder") << "c:\\maps\\quake2\\baseq2\\maps\\x\\y.bsp"
                                             << "x/y";
    QTest::newRow("no maps folder: the base name") << "d:\\downloads\\arena.bsp"
                                                   << "arena";
    QTest::newRow("extension in capitals") << "c:\\quake2\\baseq2\\maps\\Q2DM3.BSP"
                                           << "Q2DM3";
    // Only the last ".bsp" is removed, which leaves "a.bsp".
    QTest::newRow("only the final .bsp") << "c:\\quake2\\baseq2\\maps\\a.bsp.bsp"
                                         << "a.bsp";
    // A cancel leaves the text that was typed before browsing.
    QTest::newRow("cancelled") << ""
                               << "typedbefore";
}

void SelectionPageTest::browseMap() {
    QFETCH(QString, chosen);
    QFETCH(QString, field);

    // The answer is queued before the map dialog opens, since the file dialog takes its answer
    // only from the queue.
    dialogs().setNextFile(chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen));
    other([&](QWidget* dialog) {
        type(dialog, TMap::kMapName, "typedbefore");
        browseForFile(dialog);
        // The file dialog opens in baseq2\maps under the Quake II directory, here the default
        // c:\quake2\.
        QCOMPARE(dialogs().takeFileDialogDirectories(),
                 QStringList{QStringLiteral("c:\\quake2\\baseq2\\maps")});
        QCOMPARE(text(dialog, TMap::kMapName), field);
        // Browsing only fills the field; OK confirms it.
        QVERIFY(dialog->isVisible());
        click(dialog, TMap::kOk);
    });
    // On page 1, a custom map's title is its name.
    QCOMPARE(text(page(), TForm1::kMapTitle), field);
    QCOMPARE(q(ctx().state.mapName), field);
}

void SelectionPageTest::setDirectory_data() {
    QTest::addColumn<QStringList>("typed"); // the three fields; empty: closed without OK
    QTest::addColumn<QString>("message");   // a refusal keeps the dialog open
    QTest::addColumn<QStringList>("dirs");  // Quake2Dir, GladiatorDir, TourneyDir after it

    // What the state holds when the directories are left as they start.
    const QStringList defaults{"c:\\quake2\\", "gladiator", "tourney"};
    QTest::newRow("the defaults") << QStringList{"c:\\quake2\\", "c:\\quake2\\gladiator\\",
                                                 "c:\\quake2\\tourney\\"}
                                  << "" << defaults;
    // The Quake II directory gains a trailing backslash, while the other two lose theirs.
    QTest::newRow("trailing backslash added and removed")
        << QStringList{"d:\\games\\q2", "d:\\games\\q2\\gladiator", "d:\\games\\q2\\tourney\\"}
        << "" << QStringList{"d:\\games\\q2\\", "gladiator", "tourney"};
    QTest::newRow("relative names kept") << QStringList{"d:\\q2\\", "mybots", "tourney\\"} << ""
                                         << QStringList{"d:\\q2\\", "mybots", "tourney"};
    // The prefix matches whatever its letter case, and the Quake II directory keeps the case it
    // was typed in.
    QTest::newRow("letter case of the prefix")
        << QStringList{"C:\\Quake2\\", "c:\\quake2\\gladiator", "c:\\QUAKE2\\tourney"} << ""
        << QStringList{"C:\\Quake2\\", "gladiator", "tourney"};
    // One trailing backslash goes; the second is kept, and "set game" would not take it.
    QTest::newRow("two trailing backslashes are refused")
        << QStringList{"c:\\quake2\\", "c:\\quake2\\gladiator\\\\", "tourney"}
        << "The Gladiator directory \"gladiator\\\" is not one folder directly inside the Quake "
           "II directory: the game takes a single folder name there and would not load the "
           "Gladiator bot. Give the folder's name alone, such as gladiator."
        << defaults;
    QTest::newRow("a game directory outside is refused")
        << QStringList{"d:\\q2\\", "c:\\quake2\\gladiator\\", "d:\\q2\\tourney"}
        << "The Gladiator directory \"c:\\quake2\\gladiator\\\" is not inside the Quake II "
           "directory \"d:\\q2\\\". Give a folder inside it, or its name alone."
        << defaults;
    QTest::newRow("a blank is refused")
        << QStringList{"c:\\quake2\\", "c:\\quake2\\gladiator\\", "my tourney"}
        << "The tourney directory may hold only letters, digits and printable symbols: no "
           "blanks, double quotes (\"), semicolons (;), dollar signs ($) or other characters."
        << defaults;
    // With no fields given, the case types other values and closes the dialog, and nothing must
    // change.
    QTest::newRow("closed without OK is a cancel") << QStringList{} << "" << defaults;
}

void SelectionPageTest::setDirectory() {
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    QFETCH(QStringList, dirs);

    // The fields as the dialog shows them before this run, to compare against when nothing is
    // confirmed.
    QStringList before;
    for (const QString& field : kDirectoryFields)
        before << text(directoriesDialog(), field);
    onNextModal(QStringLiteral("TDirectory"), [&](QWidget* dialog) {
        // A cancel still types into every field, so closing the dialog must throw the typed values
        // away.
        const QStringList fields =
            typed.isEmpty() ? QStringList{"x:\\", "elsewhere", "anywhere"} : typed;
        for (int i = 0; i < 3; ++i)
            type(dialog, kDirectoryFields[i], fields[i]);
        // A cancel gets no OK; a refusal must leave the dialog open with exactly one message.
        if (!typed.isEmpty())
            click(dialog, TDirectory::kOk);
        if (!message.isEmpty()) {
            QCOMPARE(dialogs().takeMessages(), QStringList{message});
            QVERIFY(dialog->isVisible());
        }
        if (dialog->isVisible())
            dialog->close();
    });
    click(page(), TForm1::kSetDirectory);

    const Directories& set = ctx().state.directories;
    QCOMPARE((QStringList{q(set.quake2Dir), q(set.gladiatorDir), q(set.tourneyDir)}), dirs);
    // Opened again, the dialog shows what was confirmed; the map dialog browses the new tree.
    const bool confirmed = !typed.isEmpty() && message.isEmpty();
    // The next modal of any name, here the directories dialog opened by the click below.
    onNextModal([&](QWidget* dialog) {
        for (int i = 0; i < 3; ++i)
            QCOMPARE(text(dialog, kDirectoryFields[i]), confirmed ? typed[i] : before[i]);
        dialog->close();
    });
    click(page(), TForm1::kSetDirectory);
    // A cancelled file dialog is enough, as only the folder it opens in is checked.
    dialogs().setNextFile(std::nullopt);
    other([](QWidget* dialog) {
        browseForFile(dialog);
        dialog->close();
    });
    // Every dirs[0] in the data ends in a backslash, so "baseq2\maps" is appended directly, for
    // example giving d:\games\q2\baseq2\maps.
    QCOMPARE(dialogs().takeFileDialogDirectories(), QStringList{dirs[0] + "baseq2\\maps"});
}

QTEST_MAIN(SelectionPageTest)
#include "selection_page_test.moc"
