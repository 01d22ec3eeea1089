// Pages 3 to 5 driven as a user would: by object name, with the nested modal pages stepped through
// from inside their own event loops.
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "dialogs.h"
#include "fake_machine.h"
#include "gui_support.h"
#include "order_binds.h"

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

const QString kPlayers = QStringLiteral("/home/player/quake2/baseq2/players");
const QString kGrunt = kPlayers + "/male/grunt.pcx";
const QString kVenus = kPlayers + "/female/venus.pcx";
const QString kNoKey = QStringLiteral("A key needs to be bound to the team-orders!");
const QString kInputNotValid = QStringLiteral("Input Not Valid!");

QMenu* menuOf(const QObject* page, const QAction* action) {
    for (QMenu* menu : page->findChildren<QMenu*>())
        if (menu->actions().contains(action))
            return menu;
    return nullptr;
}

// Chooses a menu entry the way a user can: only from an enabled menu and when it is enabled.
[[nodiscard]] bool triggerAction(const QObject* page, const QString& name) {
    auto* action = control<QAction>(page, name);
    const QMenu* menu = menuOf(page, action);
    if (menu == nullptr || !menu->isEnabled() || !action->isEnabled()) {
        qWarning("%s cannot be chosen now", qPrintable(name));
        return false;
    }
    action->trigger();
    return true;
}

bool menuEnabled(const QObject* page, const QString& name) {
    return control<QMenu>(page, name)->menuAction()->isEnabled();
}

QString text(const QObject* page, const QString& name) {
    if (auto* label = page->findChild<QLabel*>(name))
        return label->text();
    return control<QAction>(page, name)->text();
}

// Label1..Label9 (team A) or Label10..Label18 (team B), or the nine entries of a menu family.
QStringList family(const QObject* page, const QString& prefix, int first) {
    QStringList texts;
    for (int k = first; k < first + 9; ++k)
        texts << text(page, prefix + QString::number(k));
    return texts;
}

QStringList padded(QStringList names) {
    while (names.size() < 9)
        names << QString();
    return names;
}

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
    TeamPagesTest() : WizardSuite(testing::Page1::Hidden, posixPaths(), "/home/player") {}

private slots:
    void skinPicks_data();
    void skinPicks();
    void skinDialogOpensWhereTheDirectoryWasSet();
    void skinListTakesNoTyping();

    void changeTeam_data();
    void changeTeam();
    void rosterNextPreparesTheOrdersPage_data();
    void rosterNextPreparesTheOrdersPage();

    void orderMenus();
    void launch_data();
    void launch();

private:
    // The roster page as page 3's "&Next" shows it, over the rosters page 1 would have dealt, with
    // `step` run on it.
    void runRosterPage(const QStringList& a, const QStringList& b,
                       std::function<void(QWidget*)> step) {
        ctx().state.launch.rosters = {roster(a), roster(b)};
        onNextModal(QStringLiteral("TForm4"), std::move(step));
        ctx().form4->run({"male/grunt", "female/venus"});
    }
};

