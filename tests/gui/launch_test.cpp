// SPDX-License-Identifier: GPL-3.0-or-later
// Page 1's "&Next" through page 2 to the written file and the game start, on a fake machine.
#include "bots_page.h"
#include "core_text.h"
#include "fake_machine.h"
#include "gui_support.h"
#include "launch_run.h"
#include "match_settings.h"
#include "page_one_dialogs.h"
#include "roster.h"
#include "run.h"
#include "scripted_dialogs.h"
#include "wizard.h"
#include "worked_example.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <array>
#include <memory>
#include <sstream>
#include <stdexcept>

using namespace vexo;
using namespace vexo::pages;
using vexo::testing::click;
using vexo::testing::control;
using vexo::testing::nth;
using vexo::testing::onNextModal;
using vexo::testing::type;

namespace {

// The expected config path, in baseq2 under the machine's Quake 2 directory c:\quake2\.
const std::string kVexoCfg = "c:\\quake2\\baseq2\\vexo.cfg";

// Compared verbatim with the logged message, so it must match the shown warning character for
// character.
const std::string kAasWarning =
    "WARNING: q2dm1.aas file has not been found in you Gladiator directory! Be aware that if "
    "Quake 2 cannot find this file, the game will not start!";
// The confirmation shown once the file is written; in the event log it sits between the write and
// the start.
const std::string kGenerated = "Config file generated. . .\n\nPress \"OK\" to launch Quake2!";

} // namespace

// Drives page 1 through the whole launch against the suite's fake machine and scripted dialogs,
// checking the machine's writes, starts and ordered event log.
class LaunchTest : public testing::WizardSuite {
    Q_OBJECT

private slots:
    void freeForAll_data();
    void freeForAll();
    void writeFailureKeepsPageOneOpen();
    void gameThatCannotStart();
    void theWindowAnswersWhileTheGameStarts_data();
    void theWindowAnswersWhileTheGameStarts();
    void theStartingBoxHasNoCloseButtonAndFollowsPageOne();
    void anErrorWhileStartingIsAFailureInTheErrorBox();
    void pageTwoClosedWritesNothing();
    void withoutBotsAsksOnceWhetherToGoOn();
    void theConfirmationClosedStartsNothing_data();
    void theConfirmationClosedStartsNothing();
    void pageOneAloneWithScriptedLaterPages_data();
    void pageOneAloneWithScriptedLaterPages();
    void pageOneAloneWithScriptedDialogs();
    void aMapTheGameDoesNotFindIsSaidBeforePageTwo();
    void sameFilesAsTheCommandLine_data();
    void sameFilesAsTheCommandLine();

protected:
    // A case that sets beforeEvent itself replaces this logging, so it must call logBoxes on its
    // own to keep the boxes in the log.
    void prepare(testing::FakeMachine& machine) override {
        // Every box shown between the machine's steps joins the log, so the order can be checked.
        machine.beforeEvent = [this](std::vector<std::string>& events) { logBoxes(events); };
    }

private:
    QWidget* page() { return page1(); }
    // Taking empties the dialogs' queues, so each box is logged once; within one call, all
    // messages come before all errors.
    void logBoxes(std::vector<std::string>& events) {
        for (const QString& m : dialogs().takeMessages())
            events.push_back("message " + m.toStdString());
        for (const QString& e : dialogs().takeErrors())
            events.push_back("error " + e.toStdString());
    }
    // Bots are counted from 1 by nth; bots 1 and 2 are Adrenaline Hunk and Bytebaron, as the
    // roster checks show.
    void tick(std::initializer_list<int> bots);
    // "&Next", and on page 2 "&FFA" (or its window closed).
    void next(bool ffa = true);
};

void LaunchTest::tick(std::initializer_list<int> bots) {
    // Each click toggles its box, so listing the same bot twice leaves it unticked.
    for (const int bot : bots)
        click(page(), nth(TForm1::kBotBoxes, bot));
}

