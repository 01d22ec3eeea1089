// SPDX-License-Identifier: GPL-3.0-or-later
// Pages 3 to 5, each made and run alone with plain values as the chain runs it, and the chain of
// pages 2 to 5 itself: driven as a user would, by object name, from inside each page's own loop.
#include "fake_machine.h"
#include "gui_support.h"
#include "order_binds.h"
#include "page_chain.h"
#include "scripted_dialogs.h"
#include "team_orders_page.h"
#include "team_rosters_page.h"
#include "team_skins_page.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

using namespace vexo;
using namespace vexo::pages;
using vexo::testing::click;
using vexo::testing::control;
using vexo::testing::onNextModal;
using vexo::testing::type;

namespace {

// Skin files are picked below this players folder of a POSIX install; each skin is named by its
// model folder and its file name without ".pcx", so kGrunt and kVenus come back from the skins
// page as exactly the two names in kSkins.
const QString kPlayers = QStringLiteral("/home/player/quake2/baseq2/players");
const QString kGrunt = kPlayers + "/male/grunt.pcx";
const QString kVenus = kPlayers + "/female/venus.pcx";
const TeamSkins kSkins{"male/grunt", "female/venus"};
// Compared by full text: kNoKey is the start of the launch refusal when orders exist but no orders
// key does, and kInputNotValid begins every refusal of the rosters page.
const QString kNoKey = QStringLiteral("A key needs to be bound to the team-orders!");
const QString kInputNotValid = QStringLiteral("Input Not Valid!");

// Searches every QMenu below the page for the one listing the action; nullptr when none does,
// which triggerAction treats as an entry nobody can reach.
QMenu* menuOf(const QObject* page, const QAction* action) {
    for (QMenu* menu : page->findChildren<QMenu*>())
        if (menu->actions().contains(action))
            return menu;
    return nullptr;
}

// Chooses a menu entry the way a user can: only from an enabled menu and when it is enabled.
[[nodiscard]] bool triggerAction(const QObject* page, const QString& name) {
    // Refuses when the menu is disabled (the wrong step), the entry is hidden (a slot without a
    // bot) or the entry is disabled (the member chosen for the order), so a case can assert a
    // refused choice with QVERIFY(!triggerAction(...)) instead of forcing the action.
    auto* action = control<QAction>(page, name);
    const QMenu* menu = menuOf(page, action);
    if (menu == nullptr || !menu->isEnabled() || !action->isVisible() || !action->isEnabled()) {
        qWarning("%s cannot be chosen now", qPrintable(name));
        return false;
    }
    action->trigger();
    return true;
}

// The entries of a family that its menu shows, by name.
template <std::size_t N>
QStringList shownEntries(const QObject* page, const std::array<QString, N>& names) {
    // Keeps the order of `names` and tests visibility only: an entry that is shown but disabled,
    // as Acc1 is while its own member is chosen, still counts as shown.
    QStringList shown;
    for (const QString& name : names)
        if (control<QAction>(page, name)->isVisible())
            shown << name;
    return shown;
}

// A menu's enabled state is read from its menuAction, the entry it has in its parent, which is
// what inMemberStep and inOrderStep compare.
bool menuEnabled(const QObject* page, const QString& name) {
    return control<QMenu>(page, name)->menuAction()->isEnabled();
}

// A label of that name is preferred; otherwise the name is taken as a menu entry, so one helper
// reads skin and roster slots as well as member entries.
QString text(const QObject* page, const QString& name) {
    if (auto* label = page->findChild<QLabel*>(name))
        return label->text();
    return control<QAction>(page, name)->text();
}

// The texts of a family of slots or menu entries, in order.
template <std::size_t N>
QStringList family(const QObject* page, const std::array<QString, N>& names) {
    // One text per name, empty slots included, so a family compares equal only slot by slot
    // against a padded list.
    QStringList texts;
    for (const QString& name : names)
        texts << text(page, name);
    return texts;
}

// Fills the list to nine, the number of slots a team has on pages 4 and 5; {"Zero"} becomes "Zero"
// followed by eight empty strings.
QStringList padded(QStringList names) {
    while (names.size() < 9)
        names << QString();
    return names;
}

// Names fill slots from 0 in order and later slots keep their default, so roster({}) is an empty
// team.
Roster roster(const QStringList& names) {
    Roster r;
    for (int k = 0; k < names.size(); ++k)
        r[static_cast<std::size_t>(k)] = names[k].toStdString();
    return r;
}

} // namespace

