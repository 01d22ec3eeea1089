// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool_tips.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPointer>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace vexo::pages {
namespace {

// Shows a widget's plain tooltip wrapped, as QWidget would show it unwrapped.
class WrappedToolTips : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning false lets other events, and empty or rich-text tips, take Qt's usual path.
    // Returning true after showing the tip keeps QWidget from showing its own unwrapped one.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        const QString tip = widget->toolTip();
        if (tip.isEmpty() || Qt::mightBeRichText(tip))
            return false;
        // An empty QRect sets no area that hides the tip when the cursor leaves it; the widget's
        // own tooltip duration is kept.
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), wrappedToolTip(tip),
                           widget, QRect(), widget->toolTipDuration());
        return true;
    }
};

} // namespace

// Escaping keeps the text literal, so "a<b" becomes "a&lt;b". The paragraph makes Qt treat the tip
// as rich text, which it wraps, and pre-wrap keeps the tip's own line breaks and spaces.
QString wrappedToolTip(const QString& plain) {
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + plain.toHtmlEscaped() +
           QStringLiteral("</p>");
}

// The static pointer means repeated calls install only one filter. qApp owns the filter, and when
// there is no application yet, nothing is installed.
void wrapToolTips() {
    static QPointer<WrappedToolTips> installed;
    if (installed != nullptr || qApp == nullptr)
        return;
    installed = new WrappedToolTips(qApp);
    qApp->installEventFilter(installed);
}

} // namespace vexo::pages