void LaunchTest::next(bool ffa) {
    // Registered before the click, because the click on "&Next" does not return while page 2 is
    // modal; the handler answers page 2 once it is the modal window.
    onNextModal(QStringLiteral("TForm2"), [ffa](QWidget* page2) {
        if (ffa)
            click(page2, TForm2::kFreeForAll);
        else
            page2->close();
    });
    // Returns only after the whole launch has run, or has stopped.
    click(page(), TForm1::kNext);
    // Boxes shown after the machine's last step have no later step to trigger beforeEvent, so they
    // are logged here; the write failure's error box comes in this way.
    logBoxes(machine().events);
}

void LaunchTest::freeForAll_data() {
    QTest::addColumn<bool>("aasThere");
    QTest::newRow("navigation file missing") << false;
    QTest::newRow("navigation file there") << true;
}

void LaunchTest::freeForAll() {
    QFETCH(bool, aasThere);
    // The machine treats the paths in existing as files that are present; this one is the
    // navigation file for q2dm1.
    if (aasThere)
        machine().existing.insert("c:\\quake2\\gladiator\\q2dm1.aas");

    // Bots 1 and 2 on the default map give exactly the worked example's file.
    tick({1, 2});
    next();

    QCOMPARE(machine().writes.size(), 1u);
    QCOMPARE(machine().writes[0].size(), 1u);
    QCOMPARE(machine().writes[0][0].path, kVexoCfg);
    QCOMPARE(machine().writes[0][0].text, testing::kWorkedExampleCfg);
    QCOMPARE(machine().starts.size(), 1u);
    QCOMPARE(machine().starts[0].program, "c:\\quake2\\quake2.exe");
    // The game is started from the Quake 2 directory, and it runs the written file through +exec.
    QCOMPARE(machine().starts[0].arguments, (std::vector<std::string>{"+exec", "vexo.cfg"}));
    QCOMPARE(machine().starts[0].workingDirectory, "c:\\quake2\\");

    // The warning before page 2; the confirmation only once the file is there.
    std::vector<std::string> expected;
    // The navigation warning appears only when the file is missing, and it comes before the write.
    if (!aasThere)
        expected.push_back("message " + kAasWarning);
    expected.insert(expected.end(),
                    {"write " + kVexoCfg, "message " + kGenerated, "start c:\\quake2\\quake2.exe"});
    QCOMPARE(machine().events, expected);

    // The first ticked bot goes to team A and the second to team B.
    QCOMPARE(ctx().state.launch.rosters.a[0], "Adrenaline Hunk");
    QCOMPARE(ctx().state.launch.rosters.b[0], "Bytebaron");
    // Page 1 closes once the game has started.
    QVERIFY(!page()->isVisible());
}

void LaunchTest::writeFailureKeepsPageOneOpen() {
    const std::string reason =
        "Cannot write c:\\quake2\\baseq2\\vexo.cfg: the folder c:\\quake2\\baseq2 does not exist.";
    // The queued reason makes the next write fail and is shown in the error box.
    machine().writeFailures.push_back(reason);
    machine().existing.insert("c:\\quake2\\gladiator\\q2dm1.aas");

    tick({1, 2});
    next();
    QVERIFY(page()->isVisible());
    // Nothing is written, nothing is confirmed, nothing is started; the error is logged by next()
    // after the machine's last step.
    QCOMPARE(machine().events, (std::vector<std::string>{"write failed", "error " + reason}));

    // A second "&Next" starts over: the same file, not the bots twice.
    machine().events.clear();
    next();
    // One batch in all: the failed attempt left no write, and the second attempt's text is still
    // the worked example, so the ticks were kept and were not dealt twice.
    QCOMPARE(machine().writes.size(), 1u);
    QCOMPARE(machine().writes[0].size(), 1u);
    QCOMPARE(machine().writes[0][0].text, testing::kWorkedExampleCfg);
    QCOMPARE(machine().events,
             (std::vector<std::string>{"write " + kVexoCfg, "message " + kGenerated,
                                       "start c:\\quake2\\quake2.exe"}));
    QVERIFY(!page()->isVisible());
}

