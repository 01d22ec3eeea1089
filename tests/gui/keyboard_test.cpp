// SPDX-License-Identifier: GPL-3.0-or-later
// The wizard by keyboard alone: Enter on a focused button and the windows' default buttons, the
// access keys of every window, where each page puts the focus when it opens, and a whole team
// match set up without the mouse, down to the files written and the game started.
#include "bots_page.h"
#include "directories_dialog.h"
#include "fake_machine.h"
#include "gui_support.h"
#include "map_dialog.h"
#include "match_settings_page.h"
#include "scripted_dialogs.h"
#include "team_orders_page.h"
#include "team_rosters_page.h"
#include "team_skins_page.h"

#include <QAction>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>

using namespace vexo;
using namespace vexo::pages;
using vexo::testing::control;
using vexo::testing::nth;
using vexo::testing::onNextModal;

using vexo::testing::kForms;

namespace {

// Each push button of a window, its handler taken away so that pressing it only says so.
class Presses {
public:
    explicit Presses(QWidget* window) {
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            if (button->window() != window)
                continue;
            QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
            spies_[button->objectName()] =
                std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked);
        }
    }
    // The buttons pressed since the last call, by name.
    QStringList take() {
        QStringList pressed;
        for (auto& [name, spy] : spies_)
            for (; !spy->isEmpty(); spy->removeFirst())
                pressed << name;
        return pressed;
    }

private:
    std::map<QString, std::unique_ptr<QSignalSpy>> spies_;
};

// The letter of each access key a window offers at once: its buttons' and labels' captions and its
// menu bar's menus, by the control that owns it.
QMultiMap<QString, QString> accessKeys(QWidget* window) {
    QMultiMap<QString, QString> keys;
    const auto add = [&](const QString& text, const QString& owner) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty())
            keys.insert(key.toString(QKeySequence::PortableText).toUpper(), owner);
    };
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->window() == window && button->isVisibleTo(window))
            add(button->text(), button->objectName());
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->window() == window && label->buddy() != nullptr)
            add(label->text(), label->objectName());
    for (QMenuBar* bar : window->findChildren<QMenuBar*>())
        for (QAction* menu : bar->window() == window ? bar->actions() : QList<QAction*>())
            add(menu->text(), menu->menu() != nullptr ? menu->menu()->objectName() : menu->text());
    return keys;
}

// Runs `step` once `form` is the modal window. An access key presses its button a moment after
// the key, so the page that had it may still be the modal window when the loop next turns.
void whenModal(const QString& form, std::function<void(QWidget*)> step) {
    auto* poll = new QTimer(qApp);
    auto deadline = std::make_shared<QDeadlineTimer>(5000);
    QObject::connect(poll, &QTimer::timeout, [poll, deadline, form, step = std::move(step)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal->objectName() == form) {
            poll->deleteLater();
            poll->stop();
            step(modal);
        } else if (deadline->hasExpired()) {
            poll->deleteLater();
            poll->stop();
            QTest::qFail(qPrintable(form + QStringLiteral(" did not open")), __FILE__, __LINE__);
        }
    });
    poll->start(10);
}

} // namespace

class KeyboardTest : public testing::WizardSuite {
    Q_OBJECT

public:
    KeyboardTest() : WizardSuite(testing::Page1::Shown, posixPaths(), "/home/ann") {}

private slots:
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void enterElsewherePressesTheDefault_data();
    void enterElsewherePressesTheDefault();
    void accessKeysDoNotClash_data();
    void accessKeysDoNotClash();
    void altAndTheAccessKeyPressesTheButton_data();
    void altAndTheAccessKeyPressesTheButton();
    void pageOneOpensWithAVisibleFocus();
    void pageThreeOpensOnSelect();
    void aTeamMatchByKeyboardAlone();

private:
    // A form by name, shown and active for the keyboard; the later pages are made as children of
    // the one before. Closed again by the case's cleanup with page 1.
    QWidget* shown(const QString& name) {
        QWidget* form = page1();
        if (name != page1()->objectName())
            form = page1()->findChild<QWidget*>(name);
        if (form == nullptr) {
            testing::failCase(QStringLiteral("no form %1").arg(name));
            return page1();
        }
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form))
            testing::failCase(QStringLiteral("%1 is not active").arg(name));
        return form;
    }
    static QStringList pushButtons(const QString& form);
};

QStringList KeyboardTest::pushButtons(const QString& form) {
    static const std::map<QString, QStringList> buttons{
        {"TForm1", {TForm1::kSetDirectory, TForm1::kNext, TForm1::kOtherMap}},
        {"TMap", {TMap::kOk, TMap::kBrowse}},
        {"TDirectory",
         {TDirectory::kOk, TDirectory::kBrowseQuake2Dir, TDirectory::kBrowseGladiatorDir,
          TDirectory::kBrowseTourneyDir, TDirectory::kBrowseGameCommand}},
        {"TForm2", {TForm2::kFreeForAll, TForm2::kTeam}},
        {"TForm3", {TForm3::kSelect, TForm3::kClear, TForm3::kNext}},
        {"TForm4", {TForm4::kChangeTeam, TForm4::kNext}},
        {"TForm5", {TForm5::kClear, TForm5::kLaunch}},
    };
    return buttons.at(form);
}

