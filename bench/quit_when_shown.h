// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The point where the wizard's start-up and its floor both stop: the window has been painted
// (not only asked to show, which leaves its paint queued) and nothing is left to do.
#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

namespace vexo::bench {

// Quits the event loop once `window` has painted and `alsoDone` holds. It checks from a zero
// timer, which runs only when the event queue is empty. The window owns it.
class QuitWhenShown : public QObject {
public:
    explicit QuitWhenShown(
        QWidget* window, std::function<bool()> alsoDone = [] { return true; })
        : QObject(window), alsoDone_(std::move(alsoDone)) {
        window->installEventFilter(this);
        QTimer::singleShot(0, this, &QuitWhenShown::check);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted_ = true;
        return QObject::eventFilter(watched, event);
    }

private:
    void check() {
        if (painted_ && alsoDone_())
            QCoreApplication::quit();
        else
            QTimer::singleShot(0, this, &QuitWhenShown::check);
    }

    std::function<bool()> alsoDone_;
    bool painted_ = false;
};

// Quits the event loop once a window of the given object name has painted, however early: it
// watches every paint of the application, so it can be set up before the window exists.
class QuitWhenPainted : public QObject {
public:
    explicit QuitWhenPainted(QString windowName) : windowName_(std::move(windowName)) {
        QCoreApplication::instance()->installEventFilter(this);
        QTimer::singleShot(0, this, &QuitWhenPainted::check);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window()->objectName() == windowName_)
            painted_ = true;
        return QObject::eventFilter(watched, event);
    }

private:
    // The first paint may come while start-up processes events by itself, before the event loop
    // runs, and a quit then would be lost.
    void check() {
        if (painted_ && QThread::currentThread()->loopLevel() > 0)
            QCoreApplication::quit();
        else
            QTimer::singleShot(0, this, &QuitWhenPainted::check);
    }

    QString windowName_;
    bool painted_ = false;
};

} // namespace vexo::bench