class TeamPagesTest : public testing::WizardSuite {
    Q_OBJECT

public:
    // No page 1 is made: each case builds and runs the pages it tests itself, with POSIX paths
    // under /home/player.
    TeamPagesTest() : WizardSuite(testing::Page1::NotCreated, posixPaths(), "/home/player") {}

private slots:
    void skinPicks_data();
    void skinPicks();
    void skinDialogOpensWhereItIsTold();
    void skinsStartAfreshEachRun();
    void skinListTakesNoTyping();

    void changeTeam_data();
    void changeTeam();

    void orderMenus();
    void launch_data();
    void launch();

    void chainPreparesTheOrdersPage_data();
    void chainPreparesTheOrdersPage();
};

// Files chosen in the dialog in turn (an empty one is a cancelled dialog), then "&Next".
void TeamPagesTest::skinPicks_data() {
    // Each pick feeds one file dialog; the list is the skin list's text after all picks, and
    // skinA/skinB are what run() returns after "&Next".
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("skinA"); // empty: "&Next" must refuse
    QTest::addColumn<QString>("skinB");
    const QString notValid = QStringLiteral("Not a valid skin file!");
    // Each accepted skin is written into the list followed by two blanks.
    QTest::newRow("two skins") << QStringList{kGrunt, kVenus} << QStringList{}
                               << "male/grunt  female/venus  "
                               << "male/grunt"
                               << "female/venus";
    // Empty picks become std::nullopt in skinPicks, a cancelled dialog, which neither adds a skin
    // nor says anything.
    QTest::newRow("cancelled dialogs change nothing")
        << QStringList{"", kGrunt, "", kVenus, ""} << QStringList{} << "male/grunt  female/venus  "
        << "male/grunt"
        << "female/venus";
    // The second pick is refused, so only one skin stands and "&Next" refuses too: hence the empty
    // skinA and skinB.
    QTest::newRow("the same skin twice")
        << QStringList{kGrunt, kGrunt} << QStringList{"Must have 2 different skins!"}
        << "male/grunt  "
        << ""
        << "";
    // The third pick is refused while the first two stay and are returned.
    QTest::newRow("a third skin") << QStringList{kGrunt, kVenus, kPlayers + "/cyborg/ps9000.pcx"}
                                  << QStringList{"2 skins already selected!"}
                                  << "male/grunt  female/venus  "
                                  << "male/grunt"
                                  << "female/venus";
    // A file ending in "_i" is refused, and the pick after it is still taken as the second skin.
    QTest::newRow("a refused file between two skins")
        << QStringList{kGrunt, kPlayers + "/male/grunt_i.pcx", kVenus} << QStringList{notValid}
        << "male/grunt  female/venus  "
        << "male/grunt"
        << "female/venus";
    // The match is case-sensitive for both the "players" folder and the ".pcx" ending: each file
    // is refused.
    QTest::newRow("other letter case")
        << QStringList{"/home/player/quake2/baseq2/Players/male/grunt.pcx",
                       kPlayers + "/male/grunt.PCX"}
        << QStringList{notValid, notValid} << ""
        << ""
        << "";
    // The file must sit in a model folder directly below "players"; a skins folder or the players
    // folder itself is refused.
    QTest::newRow("not below a players folder")
        << QStringList{"/home/player/quake2/baseq2/skins/male/grunt.pcx", kPlayers + "/grunt.pcx"}
        << QStringList{notValid, notValid} << ""
        << ""
        << "";
    // Only the model folder and the file name count: "_i" and "players" elsewhere do not.
    QTest::newRow("an installation folder named like a skin")
        << QStringList{"/srv/my_install/players/baseq2/players/male/grunt.pcx",
                       "/srv/my_install/players/baseq2/players/cyborg/oni911.pcx"}
        << QStringList{} << "male/grunt  cyborg/oni911  "
        << "male/grunt"
        << "cyborg/oni911";
    // A blank in the file name is refused with the rule's full text, and the later valid pick
    // becomes the only skin.
    QTest::newRow("a skin name the console cannot take")
        << QStringList{kPlayers + "/male/my grunt.pcx", kGrunt}
        << QStringList{"The skin's folder and file name may hold only letters, digits and "
                       "printable symbols: no blanks, double quotes (\"), semicolons (;), dollar "
                       "signs ($) or other characters."}
        << "male/grunt  "
        << ""
        << "";
}