void KeyboardTest::enterPressesTheFocusedButton_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    for (const QString& form : kForms)
        for (const QString& button : pushButtons(form))
            QTest::addRow("%s %s", qPrintable(form), qPrintable(button)) << form << button;
}

// Enter and the keypad's Enter press the focused button, and only it, as Space does.
void KeyboardTest::enterPressesTheFocusedButton() {
    QFETCH(QString, window);
    QFETCH(QString, button);

    QWidget* form = shown(window);
    Presses presses(form);
    QWidget* focused = control<QPushButton>(form, button);
    focused->setFocus();
    QCOMPARE(QApplication::focusWidget(), focused);
    QTest::keyClick(focused, Qt::Key_Return);
    QTest::keyClick(focused, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(focused, Qt::Key_Space);
    QCOMPARE(presses.take(), QStringList(3, button));
}

void KeyboardTest::enterElsewherePressesTheDefault_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("pressed"); // empty: none

    QTest::newRow("page 1, a bot") << "TForm1" << nth(TForm1::kBotBoxes, 4) << TForm1::kNext;
    QTest::newRow("page 1, a map") << "TForm1" << nth(TForm1::kMapButtons, 3) << TForm1::kNext;
    QTest::newRow("map dialog, the name") << "TMap" << TMap::kMapName << TMap::kOk;
    QTest::newRow("directories, a field")
        << "TDirectory" << TDirectory::kTourneyDir << TDirectory::kOk;
    // Page 2 has two ways on and no default: Enter in a field goes nowhere.
    QTest::newRow("page 2, a limit") << "TForm2" << TForm2::kTimeLimit << "";
    QTest::newRow("page 2, a flag") << "TForm2" << nth(TForm2::kDmflags, 1) << "";
    QTest::newRow("page 4, the team") << "TForm4" << TForm4::kTeamB << TForm4::kNext;
    QTest::newRow("page 4, the name") << "TForm4" << TForm4::kBotName << TForm4::kChangeTeam;
    QTest::newRow("page 5, the orders' key") << "TForm5" << TForm5::kOrdersKey << TForm5::kLaunch;
    QTest::newRow("page 5, another key") << "TForm5" << TForm5::kAccompanyKey << TForm5::kLaunch;
    QTest::newRow("page 5, the tourney box") << "TForm5" << TForm5::kTourney << TForm5::kLaunch;
}

void KeyboardTest::enterElsewherePressesTheDefault() {
    QFETCH(QString, window);
    QFETCH(QString, focus);
    QFETCH(QString, pressed);

    QWidget* form = shown(window);
    Presses presses(form);
    QWidget* focused = control(form, focus);
    focused->setFocus();
    QCOMPARE(QApplication::focusWidget(), focused);
    QTest::keyClick(focused, Qt::Key_Return);
    QCOMPARE(presses.take(), pressed.isEmpty() ? QStringList() : QStringList{pressed});
    QVERIFY(form->isVisible());
}

void KeyboardTest::accessKeysDoNotClash_data() {
    QTest::addColumn<QString>("window");
    for (const QString& form : kForms)
        QTest::newRow(qPrintable(form)) << form;
}

// One key, one control: a clash makes Alt and the key go to the first of them only, or cycle.
void KeyboardTest::accessKeysDoNotClash() {
    QFETCH(QString, window);
    const auto keys = accessKeys(shown(window));
    QStringList clashes;
    for (const QString& key : keys.uniqueKeys())
        if (keys.count(key) > 1)
            clashes << key + ": " + QStringList(keys.values(key)).join(", ");
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join("; ")));
}

void KeyboardTest::altAndTheAccessKeyPressesTheButton_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("pressed");

    QTest::newRow("page 5, Launch from the key field")
        << "TForm5" << TForm5::kOrdersKey << int(Qt::Key_L) << TForm5::kLaunch;
    QTest::newRow("page 5, Clear from the key field")
        << "TForm5" << TForm5::kHelpKey << int(Qt::Key_E) << TForm5::kClear;
    QTest::newRow("page 3, Clear") << "TForm3" << TForm3::kNext << int(Qt::Key_C) << TForm3::kClear;
    QTest::newRow("page 4, Change team from the name")
        << "TForm4" << TForm4::kBotName << int(Qt::Key_C) << TForm4::kChangeTeam;
    QTest::newRow("page 1, Next") << "TForm1" << nth(TForm1::kBotBoxes, 1) << int(Qt::Key_N)
                                  << TForm1::kNext;
}

// Alt and the underlined letter press the button from anywhere in the window, and type nothing
// into the field that has the focus.
void KeyboardTest::altAndTheAccessKeyPressesTheButton() {
    QFETCH(QString, window);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, pressed);

    QWidget* form = shown(window);
    Presses presses(form);
    QWidget* focused = control(form, focus);
    focused->setFocus();
    auto* field = qobject_cast<QLineEdit*>(focused);
    const QString before = field != nullptr ? field->text() : QString();
    QTest::keyClick(focused, Qt::Key(key), Qt::AltModifier);
    // The button shows itself pressed for a moment first, as a click by the mouse does.
    QStringList got;
    QTRY_VERIFY(!(got += presses.take()).isEmpty());
    QCOMPARE(got, QStringList{pressed});
    if (field != nullptr)
        QCOMPARE(field->text(), before);
}

