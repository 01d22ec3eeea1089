// SPDX-License-Identifier: GPL-3.0-or-later
// Where the windows open, pass after pass, under a window manager that frames them as a desktop
// does: each page and dialog opens where it opened the first time, not a title bar lower. Runs on
// the xcb platform under Xvfb with openbox (with_window_manager.sh).
#include "bots_page.h"
#include "core_text.h"
#include "fake_machine.h"
#include "gui_support.h"
#include "launch_run.h"
#include "match_settings_page.h"
#include "scripted_dialogs.h"
#include "team_orders_page.h"
#include "team_rosters_page.h"
#include "team_skins_page.h"

#include <QMap>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <optional>

using namespace vexo;
using namespace vexo::pages;
using vexo::testing::click;
using vexo::testing::onNextModal;

namespace {

template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The corner of the window's frame on the screen, as the X server has it, once the window manager
// has framed the window (taken it into a frame window of its own); nothing before. Qt's own idea of
// the frame is not kept up to date when a window shows again.
std::optional<QPoint> frameCorner(QWidget* window) {
    xcb_connection_t* x =
        qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(x, xcb_query_tree(x, id), nullptr), &std::free);
    if (!tree || tree->parent == tree->root)
        return std::nullopt;
    const Reply<xcb_get_geometry_reply_t> frame(
        xcb_get_geometry_reply(x, xcb_get_geometry(x, tree->parent), nullptr), &std::free);
    if (!frame)
        return std::nullopt;
    return QPoint(frame->x, frame->y);
}

} // namespace

class WindowPlacesTest : public testing::WizardSuite {
    Q_OBJECT

private slots:
    void initTestCase();
    void pagesKeepTheirPlaceFromPassToPass();
    void dialogsKeepTheirPlace();

protected:
    void prepare(testing::FakeMachine& machine) override { machine.navigationEverywhere = true; }

private:
    // Where each window opened, pass after pass: its frame's corner, as the user sees it.
    QMap<QString, QList<QPoint>> places_;
    void note(QWidget* window);
    void compareThePasses();
};

void WindowPlacesTest::initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the xcb platform (run under Xvfb with a window manager)");
    // The window manager frames every window.
    QWidget probe;
    probe.resize(100, 100);
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
    QTRY_VERIFY_WITH_TIMEOUT(frameCorner(&probe).has_value(), 5000);
}

void WindowPlacesTest::note(QWidget* window) {
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY_WITH_TIMEOUT(frameCorner(window).has_value(), 5000);
    places_[window->objectName()] << *frameCorner(window);
}

void WindowPlacesTest::compareThePasses() {
    QStringList moved;
    for (auto it = places_.cbegin(); it != places_.cend(); ++it) {
        QCOMPARE(it.value().size(), 2);
        const QPoint first = it.value()[0], second = it.value()[1];
        if (first != second)
            moved << QStringLiteral("%1 opened at %2,%3, then at %4,%5")
                         .arg(it.key())
                         .arg(first.x())
                         .arg(first.y())
                         .arg(second.x())
                         .arg(second.y());
    }
    QVERIFY2(moved.isEmpty(), qPrintable(moved.join(QStringLiteral("; "))));
}

// Twice through the team pages to page 5, closed there: the chain is cancelled and page 1 waits
// for the next pass.
void WindowPlacesTest::pagesKeepTheirPlaceFromPassToPass() {
    places_.clear();
    page1()->show();
    QVERIFY(QTest::qWaitForWindowExposed(page1()));
    for (int pass = 0; pass < 2; ++pass) {
        onNextModal(QStringLiteral("TForm2"), [this](QWidget* page2) {
            note(page2);
            onNextModal(QStringLiteral("TForm3"), [this](QWidget* page3) {
                note(page3);
                for (const char* skin : {"male/grunt.pcx", "female/venus.pcx"}) {
                    dialogs().setNextFile(QStringLiteral("c:\\quake2\\baseq2\\players\\") +
                                          QString::fromLatin1(skin).replace('/', '\\'));
                    click(page3, TForm3::kSelect);
                }
                onNextModal(QStringLiteral("TForm4"), [this](QWidget* page4) {
                    note(page4);
                    onNextModal(QStringLiteral("TForm5"), [this](QWidget* page5) {
                        note(page5);
                        page5->close();
                    });
                    click(page4, TForm4::kNext);
                });
                click(page3, TForm3::kNext);
            });
            click(page2, TForm2::kTeam);
        });
        click(page1(), TForm1::kNext);
        QVERIFY(page1()->isVisible());
        // No bot is ticked: the question whether to go on, answered yes.
        QCOMPARE(dialogs().takeMessages(), QStringList{pages::fromCore(kNoBotsQuestion)});
    }
    QCOMPARE(places_.keys(), QStringList({"TForm2", "TForm3", "TForm4", "TForm5"}));
    compareThePasses();
    // The pages with a place of their own open there, their frames' corner where it was designed.
    QCOMPARE(places_["TForm2"][0], QPoint(198, 108));
    QCOMPARE(places_["TForm5"][0], QPoint(192, 108));
}

void WindowPlacesTest::dialogsKeepTheirPlace() {
    places_.clear();
    page1()->show();
    QVERIFY(QTest::qWaitForWindowExposed(page1()));
    for (int pass = 0; pass < 2; ++pass) {
        for (const QString& button : {TForm1::kOtherMap, TForm1::kSetDirectory}) {
            onNextModal([this](QWidget* dialog) {
                note(dialog);
                dialog->close();
            });
            click(page1(), button);
        }
    }
    QCOMPARE(places_.keys(), QStringList({"TDirectory", "TMap"}));
    compareThePasses();
    QCOMPARE(places_["TMap"][0], QPoint(258, 216));
    QCOMPARE(places_["TDirectory"][0], QPoint(258, 216));
}

QTEST_MAIN(WindowPlacesTest)
#include "window_places_test.moc"