// Files chosen in the dialog in turn (an empty one is a cancelled dialog), then "&Next".
void TeamPagesTest::skinPicks_data() {
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("skinA"); // empty: "&Next" must refuse
    QTest::addColumn<QString>("skinB");

    const QString notValid = QStringLiteral("Not a valid skin file!");
    QTest::newRow("two skins") << QStringList{kGrunt, kVenus} << QStringList{}
                               << "male/grunt  female/venus  "
                               << "male/grunt"
                               << "female/venus";
    QTest::newRow("cancelled dialogs change nothing")
        << QStringList{"", kGrunt, "", kVenus, ""} << QStringList{} << "male/grunt  female/venus  "
        << "male/grunt"
        << "female/venus";
    QTest::newRow("the same skin twice")
        << QStringList{kGrunt, kGrunt} << QStringList{"Must have 2 different skins!"}
        << "male/grunt  "
        << ""
        << "";
    QTest::newRow("a third skin") << QStringList{kGrunt, kVenus, kPlayers + "/cyborg/ps9000.pcx"}
                                  << QStringList{"2 skins already selected!"}
                                  << "male/grunt  female/venus  "
                                  << "male/grunt"
                                  << "female/venus";
    QTest::newRow("a refused file between two skins")
        << QStringList{kGrunt, kPlayers + "/male/grunt_i.pcx", kVenus} << QStringList{notValid}
        << "male/grunt  female/venus  "
        << "male/grunt"
        << "female/venus";
    QTest::newRow("other letter case")
        << QStringList{"/home/player/quake2/baseq2/Players/male/grunt.pcx",
                       kPlayers + "/male/grunt.PCX"}
        << QStringList{notValid, notValid} << ""
        << ""
        << "";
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

    TForm3* form3 = ctx().form3;
    form3->show();
    for (const QString& pick : picks) {
        Dialogs::setNextFile(pick.isEmpty() ? std::nullopt : std::optional<QString>(pick));
        click(form3, page3::kSelect);
    }
    QCOMPARE(Dialogs::takeMessages(), messages);
    QCOMPARE(control<QPlainTextEdit>(form3, page3::kSkinList)->toPlainText(), list);

    if (skinA.isEmpty()) {
        click(form3, page3::kNext);
        QCOMPARE(Dialogs::takeMessages(), QStringList{"Must select 2 team-skins!"});
        QVERIFY(form3->isVisible());
        form3->hide();
        return;
    }
    QStringList shown;
    onNextModal(QStringLiteral("TForm4"), [&shown](QWidget* form4) {
        shown << text(form4, page4::kSkinA) << text(form4, page4::kSkinB);
        onNextModal(QStringLiteral("TForm5"), [](QWidget* form5) { form5->close(); });
        click(form4, page4::kNext);
    });
    click(form3, page3::kNext);
    QCOMPARE(shown, (QStringList{skinA, skinB}));
    QVERIFY(ctx().state.launch.team);
    QCOMPARE(QString::fromStdString(ctx().state.launch.team->skins.a), skinA);
    QCOMPARE(QString::fromStdString(ctx().state.launch.team->skins.b), skinB);
    QVERIFY(!form3->isVisible());
}

void TeamPagesTest::skinDialogOpensWhereTheDirectoryWasSet() {
    TForm3* form3 = ctx().form3;
    form3->show();
    click(form3, page3::kSelect);
    form3->setSkinDirectory("/games/q2/baseq2/players");
    click(form3, page3::kSelect);
    QCOMPARE(Dialogs::takeFileDialogDirectories(),
             (QStringList{kPlayers, "/games/q2/baseq2/players"}));
    form3->hide();
}

void TeamPagesTest::skinListTakesNoTyping() {
    TForm3* form3 = ctx().form3;
    form3->show();
    QVERIFY(QTest::qWaitForWindowActive(form3));
    auto* memo = control<QPlainTextEdit>(form3, page3::kSkinList);
    QCOMPARE(QApplication::focusWidget(), memo);

    Dialogs::setNextFile(kGrunt);
    click(form3, page3::kSelect);
    QTest::keyClicks(memo, "x");
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    const QString refusal = QStringLiteral("You must use the Select button to make your choices.");
    QCOMPARE(Dialogs::takeMessages(), QStringList(3, refusal));
    QCOMPARE(memo->toPlainText(), QStringLiteral("male/grunt  "));

    // Leaving the list with the keyboard is not typing into it.
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control(form3, page3::kSelect));
    QCOMPARE(Dialogs::takeMessages(), QStringList());
    form3->hide();
}