void TeamPagesTest::skinPicks() {
    QFETCH(QStringList, picks);
    QFETCH(QStringList, messages);
    QFETCH(QString, list);
    QFETCH(QString, skinA);
    QFETCH(QString, skinB);

    // The page is built alone, as the chain would; onNextModal registers the callback that runs
    // inside page.run below once the page opens modally.
    TForm3 page(posixPaths(), dialogs());
    onNextModal(QStringLiteral("TForm3"), [&](QWidget* form3) {
        for (const QString& pick : picks) {
            // An empty pick stands for a cancelled dialog, so the dialog returns no file at all
            // rather than an empty path.
            dialogs().setNextFile(pick.isEmpty() ? std::nullopt : std::optional<QString>(pick));
            click(form3, TForm3::kSelect);
        }
        QCOMPARE(dialogs().takeMessages(), messages);
        QCOMPARE(control<QPlainTextEdit>(form3, TForm3::kSkinList)->toPlainText(), list);
        click(form3, TForm3::kNext);
        // When "&Next" refuses, the page stays open, so the test closes it to make run() return
        // with no skins.
        if (skinA.isEmpty()) {
            QCOMPARE(dialogs().takeMessages(), QStringList{"Must select 2 team-skins!"});
            QVERIFY(form3->isVisible());
            form3->close();
        }
    });
    // Blocks in the page's own loop until the callback has closed or finished the page.
    const auto skins = page.run(kPlayers);
    QVERIFY(!page.isVisible());
    if (skinA.isEmpty()) {
        QVERIFY(!skins);
        return;
    }
    QVERIFY(skins);
    QCOMPARE(QString::fromStdString(skins->a), skinA);
    QCOMPARE(QString::fromStdString(skins->b), skinB);
}

// Each run opens the file dialog at the folder given to run(); the second comparison expects only
// one directory, so each take hands back just the latest run's.
void TeamPagesTest::skinDialogOpensWhereItIsTold() {
    TForm3 page(posixPaths(), dialogs());
    for (const QString& directory : {kPlayers, QStringLiteral("/games/q2/baseq2/players")}) {
        onNextModal(QStringLiteral("TForm3"), [](QWidget* form3) {
            click(form3, TForm3::kSelect);
            form3->close();
        });
        page.run(directory);
        QCOMPARE(dialogs().takeFileDialogDirectories(), QStringList{directory});
    }
}

// The skins of an earlier run, one that went on or one that was closed, are gone: two new skins
// can be picked at once.
void TeamPagesTest::skinsStartAfreshEachRun() {
    TForm3 page(posixPaths(), dialogs());
    // Registers a fresh callback per run; each one first checks that the list is empty on opening,
    // whatever the run before it left.
    const auto pick = [this, &page](const QStringList& files, bool next) {
        onNextModal(QStringLiteral("TForm3"), [this, &files, next](QWidget* form3) {
            QCOMPARE(control<QPlainTextEdit>(form3, TForm3::kSkinList)->toPlainText(), QString());
            for (const QString& file : files) {
                dialogs().setNextFile(file);
                click(form3, TForm3::kSelect);
            }
            if (next)
                click(form3, TForm3::kNext);
            else
                form3->close();
        });
        return page.run(kPlayers);
    };
    // A run that went on returns both skins.
    QCOMPARE(pick({kGrunt, kVenus}, true), std::optional<TeamSkins>(kSkins));
    // A run closed with one skin returns nothing.
    QVERIFY(!pick({kVenus}, false));
    // Two new skins are taken at once, with no "2 skins already selected!", so the earlier skins
    // were dropped.
    QCOMPARE(pick({kPlayers + "/cyborg/oni911.pcx", kGrunt}, true),
             std::optional<TeamSkins>(TeamSkins{"cyborg/oni911", "male/grunt"}));
    QCOMPARE(dialogs().takeMessages(), QStringList());
}

void TeamPagesTest::skinListTakesNoTyping() {
    TForm3 page(posixPaths(), dialogs());
    onNextModal(QStringLiteral("TForm3"), [this](QWidget* form3) {
        // Key clicks only reach the list once the page is the active window.
        QVERIFY(QTest::qWaitForWindowActive(form3));
        auto* memo = control<QPlainTextEdit>(form3, TForm3::kSkinList);
        memo->setFocus();

        dialogs().setNextFile(kGrunt);
        click(form3, TForm3::kSelect);
        // Typing, Backspace and Ctrl+V are each refused with one message, and the list keeps the
        // single picked skin.
        QTest::keyClicks(memo, "x");
        QTest::keyClick(memo, Qt::Key_Backspace);
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        const QString refusal =
            QStringLiteral("You must use the Select button to make your choices.");
        QCOMPARE(dialogs().takeMessages(), QStringList(3, refusal));
        QCOMPARE(memo->toPlainText(), QStringLiteral("male/grunt  "));

        // Leaving the list with the keyboard is not typing into it.
        memo->setFocus();
        // Tab moves the focus on to the Select button without any refusal.
        QTest::keyClick(memo, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), control(form3, TForm3::kSelect));
        QCOMPARE(dialogs().takeMessages(), QStringList());
        form3->close();
    });
    page.run(kPlayers);
}