void LaunchTest::gameThatCannotStart() {
    const std::string reason = "Cannot start the game c:\\quake2\\quake2.exe: the file does not "
                               "exist.";
    machine().startFailures.push_back(reason);
    machine().existing.insert("c:\\quake2\\gladiator\\q2dm1.aas");

    // With no bot ticked, the no-bots question comes first, and the launch goes on past it to the
    // write.
    next();
    // The start fails only after the confirmation, so the file stays written and the reason
    // follows "start failed".
    QCOMPARE(machine().events, (std::vector<std::string>{
                                   "message " + std::string(kNoBotsQuestion), "write " + kVexoCfg,
                                   "message " + kGenerated, "start failed", "error " + reason}));
    QCOMPARE(machine().writes.size(), 1u);
    QVERIFY2(page()->isVisible(), "the user can set the directories right and try again");
}

void LaunchTest::theWindowAnswersWhileTheGameStarts_data() {
    QTest::addColumn<bool>("starts");
    QTest::newRow("the game starts") << true;
    QTest::newRow("the game ends at once") << false;
}

// The start watches the game a few seconds: meanwhile the window goes on painting and answering,
// says that the game is starting and takes no other click; then page 1 closes, or says what failed.
void LaunchTest::theWindowAnswersWhileTheGameStarts() {
    QFETCH(bool, starts);
    // This text is what the error box shows when the game ends at once.
    const std::string failure = "The game (/usr/bin/wine quake2.exe +exec vexo.cfg) ended as it "
                                "started, with exit status 1. It printed nothing.";
    machine().existing.insert("c:\\quake2\\gladiator\\q2dm1.aas");
    // A start lasting 300 ms gives the 10 ms poll time to see the starting box many times.
    machine().startTakes = std::chrono::milliseconds(300);
    if (!starts)
        machine().startFailures.push_back(failure);

    QStringList said;
    // Stays true only if the box was the active modal widget at every sighting.
    bool pageOneBlocked = true;
    QTimer look;
    look.setInterval(10);
    // The poll only fires while the event loop keeps turning during the start; if the loop were
    // blocked, said would stay empty.
    connect(&look, &QTimer::timeout, [&] {
        if (auto* box = page()->findChild<QProgressDialog*>(TForm1::kStarting);
            box != nullptr && box->isVisible()) {
            said << box->labelText();
            // One sighting where another window is modal is enough to clear the flag for good.
            pageOneBlocked = pageOneBlocked && QApplication::activeModalWidget() == box;
        }
    });
    look.start();
    next();
    look.stop();

    QVERIFY2(!said.isEmpty(), "the window did not answer while the game started");
    QCOMPARE(said.front(), QStringLiteral("Starting Quake II..."));
    QVERIFY(pageOneBlocked);
    // Page 1 stays visible only when the start failed.
    QCOMPARE(page()->isVisible(), !starts);
    QCOMPARE(machine().events.back(), starts ? "start c:\\quake2\\quake2.exe" : "error " + failure);
}

// The box that says the game is starting cannot be closed, so it offers no close button; when page
// 1 is dragged meanwhile, the box stays over it.
void LaunchTest::theStartingBoxHasNoCloseButtonAndFollowsPageOne() {
    machine().existing.insert("c:\\quake2\\gladiator\\q2dm1.aas");
    // 400 ms leaves time both to move page 1 and to see the box follow it.
    machine().startTakes = std::chrono::milliseconds(400);
    Qt::WindowFlags flags;
    QPoint before, after, pageMove;
    QTimer look;
    look.setInterval(10);
    connect(&look, &QTimer::timeout, [&] {
        auto* box = page()->findChild<QProgressDialog*>(TForm1::kStarting);
        if (box == nullptr || !box->isVisible())
            return;
        // On later sightings the offset is recorded again each time the poll fires, so after ends
        // up as the last position seen before the box went away.
        if (!pageMove.isNull()) { // the move reaches the windows as the window system says it
            after = box->pos() - page()->pos();
            return;
        }
        // On the first sighting the poll records the flags and the box's offset from page 1, then
        // moves page 1 by (40, -30).
        flags = box->windowFlags();
        before = box->pos() - page()->pos();
        pageMove = QPoint(40, -30);
        page()->move(page()->pos() + pageMove);
    });
    look.start();
    next();
    look.stop();

    QVERIFY2(!pageMove.isNull(), "the box did not show");
    // Without CustomizeWindowHint, Qt keeps the default title bar buttons, so leaving out
    // WindowCloseButtonHint would not remove the close button.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    // The box kept its offset from page 1, so it moved along with the page.
    QCOMPARE(after, before);
}

