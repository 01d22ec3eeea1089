// SPDX-License-Identifier: GPL-3.0-or-later
// Page 2 on its own, as the chain runs it: the DMFlags, the limits and the map cycle, handed back
// by "&FFA" and "&Team".
#include "fake_machine.h"
#include "gui_support.h"
#include "match_settings_page.h"
#include "scripted_dialogs.h"
#include "wizard.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include <memory>

using namespace vexo;
using namespace vexo::pages;
using vexo::testing::click;
using vexo::testing::control;
using vexo::testing::nth;
using vexo::testing::onNextModal;

namespace {

// Turns a std::string from the core into a QString, so it can be compared with the text the test
// expects.
QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Builds the settings text page 2 is expected to hand back, in four lines: time limit, frag limit,
// DMFlags, and the map list in double quotes. For example, block("10", "20", "17424", "") is the
// block of an untouched page left with "&FFA". The limits 10 and 20 are what the fields hold when
// nothing is typed, as the dmflags case shows.
QString block(const QString& time, const QString& frags, const QString& dmflags,
              const QString& cycle) {
    return "set timelimit " + time + "\nset fraglimit " + frags + "\nset dmflags " + dmflags +
           "\nsv_maplist \"" + cycle + "\"";
}

} // namespace

// Each case builds its own TForm2 on the suite's scripted dialogs and drives it through runPage.
// choice_ carries what the last run handed back, from one step of a case to the next check.
class MatchSettingsTest : public testing::WizardSuite {
    Q_OBJECT

public:
    // Passes Page1::NotCreated to the suite, as these cases need only page 2 and make it
    // themselves.
    MatchSettingsTest() : WizardSuite(testing::Page1::NotCreated) {}

private slots:
    void dmflags_data();
    void dmflags();
    void limits_data();
    void limits();
    void mapCycle_data();
    void mapCycle();
    void escapeLeavesWithoutStoring();
    void keepsWhatWasSetFromRunToRun();
    void enterInALimitDoesNotLeave();

private:
    // Runs `page` with `step` on it; what it hands back is kept in choice_.
    void runPage(TForm2& page, std::function<void(QWidget*)> step);
    // The rules page 2 handed back, as the settings block.
    QString stored() const { return choice_ ? q(settingsBlock(choice_->rules)) : QString(); }

    // Empty when the last run ended without "&FFA" or "&Team"; stored() then gives an empty
    // QString.
    std::optional<TForm2::Choice> choice_;
};

// "&FFA" or "&Team".
void press(QWidget* page, bool team) {
    click(page, team ? TForm2::kTeam : TForm2::kFreeForAll);
}

// The step is registered before run() because it is tied to the next modal named "TForm2", which
// run() shows. run()'s result replaces choice_, so a run that hands nothing back also clears what
// an earlier run kept.
void MatchSettingsTest::runPage(TForm2& page, std::function<void(QWidget*)> step) {
    onNextModal(QStringLiteral("TForm2"),
                [step = std::move(step)](QWidget* shown) { step(shown); });
    choice_ = page.run();
}

