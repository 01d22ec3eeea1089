// SPDX-License-Identifier: GPL-3.0-or-later
// The whole team path in the real windows, from page 1's bot boxes through pages 2 to 5 to the
// written files and the game start, compared byte for byte with vexo-cli given the same choices.
#include "bots_page.h"
#include "catalogue.h"
#include "core_text.h"
#include "fake_machine.h"
#include "gui_support.h"
#include "launch_run.h"
#include "run.h"
#include "scripted_dialogs.h"
#include "team_orders.h"
#include "team_orders_page.h"
#include "team_rosters_page.h"
#include "team_skins_page.h"
#include "wizard.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <memory>
#include <sstream>

using namespace vexo;
using namespace vexo::pages;
using vexo::testing::click;
using vexo::testing::control;
using vexo::testing::nth;
using vexo::testing::onNextModal;
using vexo::testing::type;

namespace {

const QString kPlayers = QStringLiteral("c:\\quake2\\baseq2\\players\\");
const std::string kAas = "c:\\quake2\\gladiator\\q2dm1.aas";

// The choices of one team match, as the pages take them and as vexo-cli's options spell them.
struct Choices {
    QStringList bots;
    QString skinA;
    QString skinB;
    QStringList moves;
    bool playerOnB = false;
    QStringList orders; // MEMBER:defend:ITEM, MEMBER:camp:ITEM, MEMBER:accompany:OTHER or MEMBER
    QStringList keys;   // orders, help, accompany
    bool tourney = false;
};

// Dealt A: Hunk, Luuzr, Zero; B: Bytebaron, Quad Bitch. Zero moves over to even the teams.
const Choices kEvenTourney{
    {"Adrenaline Hunk", "Bytebaron", "Luuzr", "Quad Bitch", "Zero"},
    kPlayers + "male\\grunt.pcx",
    kPlayers + "female\\venus.pcx",
    {"Zero"},
    false,
    {"Adrenaline Hunk:defend:Rocket Launcher", "Luuzr:accompany:Adrenaline Hunk"},
    {"o", "h", "j"},
    true};

std::vector<std::string> cliArguments(const Choices& c) {
    std::vector<std::string> args{"--team"};
    const auto add = [&args](const char* option, const QString& value) {
        args.push_back(option);
        args.push_back(value.toStdString());
    };
    for (const QString& bot : c.bots)
        add("--bot", bot);
    add("--skin-a", c.skinA);
    add("--skin-b", c.skinB);
    for (const QString& name : c.moves)
        add("--move", name);
    add("--player-team", c.playerOnB ? "b" : "a");
    for (const QString& order : c.orders)
        add("--order", order);
    const char* keyOptions[] = {"--orders-key", "--help-key", "--accompany-key"};
    for (int k = 0; k < 3; ++k)
        if (!c.keys[k].isEmpty())
            add(keyOptions[k], c.keys[k]);
    if (c.tourney)
        args.push_back("--tourney");
    return args;
}

// The entry of a member family ("Member", "Acc") that shows `name`.
QString entryShowing(const QWidget* page5, const QString& family, const QString& name) {
    for (int k = 1; k <= 9; ++k) {
        const QString entry = family + QString::number(k);
        if (control<QAction>(page5, entry)->text() == name)
            return entry;
    }
    testing::failCase(QStringLiteral("no %1 entry shows %2").arg(family, name));
    return {};
}

[[nodiscard]] bool choose(const QWidget* page5, const QString& entry) {
    auto* action = control<QAction>(page5, entry);
    if (!action->isEnabled())
        return false;
    action->trigger();
    return true;
}

} // namespace

// How a page is left without its buttons: the title bar's close (or Alt+F4, which the window
// system turns into the same close), or Escape.
struct Leave {
    int page = 0; // 2..5; 0: no page is left
    bool escape = false;
};

// Leaves `page` when it is the one `leave` names; true when it did.
bool leaves(const Leave& leave, int number, QWidget* page) {
    if (leave.page != number)
        return false;
    // The key goes where the user's typing goes: the control that has the focus on the page.
    if (leave.escape)
        QTest::keyClick(page->focusWidget() ? page->focusWidget() : page, Qt::Key_Escape);
    else
        page->close();
    return true;
}

Q_DECLARE_METATYPE(Choices)
Q_DECLARE_METATYPE(Leave)

