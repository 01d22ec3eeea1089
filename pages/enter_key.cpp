// SPDX-License-Identifier: GPL-3.0-or-later
#include "enter_key.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace vexo::pages {
namespace {

bool isEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Presses its button when Enter reaches the widget it watches, and takes the key; a button that
// cannot be pressed now leaves the key to go on.
class EnterPresses : public QObject {
public:
    EnterPresses(QWidget& source, QAbstractButton& button) : QObject(&source), button_(&button) {
        source.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (!isEnter(event) || button_ == nullptr || !button_->isVisible() || !button_->isEnabled())
            return false;
        button_->click();
        return true;
    }

private:
    QPointer<QAbstractButton> button_;
};

} // namespace

void pressFocusedButtonsWithEnter(QWidget& window) {
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->window() == &window)
            pressWithEnter(*button, *button);
}

void pressWithEnter(QWidget& source, QAbstractButton& button) {
    new EnterPresses(source, button);
}

} // namespace vexo::pages