void MatchSettingsTest::dmflags_data() {
    QTest::addColumn<QList<int>>("ticked"); // the DMFlags boxes to tick; {0}: leave as they start
    QTest::addColumn<bool>("team");
    QTest::addColumn<QString>("value");

    // {0} is not a box number, as the boxes count from 1, so it can stand for leaving every box as
    // the page starts.
    const QList<int> initial{0};
    // Seventeen boxes: 7 and 8 are left out because the page hides them, as dmflags() checks.
    const QList<int> allVisible{1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    // In every FFA and Team pair the Team value is 64 more: 17424 and 17488, 0 and 64, 982847 and
    // 982911.
    QTest::newRow("initial ticks, FFA") << initial << false << "17424";
    QTest::newRow("initial ticks, Team") << initial << true << "17488";
    QTest::newRow("none, FFA") << QList<int>{} << false << "0";
    QTest::newRow("none, Team") << QList<int>{} << true << "64";
    QTest::newRow("all seventeen, FFA") << allVisible << false << "982847";
    QTest::newRow("all seventeen, Team") << allVisible << true << "982911";
    QTest::newRow("CTF Forcejoin is 131072") << QList<int>{17} << false << "131072";
    // Team again, so the two boxes alone give 2116 - 64 = 2052.
    QTest::newRow("Weapon Stay and No Armour") << QList<int>{3, 12} << true << "2116";
}

void MatchSettingsTest::dmflags() {
    QFETCH(QList<int>, ticked);
    QFETCH(bool, team);
    QFETCH(QString, value);

    TForm2 page2(dialogs());
    runPage(page2, [&](QWidget* page) {
        // Boxes 7 and 8 must be hidden, disabled and unticked in every run, whatever the case
        // ticks afterwards.
        for (const int hidden : {7, 8}) {
            auto* box = control<QCheckBox>(page, nth(TForm2::kDmflags, hidden));
            QVERIFY(!box->isVisible() && !box->isEnabled() && !box->isChecked());
        }
        if (ticked != QList<int>{0}) {
            // Only a visible box whose state differs from the wanted one is clicked, so each click
            // takes the box to the wanted state. Hidden boxes are skipped, as the user could not
            // click them.
            for (int i = 1; i <= 19; ++i) {
                auto* box = control<QCheckBox>(page, nth(TForm2::kDmflags, i));
                if (box->isVisible() && box->isChecked() != ticked.contains(i))
                    click(page, box->objectName());
            }
        }
        press(page, team);
    });
    // No limit was typed, so the block holds the starting 10 and 20 and an empty map list.
    QCOMPARE(stored(), block("10", "20", value, ""));
    // The button also sets the kind of match, not only the DMFlags value.
    QCOMPARE(choice_->kind, team ? MatchKind::Team : MatchKind::FreeForAll);
}

void MatchSettingsTest::limits_data() {
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("frags");
    QTest::addColumn<QString>("message"); // a refusal stores nothing and keeps the page open

    QTest::newRow("numbers") << "15"
                             << "50"
                             << "";
    // The blanks and the point survive into the block unchanged, since limits() builds the
    // expected block from the typed text itself.
    QTest::newRow("numbers with blanks and a point, kept as typed") << "7.5 "
                                                                    << " 15"
                                                                    << "";
    QTest::newRow("minutes in words") << "10 min"
                                      << "20"
                                      << "The time limit \"10 min\" is not a number: give digits, "
                                         "such as 10 or 7.5, or leave the field empty for no "
                                         "limit.";
    QTest::newRow("not a number") << "10"
                                  << "abc"
                                  << "The frag limit \"abc\" is not a number: give digits, such "
                                     "as 10 or 7.5, or leave the field empty for no limit.";
    // Empty fields are accepted; the block then has nothing after "set timelimit " and "set
    // fraglimit ".
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    QTest::newRow("a semicolon in the time limit")
        << "10;quit"
        << "20"
        << "The time limit \"10;quit\" is not a number: give digits, such as 10 or 7.5, or leave "
           "the field empty for no limit.";
    QTest::newRow("a quote in the frag limit")
        << "10"
        << "2\"0"
        << "The frag limit \"2\"0\" is not a number: give digits, such as 10 or 7.5, or leave "
           "the field empty for no limit.";
    // Seventeen nines, one more than the sixteen characters the message allows.
    QTest::newRow("a frag limit too long for the game")
        << "10" << QString(17, '9') << "The frag limit may be at most 16 characters long.";
}

void MatchSettingsTest::limits() {
    QFETCH(QString, time);
    QFETCH(QString, frags);
    QFETCH(QString, message);

    TForm2 page2(dialogs()); // run twice, the fields typed anew each time
    // Both buttons are tried on the same page object. The second run starts after the first has
    // either stored its block or been closed.
    for (const bool team : {false, true}) {
        runPage(page2, [&](QWidget* page) {
            for (const auto& [edit, value] :
                 {std::pair{TForm2::kTimeLimit, time}, std::pair{TForm2::kFragLimit, frags}}) {
                auto* field = control<QLineEdit>(page, edit);
                // Without clear() the keys would be added to the text the field kept from the
                // previous run.
                field->clear();
                QTest::keyClicks(field, value);
            }
            // An accepted pair leaves through the button. A refused pair must show exactly one
            // message and leave the page open; the step then closes the page, so run() hands
            // nothing back.
            if (message.isEmpty()) {
                press(page, team);
                return;
            }
            click(page, team ? TForm2::kTeam : TForm2::kFreeForAll);
            {
                QCOMPARE(dialogs().takeMessages(), QStringList{message});
                QVERIFY(page->isVisible());
                page->close();
            }
        });
        // Accepted limits appear in the block exactly as typed, with the starting DMFlags of the
        // chosen kind. A refusal followed by a close leaves stored() empty.
        QCOMPARE(stored(),
                 message.isEmpty() ? block(time, frags, team ? "17488" : "17424", "") : QString());
    }
}

void MatchSettingsTest::mapCycle_data() {
    QTest::addColumn<QList<int>>("clicks"); // map boxes 1..8 in click order
    QTest::addColumn<QString>("cycle");

    QTest::newRow("none") << QList<int>{} << "";
    // Clicks on 3 and then 1 still give q2dm1 before q2dm3. Each name is followed by one blank,
    // the last one too.
    QTest::newRow("box order, not click order") << QList<int>{3, 1} << "q2dm1 q2dm3 ";
    QTest::newRow("all eight") << QList<int>{8, 7, 6, 5, 4, 3, 2, 1}
                               << "q2dm1 q2dm2 q2dm3 q2dm4 q2dm5 q2dm6 q2dm7 q2dm8 ";
    QTest::newRow("ticked and unticked again") << QList<int>{5, 5} << "";
    // Box 2 is ticked and unticked again, and so is box 8, so only box 6 stays: "q2dm6 ".
    QTest::newRow("one left of three") << QList<int>{2, 6, 2, 8, 8} << "q2dm6 ";
}

void MatchSettingsTest::mapCycle() {
    QFETCH(QList<int>, clicks);
    QFETCH(QString, cycle);

    TForm2 page2(dialogs());
    runPage(page2, [&](QWidget* page) {
        auto* memo = control<QPlainTextEdit>(page, TForm2::kMapCycle);
        for (const int map : clicks)
            click(page, nth(TForm2::kCycleBoxes, map));
        // The list is checked on the open page, before leaving, and again afterwards in the stored
        // block.
        QCOMPARE(memo->toPlainText(), cycle);
        // The box only shows the list: it takes no typing, which would reach nothing.
        QVERIFY(memo->isReadOnly());
        // Focus is given so the keys reach the box itself; its text must be the same after them.
        memo->setFocus();
        QTest::keyClicks(memo, " q2dm9");
        QTest::keyClick(memo, Qt::Key_Backspace);
        QCOMPARE(memo->toPlainText(), cycle);
        press(page, false);
    });
    // The map list is the only part that differs from an untouched FFA run.
    QCOMPARE(stored(), block("10", "20", "17424", cycle));
}

// Escape is the player changing their mind, as closing the page is: nothing is stored.
void MatchSettingsTest::escapeLeavesWithoutStoring() {
    TForm2 page2(dialogs());
    runPage(page2, [](QWidget* page) {
        // Escape is sent to the time limit field, as it would arrive while the user types a limit.
        QTest::keyClick(control(page, TForm2::kTimeLimit), Qt::Key_Escape);
        QVERIFY(!page->isVisible());
    });
    QCOMPARE(stored(), QString());
}

// The page is the same page each time the chain runs it: what the user set stays, also when they
// closed it.
void MatchSettingsTest::keepsWhatWasSetFromRunToRun() {
    TForm2 page2(dialogs());
    runPage(page2, [](QWidget* page) {
        // Three changes are made and the page is then closed, so this run hands nothing back.
        testing::type(page, TForm2::kTimeLimit, "15");
        click(page, nth(TForm2::kCycleBoxes, 3));
        click(page, nth(TForm2::kDmflags, 1));
        page->close();
    });
    QCOMPARE(stored(), QString());
    // The same TForm2 object is run again, and it must show the values from the closed run.
    runPage(page2, [](QWidget* page) {
        QCOMPARE(control<QLineEdit>(page, TForm2::kTimeLimit)->text(), QStringLiteral("15"));
        QCOMPARE(control<QPlainTextEdit>(page, TForm2::kMapCycle)->toPlainText(),
                 QStringLiteral("q2dm3 "));
        press(page, false);
    });
    // 17425 is the starting 17424 plus 1 from the first DMFlags box, which started unticked and
    // was ticked by the click. The frag limit stays at its starting 20.
    QCOMPARE(stored(), block("15", "20", "17425", "q2dm3 "));
}

// Enter in a limit field is the end of typing, not "&FFA": the page has no default button.
void MatchSettingsTest::enterInALimitDoesNotLeave() {
    TForm2 page2(dialogs());
    runPage(page2, [](QWidget* page) {
        // Both keys are tried in each field: Return from the main keyboard and Enter from the
        // keypad.
        for (const QString& edit : {TForm2::kTimeLimit, TForm2::kFragLimit}) {
            auto* field = control<QLineEdit>(page, edit);
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Return);
            QTest::keyClick(field, Qt::Key_Enter);
            QVERIFY2(page->isVisible(), qPrintable(edit));
        }
        // The page is closed at the end so that run() returns; nothing must be stored.
        page->close();
    });
    QCOMPARE(stored(), QString());
}

QTEST_MAIN(MatchSettingsTest)
#include "match_settings_test.moc"