class TeamLaunchTest : public testing::WizardSuite {
    Q_OBJECT

private slots:
    void sameFilesAsTheCommandLine_data();
    void sameFilesAsTheCommandLine();
    void aRetryAfterAFailedWriteIsAFirstTry();
    void aTourneyThatCannotRunIsRefusedAtItsBox();
    void closingAnyPageCancelsTheChain_data();
    void closingAnyPageCancelsTheChain();

protected:
    void prepare(testing::FakeMachine& machine) override { machine.existing.insert(kAas); }

private:
    // Page 1's "&Next" with the bots ticked, then "&Team" and pages 3 to 5 stepped through.
    // `onOrdersPage` runs when page 5 opens, before the orders are composed. `leave`, when it
    // names a page (2 to 5), closes that page as soon as it opens instead.
    void runPages(const Choices& c, std::function<void(QWidget*)> onOrdersPage = {},
                  const Leave& leave = {});
    static void composeOrders(QWidget* page5, const Choices& c);
    // Runs when page 4 opens, before the bots are moved, when a case sets it.
    std::function<void(QWidget*)> onRostersPage_;
    // vexo-cli's files for the same choices.
    static std::vector<FileToWrite> cliFiles(const Choices& c);
};

void TeamLaunchTest::composeOrders(QWidget* page5, const Choices& c) {
    for (const QString& order : c.orders) {
        const QStringList parts = order.split(':');
        QVERIFY(choose(page5, entryShowing(page5, "Member", parts[0])));
        if (parts.size() == 1)
            continue;
        QString entry;
        if (parts[1] == "accompany") {
            entry = entryShowing(page5, "Acc", parts[2]);
        } else {
            const OrderItem* item = orderItemByName(parts[2].toStdString());
            QVERIFY(item != nullptr);
            const auto k = static_cast<std::size_t>(item - orderItems().data());
            entry = parts[1] == "defend" ? TForm5::kDefendEntries[k] : TForm5::kCampEntries[k];
        }
        QVERIFY(choose(page5, entry));
    }
}

void TeamLaunchTest::runPages(const Choices& c, std::function<void(QWidget*)> onOrdersPage,
                              const Leave& leave) {
    for (const QString& bot : c.bots) {
        auto* box = control<QAbstractButton>(
            page1(), nth(TForm1::kBotBoxes, botByDisplayName(bot.toStdString())->index));
        if (!box->isChecked())
            click(page1(), box->objectName());
    }

    onNextModal(QStringLiteral("TForm2"), [&](QWidget* page2) {
        if (leaves(leave, 2, page2))
            return;
        onNextModal(QStringLiteral("TForm3"), [&](QWidget* page3) {
            if (leaves(leave, 3, page3))
                return;
            for (const QString& skin : {c.skinA, c.skinB}) {
                dialogs().setNextFile(skin);
                click(page3, TForm3::kSelect);
            }
            onNextModal(QStringLiteral("TForm4"), [&](QWidget* page4) {
                if (leaves(leave, 4, page4))
                    return;
                if (onRostersPage_)
                    onRostersPage_(page4);
                for (const QString& name : c.moves) {
                    type(page4, TForm4::kBotName, name);
                    click(page4, TForm4::kChangeTeam);
                }
                click(page4, c.playerOnB ? TForm4::kTeamB : TForm4::kTeamA);
                onNextModal(QStringLiteral("TForm5"), [&](QWidget* page5) {
                    if (leaves(leave, 5, page5))
                        return;
                    if (onOrdersPage)
                        onOrdersPage(page5);
                    composeOrders(page5, c);
                    type(page5, TForm5::kOrdersKey, c.keys[0]);
                    type(page5, TForm5::kHelpKey, c.keys[1]);
                    type(page5, TForm5::kAccompanyKey, c.keys[2]);
                    auto* tourney = control<QAbstractButton>(page5, TForm5::kTourney);
                    if (tourney->isChecked() != c.tourney)
                        click(page5, TForm5::kTourney);
                    click(page5, TForm5::kLaunch);
                });
                click(page4, TForm4::kNext);
            });
            click(page3, TForm3::kNext);
        });
        click(page2, TForm2::kTeam);
    });
    click(page1(), TForm1::kNext);
}

