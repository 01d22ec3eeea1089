// SPDX-License-Identifier: GPL-3.0-or-later
// The window suites' own safety nets: the watchdog that ends a step left hanging on a window, and
// the check that no thread used what the window's thread owns.
#include "gui_support.h"

#include <QCloseEvent>
#include <QDialog>
#include <QTimer>
#include <QtTest>

#include <chrono>
#include <functional>
#include <thread>

using namespace vexo;
using namespace std::chrono_literals;

namespace {

// A window that neither closes nor takes Escape.
class Stubborn : public QDialog {
public:
    // The object name is what the watchdog's two reports below begin with.
    Stubborn() { setObjectName(QStringLiteral("Stubborn")); }
    // Doing nothing here means Escape cannot end exec().
    void reject() override {}

protected:
    // Ignoring the close event keeps the window open when close() is called, so the watchdog
    // cannot end it by closing and has to hide it.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

} // namespace

class GuiSupportTest : public QObject {
    Q_OBJECT

private slots:
    void theWatchdogEndsAWindowThatRefusesToClose();
    void threadMisuse_data();
    void threadMisuse();
};

void GuiSupportTest::theWatchdogEndsAWindowThatRefusesToClose() {
    QStringList reports;
    // The reports are collected instead of failing the case, so the test can compare them; the
    // watchdog acts after 50 ms.
    testing::Watchdog watchdog(50ms, [&reports](const QString& report) { reports << report; });
    Stubborn window;
    // Started before exec(), so its timer fires inside the dialog's own event loop; exec() only
    // returns because the watchdog ends the window.
    watchdog.start();
    window.exec();
    // Two reports, in this order: first that a step left the window open, then that closing it
    // failed and it was hidden instead.
    QCOMPARE(reports, (QStringList{"Stubborn was left open by a failed step",
                                   "Stubborn refused to close, and is hidden"}));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void GuiSupportTest::threadMisuse_data() {
    // Each row's step runs on a second thread, with a widget and a timer that belong to the test's
    // thread.
    QTest::addColumn<std::function<void(QWidget&, QTimer&)>>("beside");
    QTest::addColumn<QString>("seen"); // the start of what is noted; empty: nothing

    using Step = std::function<void(QWidget&, QTimer&)>;
    QTest::newRow("a widget changed")
        << Step([](QWidget& w, QTimer&) { w.setEnabled(false); }) << "QEvent(EnabledChange";
    QTest::newRow("a timer started") << Step([](QWidget&, QTimer& t) { t.start(); })
                                     << "QObject::startTimer: Timers cannot be started from "
                                        "another thread";
    QTest::newRow("a child made") << Step([](QWidget& w, QTimer&) { delete new QObject(&w); })
                                  << "QObject: Cannot create children for a parent that is in a "
                                     "different thread.";
    // The queued call runs on the widget's own thread, so nothing is noted, and the change takes
    // effect only once events are processed.
    QTest::newRow("a change posted to the window's thread") << Step([](QWidget& w, QTimer&) {
        QMetaObject::invokeMethod(
            &w, [&w] { w.setEnabled(false); }, Qt::QueuedConnection);
    }) << "";
}

void GuiSupportTest::threadMisuse() {
    QFETCH(std::function<void(QWidget&, QTimer&)>, beside);
    QFETCH(QString, seen);

    QWidget widget;
    QTimer timer;
    testing::ThreadMisuse misuse;
    misuse.watch();
    // Joined before events are processed, so the other thread has finished and anything it posted
    // is waiting in the queue.
    std::thread([&] { beside(widget, timer); }).join();
    // Delivers the queued call from the last row, as well as any events the other threads posted.
    QCoreApplication::processEvents();
    const QStringList noted = misuse.stop();
    // An empty expectation means no misuse: nothing is noted, and the queued setEnabled(false) has
    // really disabled the widget.
    if (seen.isEmpty()) {
        QCOMPARE(noted, QStringList());
        QVERIFY(!widget.isEnabled());
    } else {
        QVERIFY(!noted.isEmpty());
        // On failure, the first noted text is printed so the message that came can be seen.
        QVERIFY2(noted.front().startsWith(seen), qPrintable(noted.front()));
    }
}

QTEST_MAIN(GuiSupportTest)
#include "gui_support_test.moc"