// Names typed and "&Change team" pressed for each, in turn.
void TeamPagesTest::changeTeam_data() {
    // Each case starts the page with these two rosters, presses "&Change team" once per typed
    // name, then compares both teams and the messages said.
    QTest::addColumn<QStringList>("teamA");
    QTest::addColumn<QStringList>("teamB");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("expectedA");
    QTest::addColumn<QStringList>("expectedB");
    QTest::addColumn<QStringList>("messages");

    // A full team of nine, "player" among them, for the cases that try to join or leave a full
    // team.
    const QStringList nine{"Adrenaline Hunk", "Bytebaron",   "Luuzr",       "player", "Thraxus",
                           "Steroid Stud",    "Demigoddess", "Laura Craft", "Maxine"};
    // A moved bot is appended after the other team's last member.
    QTest::newRow("joins the end of the other team")
        << QStringList{"Luuzr", "Zero"} << QStringList{"Trash"} << QStringList{"Luuzr"}
        << QStringList{"Zero"} << QStringList{"Trash", "Luuzr"} << QStringList{};
    // Moved back, Luuzr goes after Zero, not into the slot he left.
    QTest::newRow("there and back: the end, not the old place")
        << QStringList{"Luuzr", "Zero"} << QStringList{"Trash"} << QStringList{"Luuzr", "Luuzr"}
        << QStringList{"Zero", "Luuzr"} << QStringList{"Trash"} << QStringList{};
    QTest::newRow("the last bot of a team")
        << QStringList{"Zero"} << QStringList{"Trash"} << QStringList{"Zero"} << QStringList{}
        << QStringList{"Trash", "Zero"} << QStringList{};
    // The bot of that name, as on the command line.
    QTest::newRow("other letter case")
        << QStringList{"Luuzr"} << QStringList{"Trash"} << QStringList{"luuzr"} << QStringList{}
        << QStringList{"Trash", "Luuzr"} << QStringList{};
    // The name is not trimmed: " Luuzr" matches no bot and the teams stay as they were.
    QTest::newRow("a leading blank")
        << QStringList{"Luuzr"} << QStringList{"Trash"} << QStringList{" Luuzr"}
        << QStringList{"Luuzr"} << QStringList{"Trash"}
        << QStringList{kInputNotValid + "\n\n\" Luuzr\" is on neither team: type the name of a "
                                        "bot from the two teams."};
    // Team A already holds nine, so Zero stays on B and the message names both the team and the
    // bot.
    QTest::newRow("into a full team")
        << nine << QStringList{"Zero"} << QStringList{"Zero"} << nine << QStringList{"Zero"}
        << QStringList{kInputNotValid + "\n\nTeam 'A' has nine bots already: Zero cannot join it."};
    // Leaving a full team closes the gap: the bots after Luuzr move up one slot, giving eight.
    QTest::newRow("out of a full team")
        << nine << QStringList{"Zero"} << QStringList{"Luuzr"}
        << QStringList{"Adrenaline Hunk", "Bytebaron",   "player",      "Thraxus",
                       "Steroid Stud",    "Demigoddess", "Laura Craft", "Maxine"}
        << QStringList{"Zero", "Luuzr"} << QStringList{};
    // An empty name with room on both sides is passed over without a message.
    QTest::newRow("an empty name with room on both sides")
        << QStringList{"Luuzr"} << QStringList{"Trash"} << QStringList{""} << QStringList{"Luuzr"}
        << QStringList{"Trash"} << QStringList{};
    // An empty name is refused with a message when one team is full.
    QTest::newRow("an empty name with a full team")
        << nine << QStringList{"Zero"} << QStringList{""} << nine << QStringList{"Zero"}
        << QStringList{kInputNotValid + "\n\nType the name of a bot from the two teams."};
}

void TeamPagesTest::changeTeam() {
    QFETCH(QStringList, teamA);
    QFETCH(QStringList, teamB);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, expectedA);
    QFETCH(QStringList, expectedB);
    QFETCH(QStringList, messages);

    // The skins shown in the two skin labels come from the kSkins given to run() below.
    TForm4 page(dialogs());
    onNextModal(QStringLiteral("TForm4"), [&](QWidget* form4) {
        QCOMPARE(text(form4, TForm4::kSkinA), QStringLiteral("male/grunt"));
        QCOMPARE(text(form4, TForm4::kSkinB), QStringLiteral("female/venus"));
        for (const QString& name : typed) {
            type(form4, TForm4::kBotName, name);
            click(form4, TForm4::kChangeTeam);
            // The typed name stays in the field after each press, accepted or refused.
            QCOMPARE(control<QLineEdit>(form4, TForm4::kBotName)->text(), name);
        }
        QCOMPARE(dialogs().takeMessages(), messages);
        QCOMPARE(family(form4, TForm4::kTeamASlots), padded(expectedA));
        QCOMPARE(family(form4, TForm4::kTeamBSlots), padded(expectedB));
        click(form4, TForm4::kNext);
    });
    // The result is compared against the same expected lists, so a page that showed one roster and
    // returned another would fail.
    const auto choice = page.run({roster(teamA), roster(teamB)}, kSkins);
    // What the page showed is what it hands back.
    QVERIFY(choice);
    QCOMPARE(choice->rosters, (Rosters{roster(expectedA), roster(expectedB)}));
    // The test never clicks team B, so the player stays on team A.
    QCOMPARE(choice->player, Side::A);
}