std::vector<FileToWrite> TeamLaunchTest::cliFiles(const Choices& c) {
    testing::FakeMachine cliMachine;
    cliMachine.existing.insert(kAas);
    std::ostringstream out, err;
    const cli::Environment env{windowsPaths(), "", "", ""};
    if (cli::run(cliArguments(c), cliMachine, env, out, err) != cli::kExitDone ||
        cliMachine.writes.size() != 1) {
        testing::failCase(QStringLiteral("vexo-cli refused the choices: %1")
                              .arg(QString::fromStdString(err.str())));
        return {};
    }
    return cliMachine.writes[0];
}

void TeamLaunchTest::sameFilesAsTheCommandLine_data() {
    QTest::addColumn<Choices>("choices");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("message");

    QTest::newRow("tourney launch")
        << kEvenTourney
        << QStringList{"c:\\quake2\\baseq2\\vexo.cfg", "c:\\quake2\\tourney\\vexobat.cfg",
                       "c:\\quake2\\tourney\\gbot.cfg"}
        << "Config files generated. . .\n\nPress \"OK\" to launch Quake2!";
    // Dealt A: Maxine, Byte; B: Trash, Shotgun Messiah. The last member gets no order.
    QTest::newRow("single-file team match, player on team B")
        << Choices{{"Maxine", "Trash", "Byte", "Shotgun Messiah"},
                   kPlayers + "cyborg\\oni911.pcx",
                   kPlayers + "male\\grunt.pcx",
                   {"Byte"},
                   true,
                   {"Shotgun Messiah:camp:Super Shotgun", "Byte:accompany:Trash", "Trash"},
                   {"o", "", "k"},
                   false}
        << QStringList{"c:\\quake2\\baseq2\\vexo.cfg"}
        << "Config file generated. . .\n\nPress \"OK\" to launch Quake2!";
    QTest::newRow("no bots and no orders")
        << Choices{{},
                   kPlayers + "male\\grunt.pcx",
                   kPlayers + "female\\venus.pcx",
                   {},
                   false,
                   {},
                   {"", "", ""},
                   false}
        << QStringList{"c:\\quake2\\baseq2\\vexo.cfg"}
        << "Config file generated. . .\n\nPress \"OK\" to launch Quake2!";
}

void TeamLaunchTest::sameFilesAsTheCommandLine() {
    QFETCH(Choices, choices);
    QFETCH(QStringList, paths);
    QFETCH(QString, message);

    testing::FakeMachine cliMachine;
    cliMachine.existing.insert(kAas);
    std::ostringstream out, err;
    const cli::Environment env{windowsPaths(), "", "", ""};
    QCOMPARE(cli::run(cliArguments(choices), cliMachine, env, out, err), cli::kExitDone);
    QCOMPARE(cliMachine.writes.size(), 1u);

    runPages(choices);

    // Without bots, the wizard first asks whether to go on (the command line does not ask).
    QStringList said{message};
    if (choices.bots.isEmpty())
        said.prepend(fromCore(kNoBotsQuestion));
    QCOMPARE(dialogs().takeMessages(), said);
    QVERIFY(!page1()->isVisible());
    QCOMPARE(machine().writes.size(), 1u);
    const auto& written = machine().writes[0];
    QCOMPARE(written.size(), static_cast<std::size_t>(paths.size()));
    QCOMPARE(written.size(), cliMachine.writes[0].size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        QCOMPARE(written[i].path, paths[static_cast<qsizetype>(i)].toStdString());
        QCOMPARE(written[i].path, cliMachine.writes[0][i].path);
        QCOMPARE(written[i].text, cliMachine.writes[0][i].text);
    }
    QCOMPARE(machine().starts.size(), 1u);
    QCOMPARE(machine().starts[0].program, cliMachine.starts.at(0).program);
    QCOMPARE(machine().starts[0].arguments, cliMachine.starts.at(0).arguments);
    QCOMPARE(machine().starts[0].workingDirectory, cliMachine.starts.at(0).workingDirectory);
}