// Names typed and "&Change team" pressed for each, in turn.
void TeamPagesTest::changeTeam_data() {
    QTest::addColumn<QStringList>("teamA");
    QTest::addColumn<QStringList>("teamB");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("expectedA");
    QTest::addColumn<QStringList>("expectedB");
    QTest::addColumn<QStringList>("messages");

    const QStringList nine{"Adrenaline Hunk", "Bytebaron",   "Luuzr",       "player", "Thraxus",
                           "Steroid Stud",    "Demigoddess", "Laura Craft", "Maxine"};
    QTest::newRow("joins the end of the other team")
        << QStringList{"Luuzr", "Zero"} << QStringList{"Trash"} << QStringList{"Luuzr"}
        << QStringList{"Zero"} << QStringList{"Trash", "Luuzr"} << QStringList{};
    QTest::newRow("there and back: the end, not the old place")
        << QStringList{"Luuzr", "Zero"} << QStringList{"Trash"} << QStringList{"Luuzr", "Luuzr"}
        << QStringList{"Zero", "Luuzr"} << QStringList{"Trash"} << QStringList{};
    QTest::newRow("the last bot of a team")
        << QStringList{"Zero"} << QStringList{"Trash"} << QStringList{"Zero"} << QStringList{}
        << QStringList{"Trash", "Zero"} << QStringList{};
    QTest::newRow("other letter case")
        << QStringList{"Luuzr"} << QStringList{"Trash"} << QStringList{"luuzr"}
        << QStringList{"Luuzr"} << QStringList{"Trash"} << QStringList{kInputNotValid};
    QTest::newRow("a leading blank")
        << QStringList{"Luuzr"} << QStringList{"Trash"} << QStringList{" Luuzr"}
        << QStringList{"Luuzr"} << QStringList{"Trash"} << QStringList{kInputNotValid};
    QTest::newRow("into a full team") << nine << QStringList{"Zero"} << QStringList{"Zero"} << nine
                                      << QStringList{"Zero"} << QStringList{kInputNotValid};
    QTest::newRow("out of a full team")
        << nine << QStringList{"Zero"} << QStringList{"Luuzr"}
        << QStringList{"Adrenaline Hunk", "Bytebaron",   "player",      "Thraxus",
                       "Steroid Stud",    "Demigoddess", "Laura Craft", "Maxine"}
        << QStringList{"Zero", "Luuzr"} << QStringList{};
    QTest::newRow("an empty name with room on both sides")
        << QStringList{"Luuzr"} << QStringList{"Trash"} << QStringList{""} << QStringList{"Luuzr"}
        << QStringList{"Trash"} << QStringList{};
    QTest::newRow("an empty name with a full team")
        << nine << QStringList{"Zero"} << QStringList{""} << nine << QStringList{"Zero"}
        << QStringList{kInputNotValid};
}

void TeamPagesTest::changeTeam() {
    QFETCH(QStringList, teamA);
    QFETCH(QStringList, teamB);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, expectedA);
    QFETCH(QStringList, expectedB);
    QFETCH(QStringList, messages);

    runRosterPage(teamA, teamB, [&](QWidget* form4) {
        for (const QString& name : typed) {
            type(form4, page4::kBotName, name);
            click(form4, page4::kChangeTeam);
            QCOMPARE(control<QLineEdit>(form4, page4::kBotName)->text(), name);
        }
        QCOMPARE(Dialogs::takeMessages(), messages);
        QCOMPARE(family(form4, "Label", 1), padded(expectedA));
        QCOMPARE(family(form4, "Label", 10), padded(expectedB));
        form4->close();
    });
    // What the page shows is what the join order will be taken from.
    QCOMPARE(ctx().state.launch.rosters, (Rosters{roster(expectedA), roster(expectedB)}));
}

void TeamPagesTest::rosterNextPreparesTheOrdersPage_data() {
    QTest::addColumn<QStringList>("teamA");
    QTest::addColumn<QStringList>("teamB");
    QTest::addColumn<bool>("playerOnB");
    QTest::addColumn<QStringList>("members");
    QTest::addColumn<bool>("tourneyOption");

    QTest::newRow("team A, uneven") << QStringList{"Zero", "Adrenaline Hunk"} << QStringList{"Byte"}
                                    << false << QStringList{"Zero", "Adrenaline Hunk"} << false;
    QTest::newRow("team B, even") << QStringList{"Trash", "Luuzr"} << QStringList{"Maxine"} << true
                                  << QStringList{"Maxine"} << true;
    QTest::newRow("no bots") << QStringList{} << QStringList{} << false << QStringList{} << false;
}