// The start runs beside the window: what it throws there is said in the error box, as the start's
// failure, and page 1 stays for another try.
void LaunchTest::anErrorWhileStartingIsAFailureInTheErrorBox() {
    machine().existing.insert("c:\\quake2\\gladiator\\q2dm1.aas");
    // The logging is done first, so the confirmation is already in the log; the hook then throws
    // at the first step after a write exists, which is the start.
    machine().beforeEvent = [this](std::vector<std::string>& events) {
        logBoxes(events);
        if (!machine().writes.empty())
            throw std::runtime_error("Cannot start c:\\quake2\\quake2.exe: out of memory");
    };
    next();
    // No "start failed" event: the thrown message goes to the error box as it is.
    QCOMPARE(machine().events, (std::vector<std::string>{
                                   "message " + std::string(kNoBotsQuestion), "write " + kVexoCfg,
                                   "message " + kGenerated,
                                   "error Cannot start c:\\quake2\\quake2.exe: out of memory"}));
    QVERIFY(machine().starts.empty());
    QVERIFY(page()->isVisible());
}

// "&Next" with no bot ticked asks once whether to go on: no goes back to page 1 with nothing
// written; yes goes on to page 2 and writes a match without bots.
void LaunchTest::withoutBotsAsksOnceWhetherToGoOn() {
    machine().existing.insert("c:\\quake2\\gladiator\\q2dm1.aas");
    const QString question = pages::fromCore(kNoBotsQuestion);
    // The question is answered no; page 2 must not open.
    dialogs().setNextAnswer(false);
    click(page(), TForm1::kNext); // page 2 would wait here, unanswered, for the watchdog
    QCOMPARE(dialogs().takeMessages(), QStringList{question});
    // Zero attempts, so even a failed write never took place.
    QCOMPARE(machine().writeAttempts, 0);
    QVERIFY(page()->isVisible());

    next();
    // The first run's question was taken from the dialogs before anything logged it, so this
    // counts only the second run's question.
    const auto asked = std::count(machine().events.begin(), machine().events.end(),
                                  "message " + std::string(kNoBotsQuestion));
    QCOMPARE(asked, 1);
    QCOMPARE(machine().writes.size(), 1u);
    // With no bot, the file has no addbot line.
    QVERIFY(machine().writes[0][0].text.find("addbot") == std::string::npos);
}

// Closing page 2 cancels the launch; the next "&Next" starts afresh.
void LaunchTest::pageTwoClosedWritesNothing() {
    machine().existing.insert("c:\\quake2\\gladiator\\q2dm1.aas");
    // Bot 18 alone, whom the file below names Zero.
    tick({18});
    // Closing page 2 shows no box and reaches the machine with nothing at all.
    next(false);
    QCOMPARE(machine().writeAttempts, 0);
    QVERIFY(machine().events.empty());
    QVERIFY(page()->isVisible());

    next();
    QCOMPARE(machine().writes.size(), 1u);
    QCOMPARE(machine().writes[0].size(), 1u);
    // The whole file for a one-bot free-for-all on q2dm1 with the page's defaults: time limit 10,
    // frag limit 20, dmflags 17424, an empty map list.
    QCOMPARE(machine().writes[0][0].text,
             "//Config file generated by Vexo\nset maxclients 32\nset game gladiator\n"
             "set deathmatch 1\nmap q2dm1\nset timelimit 10\nset fraglimit 20\n"
             "set dmflags 17424\nsv_maplist \"\"\n"
             "\"sv\" \"addbot\" \"Zero\" \"cyborg/tyr574\" \"bots/zero_c.c\" \"zero\"\n"
             "flood_msgs 0\n");
    // A lone bot goes to team A.
    QCOMPARE(ctx().state.launch.rosters.a[0], "Zero");
    QVERIFY(!page()->isVisible());
}

