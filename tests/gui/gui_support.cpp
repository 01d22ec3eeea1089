// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui_support.h"

#include <QDebug>
#include <QLineEdit>
#include <QMutex>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QtTest>

namespace vexo::testing {
namespace {

// What ThreadMisuse collects, from whichever thread does it.
struct Misuse {
    // Guards seen: the message handler and event filter may run on any thread.
    QMutex mutex;
    QStringList seen;
    // The handler that was installed before watch(); each message is passed on to it, and stop()
    // puts it back.
    QtMessageHandler next = nullptr;
};

// A function-local static, made on first use and shared by every ThreadMisuse.
Misuse& misuse() {
    static Misuse m;
    return m;
}

void note(const QString& what) {
    const QMutexLocker lock(&misuse().mutex);
    misuse().seen << what;
}

// Keeps only warnings and critical messages that mention "thread" in any case, such as
// "QObject::startTimer: Timers cannot be started from another thread", then hands every message on
// so QtTest still logs it.
void noteThreadWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if ((type == QtWarningMsg || type == QtCriticalMsg) &&
        text.contains(QLatin1String("thread"), Qt::CaseInsensitive))
        note(text);
    if (misuse().next != nullptr)
        misuse().next(type, context, text);
}

} // namespace

// Records a failure without returning from the caller, so the case keeps running.
void failCase(const QString& why) {
    QTest::qFail(qPrintable(why), __FILE__, __LINE__);
}

void click(const QObject* form, const QString& button) {
    auto* b = control<QAbstractButton>(form, button);
    // QVERIFY2 returns from click, so a hidden or disabled button is never clicked.
    QVERIFY2(b->isVisible() && b->isEnabled(), qPrintable(button + " cannot be clicked"));
    // A check box or radio button takes clicks on its box and caption only, not on the empty
    // rest of its width.
    const bool checkable = qobject_cast<QPushButton*>(b) == nullptr;
    // For a 200-by-20 check box the click lands at (6, 10), on its box, instead of at (100, 10),
    // which may lie past its caption.
    const QPoint at = checkable ? QPoint(6, b->height() / 2) : b->rect().center();
    QTest::mouseClick(b, Qt::LeftButton, {}, at);
}

QStringList keyboardOrder(QWidget* window) {
    QStringList order;
    QWidget* w = window;
    // Follows the focus chain around until it comes back to the window; isVisibleTo lets this work
    // on a hidden window too.
    while ((w = w->nextInFocusChain()) != window) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && w->isEnabled())
            order << w->objectName();
    }
    return order;
}

void type(const QObject* form, const QString& edit, const QString& text) {
    auto* field = control<QLineEdit>(form, edit);
    // Cleared first so the old text is replaced, then typed key by key so the edit signals fire as
    // for a user.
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
            // The wrong window is closed so its blocking call returns and the case can go on.
            modal->close();
            return;
        }
        step(modal);
    });
}

Watchdog::Watchdog(std::chrono::milliseconds after, std::function<void(const QString&)> report) {
    // Only a failed step leaves a window open; a passing run never gets here.
    timer_.setSingleShot(true);
    timer_.setInterval(after);
    connect(&timer_, &QTimer::timeout, this, [report = std::move(report)] {
        // QPointer, since closing may delete the window; a window still active after close is
        // hidden, and one still active after that ends the loop rather than spinning forever.
        while (QPointer<QWidget> modal = QApplication::activeModalWidget()) {
            const QString name = modal->objectName();
            report(QStringLiteral("%1 was left open by a failed step").arg(name));
            modal->close();
            if (modal && modal == QApplication::activeModalWidget()) {
                report(QStringLiteral("%1 refused to close, and is hidden").arg(name));
                modal->hide();
                if (modal && modal == QApplication::activeModalWidget())
                    return;
            }
        }
    });
}

void ThreadMisuse::watch() {
    {
        const QMutexLocker lock(&misuse().mutex);
        misuse().seen.clear();
    }
    // Installing returns the previous handler, kept for chaining and for stop().
    misuse().next = qInstallMessageHandler(noteThreadWarnings);
    // An event sent, not posted, is delivered on the sender's thread, through the application's
    // event filters.
    QCoreApplication::instance()->installEventFilter(this);
}

// The filter and handler go first, so nothing is noted while the list is read; exchange leaves it
// empty for the next case.
QStringList ThreadMisuse::stop() {
    QCoreApplication::instance()->removeEventFilter(this);
    qInstallMessageHandler(misuse().next);
    misuse().next = nullptr;
    const QMutexLocker lock(&misuse().mutex);
    return std::exchange(misuse().seen, {});
}

// The application's filters see events sent from any thread, so the current thread is compared
// with the receiver's; returning false lets each event through.
bool ThreadMisuse::eventFilter(QObject* watched, QEvent* event) {
    if (QThread::currentThread() != watched->thread()) {
        QString what;
        QDebug(&what).nospace() << event << " sent to " << watched << " from another thread";
        note(what);
    }
    return false;
}

std::unique_ptr<app::Wizard> startWizard(Machine& machine, pages::Dialogs& dialogs, Page1 page1,
                                         PathStyle style, std::string home,
                                         Result<VexoSettings> settings) {
    auto wizard = std::make_unique<app::Wizard>(machine, dialogs, std::move(style), std::move(home),
                                                std::move(settings));
    // NotCreated returns before createForms, leaving the start-up's steps to the suite.
    if (page1 == Page1::NotCreated)
        return wizard;
    wizard->createForms();
    if (page1 == Page1::Shown)
        wizard->showMainWindow(std::chrono::milliseconds(0));
    return wizard;
}

void WizardSuite::init() {
    // Watching starts before the wizard exists, so misuse during start-up is caught; machine and
    // dialogs are new for every case, and prepare runs once the style is set, before the wizard
    // reads the machine.
    threadMisuse_.watch();
    watchdog_.start();
    dialogs_ = std::make_unique<ScriptedDialogs>();
    machine_ = std::make_unique<FakeMachine>();
    machine_->style = style_;
    prepare(*machine_);
    wizard_ = startWizard(*machine_, *dialogs_, page1_, style_, home_);
}

void WizardSuite::cleanup() {
    watchdog_.stop();
    // The splash is modal while it stands; any other modal window was left by a failed step.
    QWidget* modal = QApplication::activeModalWidget();
    // Taken before the wizard is destroyed, since destroying it closes its windows.
    const bool modalLeft = modal != nullptr && modal != wizard_->splash();
    wizard_.reset();
    machine_.reset();
    const QStringList misused = threadMisuse_.stop();
    // The checks come after the teardown, because a failed QVERIFY returns and would otherwise
    // skip it; the dialogs are kept alive so that messages nobody took can still be read.
    QVERIFY(!modalLeft);
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
    QCOMPARE(dialogs_->takeMessages(), QStringList());
    QCOMPARE(dialogs_->takeErrors(), QStringList());
    QVERIFY2(misused.isEmpty(), qPrintable(misused.join(QLatin1Char('\n'))));
}

} // namespace vexo::testing