// A keyboard user sees where the keyboard is from the start: the first bot's box has the focus and
// draws it, before any Tab was pressed.
void KeyboardTest::pageOneOpensWithAVisibleFocus() {
    QVERIFY(QTest::qWaitForWindowActive(page1()));
    auto* first = control<QCheckBox>(page1(), nth(TForm1::kBotBoxes, 1));
    QCOMPARE(QApplication::focusWidget(), first);
    const QImage focused = first->grab().toImage();
    control(page1(), nth(TForm1::kBotBoxes, 2))->setFocus(Qt::OtherFocusReason);
    QVERIFY2(first->grab().toImage() != focused, "the focus is not drawn on the first bot's box");
}

// Enter when page 3 opens chooses a skin: the focus is on "&Select", not in the skin list.
void KeyboardTest::pageThreeOpensOnSelect() {
    auto* page3 = page1()->findChild<TForm3*>(QStringLiteral("TForm3"));
    QVERIFY(page3 != nullptr);
    onNextModal(QStringLiteral("TForm3"), [this](QWidget* form3) {
        QVERIFY(QTest::qWaitForWindowActive(form3));
        QCOMPARE(QApplication::focusWidget(), control(form3, TForm3::kSelect));
        dialogs().setNextFile(std::nullopt);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(dialogs().takeFileDialogDirectories(), QStringList{"/skins"});
        QCOMPARE(dialogs().takeMessages(), QStringList());
        form3->close();
    });
    QVERIFY(!page3->run(QStringLiteral("/skins")));
}

// From page 1 to the game, by the keys a player uses: Tab and Space for the bots, Enter, Alt and
// the access keys, the menus of page 5 by keyboard.
void KeyboardTest::aTeamMatchByKeyboardAlone() {
    QVERIFY(QTest::qWaitForWindowActive(page1()));
    const auto key = [](int k, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), modifiers);
    };
    key(Qt::Key_Space); // Adrenaline Hunk
    key(Qt::Key_Tab);
    key(Qt::Key_Space); // Bytebaron
    key(Qt::Key_Tab);
    key(Qt::Key_Space); // Luuzr
    onNextModal(QStringLiteral("TForm2"), [&](QWidget* page2) {
        QTRY_COMPARE(QApplication::activeWindow(), page2);
        whenModal(QStringLiteral("TForm3"), [&](QWidget* page3) {
            QTRY_COMPARE(QApplication::activeWindow(), page3);
            for (const char* skin : {"male/grunt.pcx", "female/venus.pcx"}) {
                dialogs().setNextFile(QStringLiteral("/home/ann/quake2/baseq2/players/") + skin);
                key(Qt::Key_Return);
            }
            whenModal(QStringLiteral("TForm4"), [&](QWidget* page4) {
                QTRY_COMPARE(QApplication::activeWindow(), page4);
                // Team A holds Adrenaline Hunk and Luuzr, team B Bytebaron; the player is on A.
                // The team's two buttons are one Tab stop: the name field is next.
                key(Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), control(page4, TForm4::kBotName));
                QTest::keyClicks(QApplication::focusWidget(), "bytebaron");
                key(Qt::Key_Return);
                QCOMPARE(control<QLabel>(page4, nth(TForm4::kTeamASlots, 3))->text(),
                         QStringLiteral("Bytebaron"));
                whenModal(QStringLiteral("TForm5"), [&](QWidget* page5) {
                    QTRY_COMPARE(QApplication::activeWindow(), page5);
                    // "&Team Member", its first entry; "&Defend", its sixth (Rocket Launcher).
                    key(Qt::Key_T, Qt::AltModifier);
                    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
                    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
                    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
                    key(Qt::Key_D, Qt::AltModifier);
                    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
                    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_R);
                    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
                    QCOMPARE(control<QLabel>(page5, TForm5::kOrders)->text(),
                             QStringLiteral("Adrenaline Hunk defend the Rocket Launcher.\n"));
                    control(page5, TForm5::kOrdersKey)->setFocus(Qt::TabFocusReason);
                    QTest::keyClicks(QApplication::focusWidget(), "o");
                    key(Qt::Key_Return);
                });
                key(Qt::Key_N, Qt::AltModifier);
            });
            key(Qt::Key_N, Qt::AltModifier);
        });
        key(Qt::Key_T, Qt::AltModifier);
    });
    key(Qt::Key_Return);

    QCOMPARE(machine().writes.size(), 1u);
    QCOMPARE(machine().starts.size(), 1u);
    const std::string& cfg = machine().writes[0][0].text;
    QVERIFY2(cfg.find("\"Bytebaron\" \"male/grunt\"") != std::string::npos, cfg.c_str());
    QVERIFY2(cfg.find("bind o ") != std::string::npos, cfg.c_str());
    dialogs().takeMessages();
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