// A launch whose files could not be written is tried again with other skins and teams: the skins
// page and the orders page start empty, and the tourney box follows the new teams.
void TeamLaunchTest::aRetryAfterAFailedWriteIsAFirstTry() {
    const Choices first = kEvenTourney;
    const std::string reason = "Cannot write the file c:\\quake2\\tourney\\gbot.cfg: Disk full";
    machine().writeFailures.push_back(reason);
    runPages(first);
    QCOMPARE(dialogs().takeErrors(), QStringList{QString::fromStdString(reason)});
    QVERIFY(page1()->isVisible());

    // Other skins, and Zero stays on team A this time: three against two, no tourney; one new
    // order.
    Choices second = first;
    second.skinA = kPlayers + "cyborg\\oni911.pcx";
    second.skinB = kPlayers + "male\\grunt.pcx";
    second.moves = {};
    second.orders = {"Zero:camp:Railgun"};
    second.tourney = false;
    QString shownOrders = QStringLiteral("not shown");
    bool tourneyEnabled = true;
    bool tourneyTicked = true;
    // The name typed to move a bot went with the rosters it moved it in.
    QString typedName = QStringLiteral("not shown");
    onRostersPage_ = [&](QWidget* page4) {
        typedName = control<QLineEdit>(page4, TForm4::kBotName)->text();
    };
    runPages(second, [&](QWidget* page5) {
        shownOrders = control<QLabel>(page5, TForm5::kOrders)->text();
        tourneyEnabled = control<QAbstractButton>(page5, TForm5::kTourney)->isEnabled();
        tourneyTicked = control<QAbstractButton>(page5, TForm5::kTourney)->isChecked();
    });
    onRostersPage_ = {};
    QCOMPARE(shownOrders, QString());
    QCOMPARE(typedName, QString());
    QVERIFY(!tourneyEnabled);
    QVERIFY(!tourneyTicked);
    QCOMPARE(dialogs().takeMessages(), QStringList{"Config file generated. . .\n\nPress \"OK\" to "
                                                   "launch Quake2!"});
    QCOMPARE(machine().writes.size(), 1u);
    QCOMPARE(machine().writes[0], cliFiles(second));
}

// A settings file whose tourney password the server could not take refuses the tourney box as it
// is ticked, not at "Launch!": the box stays unticked, and the team match launches without it.
void TeamLaunchTest::aTourneyThatCannotRunIsRefusedAtItsBox() {
    TourneySettings unusable;
    unusable.password = "two words";
    ctx().settings = unusable;
    bool tickedAfterRefusal = true;
    QStringList saidAtTheBox;
    runPages(kEvenTourney, [&](QWidget* page5) {
        click(page5, TForm5::kTourney);
        tickedAfterRefusal = control<QAbstractButton>(page5, TForm5::kTourney)->isChecked();
        saidAtTheBox = dialogs().takeMessages();
        QCOMPARE(machine().writeAttempts, 0);
    });
    QVERIFY(!tickedAfterRefusal);
    QCOMPARE(saidAtTheBox.size(), 1);
    QVERIFY2(saidAtTheBox[0].startsWith("The tourney password (setting tourney/password)"),
             qPrintable(saidAtTheBox[0]));
    QVERIFY(!saidAtTheBox[0].contains("two words"));
    // runPages ticks the box once more for the tourney it was given: refused again.
    QCOMPARE(dialogs().takeMessages(),
             (QStringList{saidAtTheBox[0], "Config file generated. . .\n\nPress \"OK\" to "
                                           "launch Quake2!"}));
    Choices team = kEvenTourney;
    team.tourney = false;
    QCOMPARE(machine().writes.size(), 1u);
    QCOMPARE(machine().writes[0], cliFiles(team));
}

void TeamLaunchTest::closingAnyPageCancelsTheChain_data() {
    QTest::addColumn<Leave>("leave");
    for (int page = 2; page <= 5; ++page) {
        QTest::addRow("page %d closed", page) << Leave{page, false};
        QTest::addRow("Escape on page %d", page) << Leave{page, true};
    }
}

// A page left without its buttons means the player changed their mind: back on page 1 nothing is
// written and nothing starts, and the next "&Next" starts afresh.
void TeamLaunchTest::closingAnyPageCancelsTheChain() {
    QFETCH(Leave, leave);

    runPages(kEvenTourney, {}, leave);
    QVERIFY(page1()->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(machine().writeAttempts, 0);
    QVERIFY(machine().starts.empty());
    QCOMPARE(dialogs().takeMessages(), QStringList());
    QCOMPARE(dialogs().takeErrors(), QStringList());

    runPages(kEvenTourney);
    QCOMPARE(dialogs().takeMessages(), QStringList{"Config files generated. . .\n\nPress \"OK\" to "
                                                   "launch Quake2!"});
    QCOMPARE(machine().writes.size(), 1u);
    QCOMPARE(machine().writes[0], cliFiles(kEvenTourney));
    QCOMPARE(machine().starts.size(), 1u);
}

QTEST_MAIN(TeamLaunchTest)
#include "team_launch_test.moc"
