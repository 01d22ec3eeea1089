// The whole team path in the real windows, from page 1's bot boxes through pages 2 to 5 to the
// written files and the game start, compared byte for byte with vexo-cli given the same choices.
#include "Unit1.h"
#include "catalogue.h"
#include "dialogs.h"
#include "fake_platform.h"
#include "gui_support.h"
#include "run.h"
#include "team_orders.h"
#include "wizard.h"

#include <QAction>
#include <QLineEdit>
#include <QtTest>

#include <memory>
#include <sstream>

using namespace vexo;
using namespace vexo::pages;
using vexo::testing::click;
using vexo::testing::control;
using vexo::testing::onNextModal;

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
    qFatal("no %s entry shows %s", qPrintable(family), qPrintable(name));
}

[[nodiscard]] bool choose(const QWidget* page5, const QString& entry) {
    auto* action = control<QAction>(page5, entry);
    if (!action->isEnabled())
        return false;
    action->trigger();
    return true;
}

void type(const QWidget* page, const QString& edit, const QString& text) {
    auto* field = control<QLineEdit>(page, edit);
    field->clear();
    QTest::keyClicks(field, text);
}

} // namespace

Q_DECLARE_METATYPE(Choices)

class TeamLaunchTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sameFilesAsTheCommandLine_data();
    void sameFilesAsTheCommandLine();

private:
    void runPages(const Choices& c);
    static void composeOrders(QWidget* page5, const Choices& c);

    std::unique_ptr<testing::FakePlatform> platform_;
    std::unique_ptr<app::Wizard> wizard_;
    testing::Watchdog watchdog_;
};

void TeamLaunchTest::init() {
    Dialogs::setTestMode(true);
    watchdog_.start();
    platform_ = std::make_unique<testing::FakePlatform>();
    platform_->existing.insert(kAas);
    wizard_ = testing::startWizard(*platform_);
}

void TeamLaunchTest::cleanup() {
    watchdog_.stop();
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    wizard_.reset();
    Dialogs::setTestMode(false);
}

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
            entry = QString::fromStdString(
                std::string(parts[1] == "defend" ? item->defendName : item->campName));
        }
        QVERIFY(choose(page5, entry));
    }
}

// Page 1's "&Next" with the bots ticked, then "&Team" and pages 3 to 5 stepped through.
void TeamLaunchTest::runPages(const Choices& c) {
    QWidget* page1 = wizard_->mainWindow();
    for (const QString& bot : c.bots)
        click(page1, QStringLiteral("CheckBox%1").arg(botByDisplayName(bot.toStdString())->index));

    onNextModal(QStringLiteral("TForm2"), [&c](QWidget* page2) {
        onNextModal(QStringLiteral("TForm3"), [&c](QWidget* page3) {
            for (const QString& skin : {c.skinA, c.skinB}) {
                Dialogs::setNextFile(skin);
                click(page3, "Button1");
            }
            onNextModal(QStringLiteral("TForm4"), [&c](QWidget* page4) {
                for (const QString& name : c.moves) {
                    type(page4, "Edit1", name);
                    click(page4, "Button1");
                }
                if (c.playerOnB)
                    click(page4, "RadioButton2");
                onNextModal(QStringLiteral("TForm5"), [&c](QWidget* page5) {
                    composeOrders(page5, c);
                    type(page5, "Edit1", c.keys[0]);
                    type(page5, "Edit2", c.keys[1]);
                    type(page5, "Edit3", c.keys[2]);
                    if (c.tourney)
                        click(page5, "CheckBox1");
                    click(page5, "Button1");
                });
                click(page4, "Button2");
            });
            click(page3, "Button2");
        });
        click(page2, "Button1");
    });
    click(page1, "Button2");
}

void TeamLaunchTest::sameFilesAsTheCommandLine_data() {
    QTest::addColumn<Choices>("choices");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("message");

    // Dealt A: Hunk, Luuzr, Zero; B: Bytebaron, Quad Bitch. Zero moves over to even the teams.
    QTest::newRow("tourney launch")
        << Choices{{"Adrenaline Hunk", "Bytebaron", "Luuzr", "Quad Bitch", "Zero"},
                   kPlayers + "male\\grunt.pcx",
                   kPlayers + "female\\venus.pcx",
                   {"Zero"},
                   false,
                   {"Adrenaline Hunk:defend:Rocket Launcher", "Luuzr:accompany:Adrenaline Hunk"},
                   {"o", "h", "j"},
                   true}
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

    testing::FakePlatform cliMachine;
    cliMachine.existing.insert(kAas);
    std::ostringstream out, err;
    const cli::Environment env{windowsPaths(), "", ""};
    QCOMPARE(cli::run(cliArguments(choices), cliMachine, env, out, err), cli::kExitDone);
    QCOMPARE(cliMachine.writes.size(), 1u);

    runPages(choices);

    QCOMPARE(Dialogs::takeMessages(), QStringList{message});
    QVERIFY(!wizard_->mainWindow()->isVisible());
    QCOMPARE(platform_->writes.size(), 1u);
    const auto& written = platform_->writes[0];
    QCOMPARE(written.size(), static_cast<std::size_t>(paths.size()));
    QCOMPARE(written.size(), cliMachine.writes[0].size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        QCOMPARE(written[i].path, paths[static_cast<qsizetype>(i)].toStdString());
        QCOMPARE(written[i].path, cliMachine.writes[0][i].path);
        QCOMPARE(written[i].text, cliMachine.writes[0][i].text);
    }
    QCOMPARE(platform_->starts.size(), 1u);
    QCOMPARE(platform_->starts[0].program, cliMachine.starts.at(0).program);
    QCOMPARE(platform_->starts[0].arguments, cliMachine.starts.at(0).arguments);
    QCOMPARE(platform_->starts[0].workingDirectory, cliMachine.starts.at(0).workingDirectory);
}

QTEST_MAIN(TeamLaunchTest)
#include "team_launch_test.moc"