void TeamPagesTest::rosterNextPreparesTheOrdersPage() {
    QFETCH(QStringList, teamA);
    QFETCH(QStringList, teamB);
    QFETCH(bool, playerOnB);
    QFETCH(QStringList, members);
    QFETCH(bool, tourneyOption);

    QStringList memberEntries, accompanyEntries;
    bool checkBoxEnabled = !tourneyOption;
    runRosterPage(teamA, teamB, [&](QWidget* form4) {
        if (playerOnB)
            click(form4, page4::kTeamB);
        onNextModal(QStringLiteral("TForm5"), [&](QWidget* form5) {
            memberEntries = family(form5, "Member", 1);
            accompanyEntries = family(form5, "Acc", 1);
            checkBoxEnabled = control<QCheckBox>(form5, page5::kTourney)->isEnabled();
            click(form5, page5::kLaunch);
        });
        click(form4, page4::kNext);
        QVERIFY(!form4->isVisible());
    });
    QCOMPARE(memberEntries, padded(members));
    QCOMPARE(accompanyEntries, padded(members));
    QCOMPARE(checkBoxEnabled, tourneyOption);
    QVERIFY(ctx().state.launch.team);
    QCOMPARE(ctx().state.launch.team->player, playerOnB ? Side::B : Side::A);
}

// The worked example of the orders page, then "Clear", also after the team choice changed.
void TeamPagesTest::orderMenus() {
    runRosterPage(
        {"Adrenaline Hunk", "Quad Bitch", "Zero"}, {"Byte", "Trash", "Maxine", "Luuzr"},
        [](QWidget* form4) {
            onNextModal(QStringLiteral("TForm5"), [form4](QWidget* form5) {
                const auto inMemberStep = [form5] {
                    return menuEnabled(form5, "TeamMember1") && !menuEnabled(form5, "Defend1") &&
                           !menuEnabled(form5, "Accompany1") && !menuEnabled(form5, "Camp1");
                };
                const auto inOrderStep = [form5] {
                    return !menuEnabled(form5, "TeamMember1") && menuEnabled(form5, "Defend1") &&
                           menuEnabled(form5, "Accompany1") && menuEnabled(form5, "Camp1");
                };
                const QStringList team = padded({"Adrenaline Hunk", "Quad Bitch", "Zero"});
                QVERIFY(inMemberStep());
                QCOMPARE(family(form5, "Member", 1), team);
                QCOMPARE(text(form5, page5::kOrders), QString());

                // A blank entry does nothing.
                QVERIFY(triggerAction(form5, "Member4"));
                QVERIFY(inMemberStep());
                QCOMPARE(text(form5, page5::kOrders), QString());

                QVERIFY(triggerAction(form5, "Member1"));
                QVERIFY(inOrderStep());
                QCOMPARE(text(form5, page5::kOrders), QStringLiteral("Adrenaline Hunk"));
                QCOMPARE(text(form5, "Member1"), QString());
                QVERIFY(!control<QAction>(form5, "Acc1")->isEnabled());
                for (int k = 2; k <= 9; ++k)
                    QVERIFY(control<QAction>(form5, "Acc" + QString::number(k))->isEnabled());
                QVERIFY(triggerAction(form5, "Acc5")); // blank: still waiting for the order
                QVERIFY(inOrderStep());
                QVERIFY(triggerAction(form5, "RocketLauncher1"));
                QVERIFY(inMemberStep());

                QVERIFY(triggerAction(form5, "Member2"));
                QVERIFY(!control<QAction>(form5, "Acc2")->isEnabled());
                QVERIFY(control<QAction>(form5, "Acc1")->isEnabled());
                QVERIFY(triggerAction(form5, "Acc1"));
                QCOMPARE(text(form5, page5::kOrders),
                         QStringLiteral("Adrenaline Hunk defend the Rocket "
                                        "Launcher.\nQuad Bitch accompany "
                                        "Adrenaline Hunk.\n"));
                QCOMPARE(family(form5, "Member", 1), padded({QString(), QString(), "Zero"}));

                // "Clear" in the middle of an order, with the keys and the tourney choice kept.
                type(form5, page5::kOrdersKey, "o");
                type(form5, page5::kHelpKey, "h");
                click(form5, page5::kTourney);
                QVERIFY(triggerAction(form5, "Member3"));
                click(form5, page5::kClear);
                QVERIFY(inMemberStep());
                QCOMPARE(text(form5, page5::kOrders), QString());
                QCOMPARE(family(form5, "Member", 1), team);
                QCOMPARE(family(form5, "Acc", 1), team);
                QCOMPARE(control<QLineEdit>(form5, page5::kOrdersKey)->text(), QStringLiteral("o"));
                QCOMPARE(control<QLineEdit>(form5, page5::kHelpKey)->text(), QStringLiteral("h"));
                QVERIFY(control<QCheckBox>(form5, page5::kTourney)->isChecked());

                // "Clear" reads the roster page's team choice as it stands now.
                control<QRadioButton>(form4, page4::kTeamB)->setChecked(true);
                click(form5, page5::kClear);
                const QStringList teamB = padded({"Byte", "Trash", "Maxine", "Luuzr"});
                QCOMPARE(family(form5, "Member", 1), teamB);
                QCOMPARE(family(form5, "Acc", 1), teamB);
                form5->close();
            });
            click(form4, page4::kNext);
            QVERIFY(!form4->isVisible());
        });
}