void LaunchTest::theConfirmationClosedStartsNothing_data() {
    QTest::addColumn<QString>("answer"); // "OK", "close" (the title bar, Alt+F4) or "Escape"
    QTest::addColumn<bool>("started");
    QTest::newRow("OK") << "OK" << true;
    QTest::newRow("closed") << "close" << false;
    QTest::newRow("Escape") << "Escape" << false;
}

// The real message boxes: the files are written before the confirmation, and only its OK starts
// the game. Closed, it says that the files are there and the game was not started.
void LaunchTest::theConfirmationClosedStartsNothing() {
    QFETCH(QString, answer);
    QFETCH(bool, started);
    machine().existing.insert("c:\\quake2\\gladiator\\q2dm1.aas");
    // Real QMessageBox windows replace the scripted answers, so the boxes have to be answered as a
    // user would answer them.
    dialogs().realBoxes = true;

    QStringList boxes;
    // Records each box's text, then answers it in one of the three ways the rows name.
    const auto answerBox = [&boxes](QWidget* modal, const QString& how) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box != nullptr);
        boxes << box->text();
        if (how == "close")
            box->close();
        else if (how == "Escape")
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(QMessageBox::Ok)->click();
    };
    tick({1, 2});
    onNextModal(QStringLiteral("TForm2"), [&](QWidget* page2) {
        // Registered inside page 2's handler, before "&FFA" is clicked, because the confirmation
        // is the next modal window after page 2.
        onNextModal([&](QWidget* confirmation) {
            // The second box is hooked before the confirmation is answered, since answering it
            // opens that box at once in its own modal loop.
            if (!started)
                onNextModal([&](QWidget* notStarted) { answerBox(notStarted, "OK"); });
            answerBox(confirmation, answer);
        });
        click(page2, TForm2::kFreeForAll);
    });
    click(page(), TForm1::kNext);
    // Later steps, such as the second "&Next", go back to scripted boxes.
    dialogs().realBoxes = false;

    QCOMPARE(machine().writes.size(), 1u);
    QCOMPARE(machine().writes[0].size(), 1u);
    QCOMPARE(machine().writes[0][0].text, testing::kWorkedExampleCfg);
    QCOMPARE(machine().starts.size(), started ? 1u : 0u);
    QCOMPARE(page()->isVisible(), !started);
    QCOMPARE(boxes.value(0), QString::fromStdString(kGenerated));
    if (started) {
        QCOMPARE(boxes.size(), 1);
        return;
    }
    // When the confirmation is closed, a second box says where the written file is.
    QCOMPARE(boxes.value(1),
             QStringLiteral("Quake II was not started. The config file is written:\n"
                            "c:\\quake2\\baseq2\\vexo.cfg"));

    // The next "&Next" starts afresh.
    next();
    // The second run writes a fresh batch with the same text and starts the game once.
    QCOMPARE(machine().writes.size(), 2u);
    QCOMPARE(machine().writes[1].size(), 1u);
    QCOMPARE(machine().writes[1][0].text, testing::kWorkedExampleCfg);
    QCOMPARE(machine().starts.size(), 1u);
    QVERIFY(!page()->isVisible());
}

