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
#include <QRadioButton>
#include <QStyle>
#include <QtTest>

using namespace vexo;

namespace {

// The seven forms by the names their Designer files give them: page 1, its dialogs, pages 2 to 5.
const QStringList kForms{"TForm1", "TMap", "TDirectory", "TForm2", "TForm3", "TForm4", "TForm5"};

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

QTEST_MAIN(WindowLookTest)
#include "window_look_test.moc"