// Orders composed with the menus (entry names in turn), the three keys and the tourney box.
void TeamPagesTest::launch_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("tourney");
    QTest::addColumn<QString>("refusal"); // the start of the message; empty: the page closes
    QTest::addColumn<QString>("orderBinds");

    const QStringList example{"Member1", "RocketLauncher1", "Member2", "Acc1"};
    QTest::newRow("the worked example") << example << QStringList{"o", "h", "j"} << true << ""
                                        << "bind o \"say_team hunk defend the rl ; mess0\"\n"
                                           "alias mess0 \"say_team bitch accompany hunk\"\n"
                                           "bind h teamhelp\n"
                                           "bind j teamaccompany\n";
    QTest::newRow("orders without a key")
        << example << QStringList{"", "h", "j"} << false << kNoKey << "";
    QTest::newRow("no orders and no keys") << QStringList{} << QStringList{"", "", ""} << true << ""
                                           << "";
    QTest::newRow("a member without an order is dropped")
        << QStringList{"Member2", "Shotgun2", "Member1"} << QStringList{"o", "", ""} << false << ""
        << "bind o \"say_team bitch camp near the shotgun\"\n";
    QTest::newRow("a member without an order and no key")
        << QStringList{"Member1"} << QStringList{"", "", ""} << false << kNoKey << "";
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
    QTest::newRow("a key typed with Shift")
        << example << QStringList{"!", "", ""} << false
        << "The team-orders key \"!\" is typed with Shift, and the game looks a bind up by the "
           "key before Shift: give 1 instead."
        << "";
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

    bool closedByLaunch = false;
    const auto onOrdersPage = [&](QWidget* form5) {
        for (const QString& entry : entries)
            QVERIFY(triggerAction(form5, entry));
        type(form5, page5::kOrdersKey, keys[0]);
        type(form5, page5::kHelpKey, keys[1]);
        type(form5, page5::kAccompanyKey, keys[2]);
        if (tourney)
            click(form5, page5::kTourney);
        const QString composed = text(form5, page5::kOrders);
        click(form5, page5::kLaunch);
        closedByLaunch = !form5->isVisible();
        if (closedByLaunch)
            return;
        // Refused: nothing changed, and the user can still finish the page.
        const QStringList messages = Dialogs::takeMessages();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(refusal), qPrintable(messages[0]));
        QCOMPARE(text(form5, page5::kOrders), composed);
        QCOMPARE(control<QLineEdit>(form5, page5::kOrdersKey)->text(), keys[0]);
        form5->close();
    };
    runRosterPage({"Adrenaline Hunk", "Quad Bitch"}, {"Byte", "Trash", "Zero"},
                  [&](QWidget* form4) {
                      onNextModal(QStringLiteral("TForm5"), onOrdersPage);
                      click(form4, page4::kNext);
                  });
    QCOMPARE(closedByLaunch, refusal.isEmpty());
    QVERIFY(ctx().state.launch.team);
    const TeamOrders& stored = ctx().state.launch.team->orders;
    QCOMPARE(QString::fromStdString(vexo::orderBinds(stored)), orderBinds);
    QCOMPARE(stored.tourney, refusal.isEmpty() && tourney);
}

QTEST_MAIN(TeamPagesTest)
#include "team_pages_test.moc"