// The worked example of the orders page, then "Clear"; run again for the other team, the page
// starts afresh with that team, and keeps the keys and the tourney choice.
void TeamPagesTest::orderMenus() {
    TForm5 page(dialogs());
    // Orders are built in two steps: with only the member menu open, a member is chosen; then only
    // the defend, accompany and camp menus open for that member's order.
    const auto inMemberStep = [](QWidget* form5) {
        return menuEnabled(form5, TForm5::kTeamMemberMenu) &&
               !menuEnabled(form5, TForm5::kDefendMenu) &&
               !menuEnabled(form5, TForm5::kAccompanyMenu) &&
               !menuEnabled(form5, TForm5::kCampMenu);
    };
    const auto inOrderStep = [](QWidget* form5) {
        return !menuEnabled(form5, TForm5::kTeamMemberMenu) &&
               menuEnabled(form5, TForm5::kDefendMenu) &&
               menuEnabled(form5, TForm5::kAccompanyMenu) && menuEnabled(form5, TForm5::kCampMenu);
    };
    // The member entries and the accompany entries both show the team by slot, empty slots
    // included.
    const QStringList team = padded({"Adrenaline Hunk", "Quad Bitch", "Zero"});
    onNextModal(QStringLiteral("TForm5"), [&](QWidget* form5) {
        QVERIFY(inMemberStep(form5));
        QCOMPARE(family(form5, TForm5::kMembers), team);
        QCOMPARE(text(form5, TForm5::kOrders), QString());

        // A slot without a bot has no entry in either menu.
        const QStringList threeMembers{"Member1", "Member2", "Member3"};
        // Three bots means Member1..3 and Acc1..3 are shown and the rest hidden.
        const QStringList threeToAccompany{"Acc1", "Acc2", "Acc3"};
        QCOMPARE(shownEntries(form5, TForm5::kMembers), threeMembers);
        QCOMPARE(shownEntries(form5, TForm5::kAccompanyEntries), threeToAccompany);
        // A hidden entry cannot be chosen.
        QVERIFY(!triggerAction(form5, "Member4"));

        // Choosing a member moves to the order step, puts the member's name in the orders text and
        // empties that member's entry.
        QVERIFY(triggerAction(form5, "Member1"));
        QVERIFY(inOrderStep(form5));
        QCOMPARE(text(form5, TForm5::kOrders), QStringLiteral("Adrenaline Hunk"));
        QCOMPARE(text(form5, "Member1"), QString());
        QCOMPARE(shownEntries(form5, TForm5::kMembers), QStringList({"Member2", "Member3"}));
        // Each entry still names the member of its slot; the chosen one cannot accompany himself.
        QCOMPARE(shownEntries(form5, TForm5::kAccompanyEntries), threeToAccompany);
        QCOMPARE(family(form5, TForm5::kAccompanyEntries), team);
        // Acc1 stays shown but disabled because its member is the one being given the order.
        QVERIFY(!control<QAction>(form5, "Acc1")->isEnabled());
        QVERIFY(control<QAction>(form5, "Acc2")->isEnabled());
        QVERIFY(control<QAction>(form5, "Acc3")->isEnabled());
        // Acc5 belongs to an empty slot and stays hidden.
        QVERIFY(!triggerAction(form5, "Acc5"));
        QVERIFY(inOrderStep(form5));
        // RocketLauncher1 is the defend entry for that item (entries ending in 1 defend, in 2
        // camp, as the launch cases' binds show); it completes the order and returns to the member
        // step.
        QVERIFY(triggerAction(form5, "RocketLauncher1"));
        QVERIFY(inMemberStep(form5));

        QVERIFY(triggerAction(form5, "Member2"));
        // Now Member2 is the chosen one, so Acc2 is disabled and Acc1 enabled again.
        QVERIFY(!control<QAction>(form5, "Acc2")->isEnabled());
        QVERIFY(control<QAction>(form5, "Acc1")->isEnabled());
        QVERIFY(triggerAction(form5, "Acc1"));
        QCOMPARE(text(form5, TForm5::kOrders),
                 QStringLiteral("Adrenaline Hunk defend the Rocket Launcher.\nQuad Bitch accompany "
                                "Adrenaline Hunk.\n"));
        // Members that already have an order keep an empty entry, and only Zero is left.
        QCOMPARE(family(form5, TForm5::kMembers), padded({QString(), QString(), "Zero"}));

        // Once every member has an order, the menu has nothing left to offer until "Clear".
        QVERIFY(triggerAction(form5, "Member3"));
        QVERIFY(triggerAction(form5, "Railgun2"));
        QCOMPARE(shownEntries(form5, TForm5::kMembers), QStringList());
        QVERIFY(!menuEnabled(form5, TForm5::kTeamMemberMenu));
        // "Clear" brings back all three member entries.
        click(form5, TForm5::kClear);
        QCOMPARE(shownEntries(form5, TForm5::kMembers), threeMembers);
        QVERIFY(triggerAction(form5, "Member1"));
        QVERIFY(triggerAction(form5, "RocketLauncher1"));
        QVERIFY(triggerAction(form5, "Member2"));
        QVERIFY(triggerAction(form5, "Acc1"));

        // "Clear" in the middle of an order, with the keys and the tourney choice kept.
        type(form5, TForm5::kOrdersKey, "o");
        type(form5, TForm5::kHelpKey, "h");
        click(form5, TForm5::kTourney);
        QVERIFY(triggerAction(form5, "Member3"));
        // Clear in the order step goes back to the member step and restores both entry families to
        // the team's names.
        click(form5, TForm5::kClear);
        QVERIFY(inMemberStep(form5));
        QCOMPARE(text(form5, TForm5::kOrders), QString());
        QCOMPARE(family(form5, TForm5::kMembers), team);
        QCOMPARE(family(form5, TForm5::kAccompanyEntries), team);
        QCOMPARE(shownEntries(form5, TForm5::kMembers), threeMembers);
        QCOMPARE(shownEntries(form5, TForm5::kAccompanyEntries), threeToAccompany);
        QCOMPARE(control<QLineEdit>(form5, TForm5::kOrdersKey)->text(), QStringLiteral("o"));
        QCOMPARE(control<QLineEdit>(form5, TForm5::kHelpKey)->text(), QStringLiteral("h"));
        QVERIFY(control<QCheckBox>(form5, TForm5::kTourney)->isChecked());
        QVERIFY(triggerAction(form5, "Member2"));
        form5->close();
    });
    // The page is closed, so run() returns nothing; the second argument opens the tourney option,
    // as the launch case states.
    QVERIFY(!page.run(roster({"Adrenaline Hunk", "Quad Bitch", "Zero"}), true));

    // "Clear" takes the names of the team the page was given this time.
    const QStringList teamB = padded({"Byte", "Trash", "Maxine", "Luuzr"});
    onNextModal(QStringLiteral("TForm5"), [&](QWidget* form5) {
        QVERIFY(inMemberStep(form5));
        QCOMPARE(text(form5, TForm5::kOrders), QString());
        QCOMPARE(family(form5, TForm5::kMembers), teamB);
        QVERIFY(triggerAction(form5, "Member1"));
        click(form5, TForm5::kClear);
        QCOMPARE(family(form5, TForm5::kMembers), teamB);
        QCOMPARE(family(form5, TForm5::kAccompanyEntries), teamB);
        QCOMPARE(control<QLineEdit>(form5, TForm5::kOrdersKey)->text(), QStringLiteral("o"));
        QVERIFY(control<QCheckBox>(form5, TForm5::kTourney)->isChecked());
        form5->close();
    });
    QVERIFY(!page.run(roster({"Byte", "Trash", "Maxine", "Luuzr"}), true));
}