// The later pages as a test scripts them: they see the state page 1 hands them, and end as told.
class ScriptedPages : public Pages {
public:
    // Cancelled keeps page 1 open; Chosen lets it write and start.
    PagesEnd end = PagesEnd::Chosen;
    std::vector<Rosters> seen;
    // Records the rosters page 1 dealt on each run, then puts default free-for-all rules into the
    // shared state, for page 1 to write when the result is Chosen.
    Result<PagesEnd> run(WizardState& state) override {
        seen.push_back(state.launch.rosters);
        state.launch.rules = matchRules(MatchChoice{}, MatchKind::FreeForAll).value();
        return end;
    }
};

void LaunchTest::pageOneAloneWithScriptedLaterPages_data() {
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("chosen") << false;
    QTest::newRow("cancelled") << true;
}

// Page 1 made alone from plain values: "&Next" deals the ticked bots to the later pages, and only
// what they chose is written.
void LaunchTest::pageOneAloneWithScriptedLaterPages() {
    QFETCH(bool, cancelled);
    // A local machine and context, apart from the suite's, so the suite's machine() sees none of
    // this.
    testing::FakeMachine machine;
    machine.existing.insert("c:\\quake2\\gladiator\\q2dm1.aas");
    WizardContext ctx;
    ctx.state = initialState("c:\\quake2\\");
    ctx.style = windowsPaths();
    ctx.machine = &machine;
    ScriptedPages later;
    later.end = cancelled ? PagesEnd::Cancelled : PagesEnd::Chosen;
    TForm1 page(ctx, dialogs());
    // The scripted pages replace pages 2 to 5, so "&Next" returns as soon as run() does.
    page.setLaterPages(later);
    page.show();
    for (const int bot : {1, 2})
        click(&page, nth(TForm1::kBotBoxes, bot));
    click(&page, TForm1::kNext);

    // The later pages ran once, and got the ticked bots split between the two teams.
    QCOMPARE(later.seen.size(), 1u);
    QCOMPARE(later.seen[0].a[0], "Adrenaline Hunk");
    QCOMPARE(later.seen[0].b[0], "Bytebaron");
    QCOMPARE(page.isVisible(), cancelled);
    QCOMPARE(machine.writes.size(), cancelled ? 0u : 1u);
    QCOMPARE(machine.starts.size(), cancelled ? 0u : 1u);
    if (!cancelled) {
        QCOMPARE(machine.writes[0].size(), 1u);
        QCOMPARE(machine.writes[0][0].text, testing::kWorkedExampleCfg);
    }
    // Only the confirmation is shown; the navigation file exists, so no warning comes.
    QCOMPARE(dialogs().takeMessages(),
             cancelled ? QStringList() : QStringList{QString::fromStdString(kGenerated)});
}

// Page 1 made alone takes what its two dialogs give back: the other map is shown and loaded, and
// the files go into the directories confirmed.
void LaunchTest::pageOneAloneWithScriptedDialogs() {
    struct ScriptedPageDialogs : PageOneDialogs {
        // Gives "mymap" whatever the directories are.
        std::optional<QString> otherMap(const Directories&) override {
            return QStringLiteral("mymap");
        }
        std::optional<ConfirmedDirectories> directories() override {
            // Quake 2 directory, Gladiator and tourney directories, then the game command.
            return ConfirmedDirectories{{"d:\\q2\\", "glad", "tourney"}, "quake2.exe +set a b"};
        }
    } pageDialogs;
    testing::FakeMachine machine;
    // Because the navigation file exists under d:\q2\glad, no warning comes, which also shows that
    // the confirmed Gladiator directory is joined to the confirmed Quake 2 directory.
    machine.existing.insert("d:\\q2\\glad\\mymap.aas");
    WizardContext ctx;
    ctx.state = initialState("c:\\quake2\\");
    ctx.style = windowsPaths();
    ctx.machine = &machine;
    ScriptedPages later;
    TForm1 page(ctx, dialogs());
    page.setLaterPages(later);
    page.setDialogs(pageDialogs);
    page.show();
    click(&page, TForm1::kOtherMap);
    QCOMPARE(control<QLabel>(&page, TForm1::kMapTitle)->text(), QStringLiteral("mymap"));
    click(&page, TForm1::kSetDirectory);
    // The confirmed game command goes into the context.
    QCOMPARE(ctx.gameCommand, "quake2.exe +set a b");
    click(&page, nth(TForm1::kBotBoxes, 1));
    click(&page, TForm1::kNext);

    QCOMPARE(machine.writes.size(), 1u);
    QCOMPARE(machine.writes[0].size(), 1u);
    // The file goes to baseq2 under the confirmed Quake 2 directory, not under c:\quake2\.
    QCOMPARE(machine.writes[0][0].path, "d:\\q2\\baseq2\\vexo.cfg");
    QVERIFY(machine.writes[0][0].text.find("set game glad\nset deathmatch 1\nmap mymap\n") !=
            std::string::npos);
    // Takes the confirmation from the dialogs without checking it.
    dialogs().takeMessages();
}

