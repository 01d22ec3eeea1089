// SPDX-License-Identifier: GPL-3.0-or-later
// How every window of the wizard looks when it opens: all its text whole, and its frames drawn on
// every side, in the style's own palette and in a dark one. CTest runs the suite as built and at
// twice the scale (QT_SCALE_FACTOR=2), as on a screen of 192 dpi.
#include "bots_page.h"
#include "dark_palette.h"
#include "gui_support.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QtTest>

using namespace vexo;

using vexo::testing::kForms;

namespace {

// The shade of a pixel, 0 (black) to 255 (white).
int shade(QRgb pixel) {
    return qGray(pixel);
}

// How far a frame's edge stands out from the window around it: the most any of its two outer
// lines differs in shade from the window's ground, at the middle of the side.
int edgeContrast(const QImage& image, const QPoint& middle, const QPoint& inward, int ground) {
    const qreal scale = image.devicePixelRatio();
    int most = 0;
    for (int line = 0; line < 2; ++line) {
        const QPoint at = (middle + line * inward) * scale;
        if (image.rect().contains(at))
            most = std::max(most, std::abs(shade(image.pixel(at)) - ground));
    }
    return most;
}

} // namespace

class WindowLookTest : public testing::WizardSuite {
    Q_OBJECT

public:
    WindowLookTest() : WizardSuite(testing::Page1::Hidden) {}

private slots:
    void framesShowEveryEdge_data();
    void framesShowEveryEdge();
    void textIsWhole_data();
    void textIsWhole();
    void labelsSitBesideOrAboveTheirFields_data();
    void labelsSitBesideOrAboveTheirFields();
    void menusTakeTheFormsFont();
    void theMapCycleLooksReadOnly();

private:
    // A form by name; the later pages are made as children of the one before.
    QWidget* form(const QString& name) {
        if (name == page1()->objectName())
            return page1();
        auto* found = page1()->findChild<QWidget*>(name);
        if (found == nullptr) {
            testing::failCase(QStringLiteral("no form %1").arg(name));
            return page1();
        }
        return found;
    }
};

void WindowLookTest::framesShowEveryEdge_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("dark");
    for (const QString& window : kForms) {
        QTest::addRow("%s", qPrintable(window)) << window << false;
        QTest::addRow("%s, dark", qPrintable(window)) << window << true;
    }
}

// A bevel or panel frames what it holds on all four sides, in the light palette and the dark.
void WindowLookTest::framesShowEveryEdge() {
    QFETCH(QString, window);
    QFETCH(bool, dark);

    const QPalette before = QApplication::palette();
    if (dark)
        QApplication::setPalette(app::darkPalette());
    QWidget* shown = form(window);
    shown->show();
    const QImage image = shown->grab().toImage();
    shown->hide();
    QApplication::setPalette(before);

    const int ground = shade(shown->palette().color(QPalette::Window).rgb());
    QStringList faint;
    for (auto* frame : shown->findChildren<QFrame*>()) {
        if (frame->metaObject() != &QFrame::staticMetaObject || frame->window() != shown ||
            frame->frameShape() == QFrame::NoFrame || !frame->isVisibleTo(shown))
            continue;
        const QRect r(frame->mapTo(shown, QPoint(0, 0)), frame->size());
        const struct {
            const char* side;
            QPoint middle;
            QPoint inward;
        } sides[] = {{"top", {r.center().x(), r.top()}, {0, 1}},
                     {"bottom", {r.center().x(), r.bottom()}, {0, -1}},
                     {"left", {r.left(), r.center().y()}, {1, 0}},
                     {"right", {r.right(), r.center().y()}, {-1, 0}}};
        for (const auto& s : sides)
            if (edgeContrast(image, s.middle, s.inward, ground) < 40)
                faint << frame->objectName() + QLatin1Char(' ') + QLatin1String(s.side);
    }
    QVERIFY2(faint.isEmpty(), qPrintable("edges not seen: " + faint.join(QStringLiteral(", "))));
}

void WindowLookTest::textIsWhole_data() {
    QTest::addColumn<QString>("window");
    for (const QString& window : kForms)
        QTest::addRow("%s", qPrintable(window)) << window;
}

