// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui_support.h"

#include "dialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace vexo::testing {

void click(const QObject* form, const QString& button) {
    auto* b = control<QAbstractButton>(form, button);
    QVERIFY2(b->isVisible() && b->isEnabled(), qPrintable(button + " cannot be clicked"));
    // A check box or radio button takes clicks on its box and caption only, not on the empty
    // rest of its width.
    const bool checkable = qobject_cast<QPushButton*>(b) == nullptr;
    const QPoint at = checkable ? QPoint(6, b->height() / 2) : b->rect().center();
    QTest::mouseClick(b, Qt::LeftButton, {}, at);
}

QStringList keyboardOrder(QWidget* window) {
    QStringList order;
    QWidget* w = window;
    while ((w = w->nextInFocusChain()) != window) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && w->isEnabled())
            order << w->objectName();
    }
    return order;
}

void type(const QObject* form, const QString& edit, const QString& text) {
    auto* field = control<QLineEdit>(form, edit);
    field->clear();
    QTest::keyClicks(field, text);
}

void onNextModal(std::function<void(QWidget*)> step) {
    // The blocking call opens its window from inside its own loop, which is where this runs.
    QTimer::singleShot(0, [step = std::move(step)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            QTest::qFail("no modal window opened", __FILE__, __LINE__);
            return;
        }
        step(modal);
    });
}

void onNextModal(const QString& form, std::function<void(QWidget*)> step) {
    onNextModal([form, step = std::move(step)](QWidget* modal) {
        if (modal->objectName() != form) {
            QTest::qFail(
                qPrintable(
                    QStringLiteral("%1 opened instead of %2").arg(modal->objectName(), form)),
                __FILE__, __LINE__);
            modal->close();
            return;
        }
        step(modal);
    });
}

Watchdog::Watchdog() {
    // Only a failed step leaves a window open; a passing run never gets here.
    timer_.setSingleShot(true);
    timer_.setInterval(20000);
    connect(&timer_, &QTimer::timeout, this, [] {
        while (QWidget* modal = QApplication::activeModalWidget()) {
            qWarning("closing %s, left open by a failed step", qPrintable(modal->objectName()));
            modal->close();
        }
    });
}

std::unique_ptr<app::Wizard> startWizard(Machine& machine, Page1 page1, PathStyle style,
                                         std::string home, Result<VexoSettings> settings) {
    auto wizard = std::make_unique<app::Wizard>(machine, std::move(style), std::move(home),
                                                std::move(settings));
    if (page1 == Page1::NotCreated)
        return wizard;
    wizard->createForms();
    if (page1 == Page1::Shown)
        wizard->showMainWindow(std::chrono::milliseconds(0));
    return wizard;
}

void WizardSuite::init() {
    pages::Dialogs::setTestMode(true);
    watchdog_.start();
    machine_ = std::make_unique<FakeMachine>();
    machine_->style = style_;
    prepare(*machine_);
    wizard_ = startWizard(*machine_, page1_, style_, home_);
}

void WizardSuite::cleanup() {
    watchdog_.stop();
    // The splash is modal while it stands; any other modal window was left by a failed step.
    QWidget* modal = QApplication::activeModalWidget();
    QVERIFY(modal == nullptr || modal == wizard_->splash());
    wizard_.reset();
    machine_.reset();
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
    QCOMPARE(pages::Dialogs::takeMessages(), QStringList());
    QCOMPARE(pages::Dialogs::takeErrors(), QStringList());
    pages::Dialogs::setTestMode(false);
}

} // namespace vexo::testing