// Orders composed with the menus (entry names in turn), the three keys and the tourney box.
void TeamPagesTest::launch_data() {
    // Entries are triggered in turn; keys are the orders, help and accompany keys; orderBinds is
    // the text vexo::orderBinds makes from the stored choice.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("tourney");
    QTest::addColumn<QString>("refusal"); // the start of the message; empty: the page closes
    QTest::addColumn<QString>("orderBinds");

    // Member1 defends the rocket launcher, Member2 accompanies Member1.
    const QStringList example{"Member1", "RocketLauncher1", "Member2", "Acc1"};
    // The orders key binds the first order and chains to alias mess0 for the second; the help and
    // accompany keys get their own binds.
    QTest::newRow("the worked example") << example << QStringList{"o", "h", "j"} << true << ""
                                        << "bind o \"say_team hunk defend the rl ; mess0\"\n"
                                           "alias mess0 \"say_team bitch accompany hunk\"\n"
                                           "bind h teamhelp\n"
                                           "bind j teamaccompany\n";
    // Composed orders need an orders key, so the launch is refused.
    QTest::newRow("orders without a key")
        << example << QStringList{"", "h", "j"} << false << kNoKey << "";
    // With nothing to order, no key is needed and nothing is bound.
    QTest::newRow("no orders and no keys") << QStringList{} << QStringList{"", "", ""} << true << ""
                                           << "";
    // Member1 is chosen last but given no order, so only Member2's camp order is bound.
    QTest::newRow("a member without an order is dropped")
        << QStringList{"Member2", "Shotgun2", "Member1"} << QStringList{"o", "", ""} << false << ""
        << "bind o \"say_team bitch camp near the shotgun\"\n";
    // A chosen member counts as orders, so without an orders key the launch is refused.
    QTest::newRow("a member without an order and no key")
        << QStringList{"Member1"} << QStringList{"", "", ""} << false << kNoKey << "";
    // Each key is checked against the game's key names, and the refusal names which of the three
    // keys failed.
    QTest::newRow("a key the console cannot take")
        << example << QStringList{"o", "h", "j;quit"} << false
        << "The key to ask the team to accompany you \"j;quit\" is not a key the game knows"
        << "";
    QTest::newRow("a blank in the orders key")
        << example << QStringList{"o p", "", ""} << false
        << "The team-orders key \"o p\" is not a key the game knows"
        << "";
    QTest::newRow("a key name the game does not know")
        << example << QStringList{"o", "F13", ""} << false
        << "The key to ask the team for help \"F13\" is not a key the game knows"
        << "";
    // A shifted symbol is refused, and the refusal names the unshifted key to use.
    QTest::newRow("a key typed with Shift")
        << example << QStringList{"!", "", ""} << false
        << "The team-orders key \"!\" is typed with Shift, and the game looks a bind up by the "
           "key before Shift: give 1 instead."
        << "";
    // Capital letters are accepted and bound in lower case.
    QTest::newRow("capital letters, bound as the game receives them")
        << example << QStringList{"O", "H", "J"} << true << ""
        << "bind o \"say_team hunk defend the rl ; mess0\"\n"
           "alias mess0 \"say_team bitch accompany hunk\"\n"
           "bind h teamhelp\n"
           "bind j teamaccompany\n";
}