// The user may know better than the map scan: the warning comes before page 2, and the launch
// goes on.
void LaunchTest::aMapTheGameDoesNotFindIsSaidBeforePageTwo() {
    machine().existing.insert("c:\\quake2\\gladiator\\q2dm1.aas");
    // The machine's map scan reports q2dm1 as missing; the warning is shown, and the write and the
    // start still follow.
    machine().missingMaps.insert("q2dm1");
    tick({1, 2});
    next();
    QCOMPARE(machine().events,
             (std::vector<std::string>{"message " + missingMapWarning("q2dm1"), "write " + kVexoCfg,
                                       "message " + kGenerated, "start c:\\quake2\\quake2.exe"}));
}

void LaunchTest::sameFilesAsTheCommandLine_data() {
    QTest::addColumn<QStringList>("dirs"); // the directories dialog's fields; empty: untouched
    QTest::addColumn<QString>("map");      // q2dm1..q2dm8 by its button, else typed in "&Other..."
    QTest::addColumn<QList<int>>("bots");
    QTest::addColumn<QList<int>>("dmflags"); // {0}: the page's initial ticks
    QTest::addColumn<QList<int>>("cycle");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("frags");

    QList<int> all;
    // Every bot, from 1 to kBots.
    for (int i = 1; i <= kBots; ++i)
        all << i;
    QTest::newRow("worked example")
        << QStringList{} << "q2dm1" << QList<int>{1, 2} << QList<int>{0} << QList<int>{} << "10"
        << "20";
    // The limits are typed with stray spaces and a fraction, into both the page and the command
    // line, so both have to read them the same way.
    QTest::newRow("every bot, another map and rules")
        << QStringList{} << "q2dm6" << all << QList<int>{3, 9, 17} << QList<int>{3, 1} << " 15"
        << "25.5 ";
    // A map that is not stock, typed directories, no flags at all, and all eight maps in the
    // cycle.
    QTest::newRow("custom map, own directories, no flags")
        << QStringList{"d:\\games\\q2", "d:\\games\\q2\\bots\\", "tourney"} << "base1"
        << QList<int>{18, 10} << QList<int>{} << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << ""
        << "0";
    QTest::newRow("no bots") << QStringList{} << "q2dm8" << QList<int>{} << QList<int>{0}
                             << QList<int>{} << "10"
                             << "20";
}