// Every label and button shows its whole caption in the room it has.
void WindowLookTest::textIsWhole() {
    QFETCH(QString, window);

    QWidget* shown = form(window);
    shown->show();
    QStringList cut;
    for (auto* label : shown->findChildren<QLabel*>()) {
        // The roster's slots and skins are empty until the page runs; then they take their
        // text's size.
        if (label->window() != shown || label->text().isEmpty())
            continue;
        const QSize needed = label->wordWrap()
                                 ? QSize(label->width(), label->heightForWidth(label->width()))
                                 : label->sizeHint();
        if (needed.width() > label->width() || needed.height() > label->height())
            cut << QStringLiteral("%1 needs %2x%3")
                       .arg(label->objectName())
                       .arg(needed.width())
                       .arg(needed.height());
    }
    for (auto* button : shown->findChildren<QAbstractButton*>()) {
        if (button->window() != shown)
            continue;
        // The box or button itself, its spacing and the caption must fit; the style's own
        // minimum sizes do not matter.
        const QString text = QString(button->text()).remove(QLatin1Char('&'));
        const int caption = button->fontMetrics().horizontalAdvance(text);
        const QStyle* style = button->style();
        int needed = caption + 8;
        if (qobject_cast<QCheckBox*>(button))
            needed = style->pixelMetric(QStyle::PM_IndicatorWidth) +
                     (text.isEmpty() ? 0 : style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing)) +
                     caption;
        else if (qobject_cast<QRadioButton*>(button))
            needed = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                     (text.isEmpty() ? 0 : style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing)) +
                     caption;
        if (needed > button->width())
            cut << QStringLiteral("%1 needs %2").arg(button->objectName()).arg(needed);
    }
    shown->hide();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
}

void WindowLookTest::labelsSitBesideOrAboveTheirFields_data() {
    QTest::addColumn<QString>("window");
    for (const QString& window : kForms)
        QTest::addRow("%s", qPrintable(window)) << window;
}

// A label names the field it is tied to (its buddy), and sits where the eye looks for it: to its
// left on the same line, or above it. Its text stays inside the frame it is drawn in.
void WindowLookTest::labelsSitBesideOrAboveTheirFields() {
    QFETCH(QString, window);
    QWidget* shown = form(window);
    shown->show();
    QStringList misplaced;
    for (auto* label : shown->findChildren<QLabel*>()) {
        if (label->window() != shown || label->buddy() == nullptr)
            continue;
        QWidget* field = label->buddy();
        const QRect text = QRect(label->mapTo(shown, QPoint()), label->size());
        const QRect box = QRect(field->mapTo(shown, QPoint()), field->size());
        const bool beside =
            text.right() < box.left() && text.bottom() >= box.top() && text.top() <= box.bottom();
        const bool above = text.bottom() < box.top() && box.top() - text.bottom() <= 24;
        if (!beside && !above)
            misplaced << label->objectName() + QLatin1String(" for ") + field->objectName();
        auto* frame = qobject_cast<QFrame*>(label->parentWidget());
        if (frame != nullptr && frame != shown &&
            !frame->contentsRect().contains(label->geometry()))
            misplaced << label->objectName() + QLatin1String(" across its frame");
    }
    for (auto* frame : shown->findChildren<QFrame*>()) {
        // A bevel drawn over the form: a label that belongs inside it does not cross its edge.
        if (frame->window() != shown || frame->frameShape() == QFrame::NoFrame ||
            qobject_cast<QLabel*>(frame) != nullptr)
            continue;
        const QRect edge = frame->geometry();
        for (auto* label : frame->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (!label->text().isEmpty() && edge.intersects(label->geometry()) &&
                !edge.contains(label->geometry()))
                misplaced << label->objectName() + QLatin1String(" across ") + frame->objectName();
    }
    shown->hide();
    QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced.join(QStringLiteral(", "))));
}

// A menu opens as a window of its own: its entries are written as the menu bar above them.
void WindowLookTest::menusTakeTheFormsFont() {
    QWidget* page5 = form(QStringLiteral("TForm5"));
    auto* bar = page5->findChild<QMenuBar*>();
    QVERIFY(bar != nullptr);
    const QFontInfo barFont(bar->font());
    for (auto* menu : bar->findChildren<QMenu*>()) {
        const QFontInfo menuFont(menu->font());
        QVERIFY2(menuFont.pixelSize() == barFont.pixelSize() &&
                     menuFont.family() == barFont.family(),
                 qPrintable(QStringLiteral("%1: %2 %3 px, the bar %4 %5 px")
                                .arg(menu->objectName(), menuFont.family())
                                .arg(menuFont.pixelSize())
                                .arg(barFont.family())
                                .arg(barFont.pixelSize())));
    }
}

// The map cycle is only shown: it is drawn on the window's ground, not as a field to type in, in
// the style's own light palette.
void WindowLookTest::theMapCycleLooksReadOnly() {
    QWidget* page2 = form(QStringLiteral("TForm2"));
    auto* cycle = page2->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    QVERIFY(cycle != nullptr);
    QVERIFY(cycle->isReadOnly());
    const QPalette palette = QApplication::palette();
    QVERIFY(palette.color(QPalette::Window) != palette.color(QPalette::Base));
    page2->show();
    const QImage image = cycle->viewport()->grab().toImage();
    page2->hide();
    const QColor ground = image.pixelColor(image.width() - 3, image.height() - 3);
    QCOMPARE(ground.rgb(), palette.color(QPalette::Window).rgb());
}

QTEST_MAIN(WindowLookTest)
#include "window_look_test.moc"
