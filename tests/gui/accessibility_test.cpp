// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds in each window: every control the keyboard reaches has a name that
// says what it is for, and the fields whose caption is not enough, or whose state shows only as an
// icon or a colour, say it in their description.
#include "bots_page.h"
#include "directories_dialog.h"
#include "gui_support.h"
#include "map_chooser.h"
#include "scripted_dialogs.h"
#include "team_orders_page.h"

#include <QAccessible>
#include <QAction>
#include <QLineEdit>
#include <QTreeView>
#include <QtTest>

#include <algorithm>

using namespace vexo;
using namespace vexo::pages;
using vexo::testing::control;
using vexo::testing::type;

using vexo::testing::kForms;

namespace {

QString said(QWidget* widget, QAccessible::Text text) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    return node != nullptr ? node->text(text) : QString();
}

// Each control of the tree below `node` that the keyboard can reach and that has no name, or only
// its object name ("Button1"), as "object name (role)".
void findUnnamed(QAccessibleInterface* node, const QWidget* window, QStringList& unnamed,
                 int& focusable) {
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (child == nullptr)
            continue;
        auto* widget = qobject_cast<QWidget*>(child->object());
        if (widget != nullptr && widget->window() == window && widget->isVisibleTo(window) &&
            (widget->focusPolicy() & Qt::TabFocus) != 0) {
            ++focusable;
            const QString name = child->text(QAccessible::Name).trimmed();
            const bool words =
                std::any_of(name.begin(), name.end(), [](QChar c) { return c.isLetter(); });
            if (!words || name == widget->objectName())
                unnamed << QStringLiteral("%1 (role %2)")
                               .arg(widget->objectName())
                               .arg(int(child->role()));
        }
        findUnnamed(child, window, unnamed, focusable);
    }
}

} // namespace

class AccessibilityTest : public testing::WizardSuite {
    Q_OBJECT

public:
    AccessibilityTest() : WizardSuite(testing::Page1::Shown, posixPaths(), "/home/ann") {}

private slots:
    void everyFocusableControlHasAName_data();
    void everyFocusableControlHasAName();
    void theMapChooserNamesItsControlsAndItsMark();
    void keyFieldsSayWhatTheyAreFor();
    void directoryMarksAreInTheDescription();

private:
    QWidget* form(const QString& name) {
        if (name == page1()->objectName())
            return page1();
        auto* found = page1()->findChild<QWidget*>(name);
        if (found == nullptr)
            testing::failCase(QStringLiteral("no form %1").arg(name));
        return found != nullptr ? found : page1();
    }
};

void AccessibilityTest::everyFocusableControlHasAName_data() {
    QTest::addColumn<QString>("window");
    for (const QString& window : kForms)
        QTest::addRow("%s", qPrintable(window)) << window;
}

void AccessibilityTest::everyFocusableControlHasAName() {
    QFETCH(QString, window);
    QWidget* shown = form(window);
    shown->show();
    QStringList unnamed;
    int focusable = 0;
    findUnnamed(QAccessible::queryAccessibleInterface(shown), shown, unnamed, focusable);
    shown->hide();
    QVERIFY(focusable > 0);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    QVERIFY2(!said(shown, QAccessible::Name).isEmpty(), "the window has no name");
}

// The map chooser's list says what its columns hold, and each map's tick, drawn in green, is said
// in words.
void AccessibilityTest::theMapChooserNamesItsControlsAndItsMark() {
    MapChooser chooser({"/q2/", "gladiator"}, QStringLiteral("/q2/baseq2/maps"), posixPaths(),
                       dialogs(), nullptr, [](const MapTree&, const MapScanCallbacks& callbacks) {
                           callbacks.batch({{"alpha", "First", true, "baseq2/pak0.pak"},
                                            {"zed", "Last", false, "baseq2/pak0.pak"}});
                           return MapScanSummary{};
                       });
    chooser.show();
    QVERIFY(QTest::qWaitFor([&] { return chooser.scanFinished(); }));
    QStringList unnamed;
    int focusable = 0;
    findUnnamed(QAccessible::queryAccessibleInterface(&chooser), &chooser, unnamed, focusable);
    QVERIFY(focusable > 0);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));

    auto* list = chooser.findChild<QTreeView*>(QStringLiteral("MapList"));
    QVERIFY(list != nullptr);
    QVERIFY(said(list, QAccessible::Description).contains(QLatin1String("navigation file")));
    const QAbstractItemModel* maps = list->model();
    QStringList marks;
    for (int row = 0; row < maps->rowCount(); ++row)
        marks << maps->index(row, 2).data(Qt::AccessibleTextRole).toString();
    QCOMPARE(marks, (QStringList{"navigation file", "no navigation file"}));
}

// Page 5's three key fields: a name that tells them apart, and what to type in them.
void AccessibilityTest::keyFieldsSayWhatTheyAreFor() {
    QWidget* page5 = form(QStringLiteral("TForm5"));
    QStringList names;
    for (const QString& field : {TForm5::kOrdersKey, TForm5::kHelpKey, TForm5::kAccompanyKey}) {
        names << said(control(page5, field), QAccessible::Name);
        const QString description = said(control(page5, field), QAccessible::Description);
        QVERIFY2(description.contains(QLatin1String("key")),
                 qPrintable(field + ": " + description));
    }
    QCOMPARE(names.removeDuplicates(), 0);
}

// The mark beside each directory field is an icon: its state and reason are in the field's
// description too, and follow the typing.
void AccessibilityTest::directoryMarksAreInTheDescription() {
    setDirectory([this](QWidget* dialog) {
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        auto* gladiator = control<QLineEdit>(dialog, TDirectory::kGladiatorDir);
        type(dialog, TDirectory::kQuake2Dir, "/home/ann/quake2");
        type(dialog, TDirectory::kGladiatorDir, "/home/ann/quake2/mods/gl");
        const QString wrong = said(gladiator, QAccessible::Description);
        QVERIFY2(wrong.startsWith(QLatin1String("Warning mark: ")), qPrintable(wrong));
        QVERIFY2(wrong.contains(QLatin1String("not one folder")), qPrintable(wrong));

        machine().fieldFacts.quake2IsFolder = true;
        machine().fieldFacts.gladiatorIsFolder = true;
        machine().fieldFacts.gladiatorModule = "gamex86.dll";
        type(dialog, TDirectory::kGladiatorDir, "gladiator");
        const QString right = said(gladiator, QAccessible::Description);
        QVERIFY2(right.startsWith(QLatin1String("Tick mark: ")), qPrintable(right));
        QCOMPARE(
            right.mid(right.indexOf(QLatin1String(": ")) + 2),
            control<QAction>(dialog, TDirectory::markOf(TDirectory::kGladiatorDir))->toolTip());
        dialog->close();
    });
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