// The wizard and vexo-cli drive the same core in the same order: one set of choices, one file.
void LaunchTest::sameFilesAsTheCommandLine() {
    QFETCH(QStringList, dirs);
    QFETCH(QString, map);
    QFETCH(QList<int>, bots);
    QFETCH(QList<int>, dmflags);
    QFETCH(QList<int>, cycle);
    QFETCH(QString, time);
    QFETCH(QString, frags);

    cli::Options options;
    // With noLaunch, the command line only writes, so its files can be compared with the wizard's.
    options.noLaunch = true;
    options.map = map.toStdString();
    options.timeLimit = time.toStdString();
    options.fragLimit = frags.toStdString();
    if (!dirs.isEmpty()) {
        options.quake2Dir = dirs[0].toStdString();
        options.gladiatorDir = dirs[1].toStdString();
        options.tourneyDir = dirs[2].toStdString();
        // "Set directory" opens this dialog; each field is cleared before the same path is typed
        // into it.
        onNextModal([&](QWidget* dialog) {
            for (int i = 0; i < 3; ++i) {
                auto* field = control<QLineEdit>(
                    dialog, std::array{TDirectory::kQuake2Dir, TDirectory::kGladiatorDir,
                                       TDirectory::kTourneyDir}[static_cast<std::size_t>(i)]);
                field->clear();
                QTest::keyClicks(field, dirs[i]);
            }
            click(dialog, TDirectory::kOk);
        });
        click(page(), TForm1::kSetDirectory);
    }
    // A stock map is chosen by its button's index; any other map is typed into the "&Other..."
    // dialog.
    if (const Map* stock = mapByName(options.map)) {
        click(page(), nth(TForm1::kMapButtons, stock->index));
    } else {
        onNextModal([&](QWidget* dialog) {
            QTest::keyClicks(control<QLineEdit>(dialog, TMap::kMapName), map);
            click(dialog, TMap::kOk);
        });
        click(page(), TForm1::kOtherMap);
    }
    // The command line names the bots by display name; the page ticks them by index.
    for (const int bot : bots)
        options.bots.emplace_back(botByIndex(bot).displayName);
    for (const int bot : bots)
        click(page(), nth(TForm1::kBotBoxes, bot));
    // {0} leaves page 2's initial ticks and the command line's defaults as they are; an empty list
    // turns the flags off, and any other list names the boxes by caption, counting from 1.
    if (dmflags != QList<int>{0}) {
        options.noDmflags = dmflags.isEmpty();
        for (const int box : dmflags)
            options.dmflags.emplace_back(dmflagTable()[static_cast<std::size_t>(box - 1)].caption);
    }
    for (const int box : cycle)
        options.cycle.emplace_back(mapByIndex(box).name);

    onNextModal([&](QWidget* page2) {
        if (dmflags != QList<int>{0}) {
            for (int i = 1; i <= kDmflagBoxes; ++i) {
                auto* box = control<QCheckBox>(page2, nth(TForm2::kDmflags, i));
                // Only boxes whose tick differs from the wanted one are clicked; hidden boxes are
                // skipped.
                if (box->isVisible() && box->isChecked() != dmflags.contains(i))
                    click(page2, box->objectName());
            }
        }
        for (const int box : cycle)
            click(page2, nth(TForm2::kCycleBoxes, box));
        for (const auto& [edit, value] :
             {std::pair{TForm2::kTimeLimit, time}, std::pair{TForm2::kFragLimit, frags}}) {
            auto* field = control<QLineEdit>(page2, edit);
            field->clear();
            QTest::keyClicks(field, value);
        }
        click(page2, TForm2::kFreeForAll);
    });
    click(page(), TForm1::kNext);

    // A separate fake machine, so that the command line's writes are recorded apart from the
    // wizard's.
    testing::FakeMachine cliPlatform;
    std::ostringstream out, err;
    const cli::Environment env{windowsPaths(), "", "", ""};
    // kExitDone: the command line finished without starting anything.
    QCOMPARE(cli::run(options, cliPlatform, env, out, err), cli::kExitDone);
    QCOMPARE(machine().writes.size(), 1u);
    QCOMPARE(cliPlatform.writes.size(), 1u);
    // The same number of files in the batch, each with the same path and the same text.
    QCOMPARE(machine().writes[0].size(), cliPlatform.writes[0].size());
    for (std::size_t i = 0; i < cliPlatform.writes[0].size(); ++i) {
        QCOMPARE(machine().writes[0][i].path, cliPlatform.writes[0][i].path);
        QCOMPARE(machine().writes[0][i].text, cliPlatform.writes[0][i].text);
    }
    dialogs().takeMessages();
}

QTEST_MAIN(LaunchTest)
#include "launch_test.moc"