void TeamPagesTest::launch() {
    QFETCH(QStringList, entries);
    QFETCH(QStringList, keys);
    QFETCH(bool, tourney);
    QFETCH(QString, refusal);
    QFETCH(QString, orderBinds);

    TForm5 page(dialogs());
    onNextModal(QStringLiteral("TForm5"), [&](QWidget* form5) {
        for (const QString& entry : entries)
            QVERIFY(triggerAction(form5, entry));
        type(form5, TForm5::kOrdersKey, keys[0]);
        type(form5, TForm5::kHelpKey, keys[1]);
        type(form5, TForm5::kAccompanyKey, keys[2]);
        if (tourney)
            click(form5, TForm5::kTourney);
        // Kept to show that a refusal leaves the composed orders unchanged.
        const QString composed = text(form5, TForm5::kOrders);
        click(form5, TForm5::kLaunch);
        // An accepted launch closes the page, and nothing else is checked inside.
        if (!form5->isVisible())
            return;
        // Refused: nothing changed, and the user can still finish the page.
        const QStringList messages = dialogs().takeMessages();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(refusal), qPrintable(messages[0]));
        QCOMPARE(text(form5, TForm5::kOrders), composed);
        QCOMPARE(control<QLineEdit>(form5, TForm5::kOrdersKey)->text(), keys[0]);
        form5->close();
    });
    // Three against three, the player on team A: the tourney option is open.
    const auto stored = page.run(roster({"Adrenaline Hunk", "Quad Bitch"}), true);
    // Exactly the accepted cases return stored choices.
    QCOMPARE(stored.has_value(), refusal.isEmpty());
    if (!stored)
        return;
    QCOMPARE(QString::fromStdString(vexo::orderBinds(*stored)), orderBinds);
    QCOMPARE(stored->tourney, tourney);
}

