// SPDX-License-Identifier: GPL-3.0-or-later
// Tooltips on a wide screen (2560 pixels, see wide_screen.json), where Qt would show a long plain
// tooltip on one line half the screen wide.
#include "bots_page.h"
#include "directories_dialog.h"
#include "gui_support.h"

#include <QAction>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

using namespace vexo;
using namespace vexo::pages;
using vexo::testing::control;
using vexo::testing::type;

namespace {

// The tooltip shown now, or none.
QLabel* shownToolTip() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            return static_cast<QLabel*>(w);
    return nullptr;
}

// What the mouse resting on `widget` shows.
QLabel* hover(QWidget* widget) {
    const QPoint at = widget->rect().center();
    QHelpEvent event(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    return shownToolTip();
}

} // namespace

class ToolTipsTest : public testing::WizardSuite {
    Q_OBJECT

public:
    ToolTipsTest() : WizardSuite(testing::Page1::Shown, posixPaths(), "/home/ann") {}

private slots:
    void aLongMarkWrapsAtAReadableWidth();
};

// The Gladiator field's mark, for a folder below another, explains at length: its tooltip is a
// paragraph some 80 characters wide, in the words of the mark.
void ToolTipsTest::aLongMarkWrapsAtAReadableWidth() {
    QVERIFY2(QGuiApplication::primaryScreen()->geometry().width() >= 2000,
             "the test runs on a wide screen");
    setDirectory([](QWidget* dialog) {
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        type(dialog, TDirectory::kQuake2Dir, "~/quake2");
        type(dialog, TDirectory::kGladiatorDir, "~/quake2/mods/gl");
        auto* mark = control<QAction>(dialog, TDirectory::markOf(TDirectory::kGladiatorDir));
        QToolButton* button = nullptr;
        for (auto* b : control(dialog, TDirectory::kGladiatorDir)->findChildren<QToolButton*>())
            if (b->defaultAction() == mark)
                button = b;
        QVERIFY(button != nullptr);
        QVERIFY2(mark->toolTip().size() > 160, qPrintable(mark->toolTip()));

        QLabel* tip = hover(button);
        QVERIFY(tip != nullptr);
        const QFontMetrics metrics(tip->font());
        QVERIFY2(tip->width() <= 90 * metrics.averageCharWidth(),
                 qPrintable(QStringLiteral("%1 pixels wide").arg(tip->width())));
        QVERIFY(tip->height() >= 2 * metrics.lineSpacing());
        QVERIFY2(tip->text().contains(mark->toolTip().toHtmlEscaped()), qPrintable(tip->text()));
        QToolTip::hideText();
        dialog->close();
    });
}

QTEST_MAIN(ToolTipsTest)
#include "tool_tips_test.moc"