void TeamPagesTest::chainPreparesTheOrdersPage_data() {
    QTest::addColumn<QStringList>("teamA");
    QTest::addColumn<QStringList>("teamB");
    QTest::addColumn<bool>("playerOnB");
    QTest::addColumn<QStringList>("members");
    QTest::addColumn<bool>("tourneyOption");

    // The player joins team A: two bots plus the player against one is uneven, so the tourney box
    // is disabled; the orders page lists only team A's bots.
    QTest::newRow("team A, uneven") << QStringList{"Zero", "Adrenaline Hunk"} << QStringList{"Byte"}
                                    << false << QStringList{"Zero", "Adrenaline Hunk"} << false;
    // With the player on B, Maxine and the player make two against two: even, and the tourney box
    // opens.
    QTest::newRow("team B, even") << QStringList{"Trash", "Luuzr"} << QStringList{"Maxine"} << true
                                  << QStringList{"Maxine"} << true;
    // The player alone against nobody is uneven, and the member menu has nobody to offer.
    QTest::newRow("no bots") << QStringList{} << QStringList{} << false << QStringList{} << false;
}

// The chain alone over the four pages: page 2's "&Team", the skins, the team choice, and what the
// orders page is given from them; then the launch choices it puts together.
void TeamPagesTest::chainPreparesTheOrdersPage() {
    QFETCH(QStringList, teamA);
    QFETCH(QStringList, teamB);
    QFETCH(bool, playerOnB);
    QFETCH(QStringList, members);
    QFETCH(bool, tourneyOption);

    TForm2 page2(dialogs());
    TForm3 page3(posixPaths(), dialogs());
    TForm4 page4(dialogs());
    TForm5 page5(dialogs());
    // Default tourney settings, which the chain takes along with the four pages.
    const Result<TourneySettings> settings = TourneySettings{};
    PageChain chain(page2, page3, page4, page5, posixPaths(), settings);
    WizardState state = initialState("/games/q2/");
    // The rosters go into the state before the chain runs; page 4 takes them from there.
    state.launch.rosters = {roster(teamA), roster(teamB)};

    QStringList memberEntries, accompanyEntries;
    // Both flags start at the opposite of what is expected, so a page 5 that never opened fails
    // the comparisons below.
    bool checkBoxEnabled = !tourneyOption;
    bool memberMenuEnabled = members.isEmpty();
    onNextModal(QStringLiteral("TForm2"), [&](QWidget* form2) {
        onNextModal(QStringLiteral("TForm3"), [&](QWidget* form3) {
            for (const QString& skin : {kGrunt, kVenus}) {
                dialogs().setNextFile(skin);
                click(form3, TForm3::kSelect);
            }
            onNextModal(QStringLiteral("TForm4"), [&](QWidget* form4) {
                if (playerOnB)
                    click(form4, TForm4::kTeamB);
                onNextModal(QStringLiteral("TForm5"), [&](QWidget* form5) {
                    memberEntries = family(form5, TForm5::kMembers);
                    accompanyEntries = family(form5, TForm5::kAccompanyEntries);
                    checkBoxEnabled = control<QCheckBox>(form5, TForm5::kTourney)->isEnabled();
                    memberMenuEnabled = menuEnabled(form5, TForm5::kTeamMemberMenu);
                    click(form5, TForm5::kLaunch);
                });
                click(form4, TForm4::kNext);
            });
            click(form3, TForm3::kNext);
        });
        click(form2, TForm2::kTeam);
    });
    // The chain returns once page 5 launches, which is why PagesEnd::Chosen is expected.
    const auto end = chain.run(state);
    QVERIFY(end);
    QCOMPARE(*end, PagesEnd::Chosen);
    // Each of the two picks opens the file dialog at baseq2/players below the install folder given
    // to initialState.
    QCOMPARE(dialogs().takeFileDialogDirectories(),
             QStringList(2, QStringLiteral("/games/q2/baseq2/players")));
    QCOMPARE(memberEntries, padded(members));
    QCOMPARE(accompanyEntries, padded(members));
    QCOMPARE(checkBoxEnabled, tourneyOption);
    // A team without bots has no member to give an order to.
    QCOMPARE(memberMenuEnabled, !members.isEmpty());
    QVERIFY(state.launch.rules);
    // The chain sets the match rules; the test expects exactly this dmflags value for the team
    // path.
    QCOMPARE(state.launch.rules->dmflags, 17488);
    QVERIFY(state.launch.team);
    QCOMPARE(state.launch.team->player, playerOnB ? Side::B : Side::A);
    QCOMPARE(state.launch.team->skins, kSkins);
    // The join order is compared with joinOrder over the same rosters and side, so it follows
    // both.
    QCOMPARE(state.launch.team->joinOrder,
             joinOrder(state.launch.rosters, playerOnB ? Side::B : Side::A));
}

// Makes the main function that creates the application and runs each private slot; the moc include
// supplies the Q_OBJECT code for a class declared in this .cpp.
QTEST_MAIN(TeamPagesTest)
#include "team_pages_test.moc"
