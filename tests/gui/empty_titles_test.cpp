// SPDX-License-Identifier: GPL-3.0-or-later
// Title bars on an X11 desktop, read back from the X server as a window manager reads them: a
// form whose caption is empty shows an empty title, not the program's name. Runs on the xcb
// platform (under Xvfb), since only there do windows have these properties.
#include "bots_page.h"
#include "desktop_windows.h"
#include "directories_dialog.h"
#include "fake_machine.h"
#include "gui_support.h"
#include "map_dialog.h"
#include "match_settings_page.h"
#include "wizard.h"

#include <QMessageBox>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

using namespace vexo;

namespace {

// The X connection the application itself uses; it exists only on the xcb platform, which
// initTestCase requires before any case runs.
xcb_connection_t* connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Looks up an atom by name, asking the server to create it if absent (only_if_exists is 0), and
// blocks for the reply; a failed request gives XCB_ATOM_NONE. The reply is malloc'd by xcb, so the
// unique_ptr frees it with std::free.
xcb_atom_t atom(const char* name) {
    const auto cookie =
        xcb_intern_atom(connection(), 0, static_cast<uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection(), cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A text property of the window as the X server holds it; "(none)" when it is not set.
QString property(QWidget* window, xcb_atom_t name) {
    // Reads from offset 0 at most 1024 32-bit units of a property of any type, leaving it in
    // place; winId() also makes the native window if it has none yet.
    const auto cookie =
        xcb_get_property(connection(), 0, static_cast<xcb_window_t>(window->winId()), name,
                         XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection(), cookie, nullptr), &std::free);
    // An unset property replies with type NONE; "(none)" then differs from every expected title,
    // the empty one included, so an unset title fails a row that expects "".
    if (!reply || reply->type == XCB_ATOM_NONE)
        return QStringLiteral("(none)");
    // The bytes are read as UTF-8, which is how _NET_WM_NAME is encoded; the ASCII titles compared
    // here read the same from WM_NAME.
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                             xcb_get_property_value_length(reply.get()));
}

// The title as window managers that follow the EWMH read it; wmName is the older ICCCM property,
// and every check compares both or just this one.
QString netWmName(QWidget* window) {
    return property(window, atom("_NET_WM_NAME"));
}
QString wmName(QWidget* window) {
    return property(window, XCB_ATOM_WM_NAME);
}

} // namespace

class EmptyTitlesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formTitles_data();
    void formTitles();
    void captionEmptiedLater();
    void messageBox();

private:
    // The machine and dialogs outlive every case; each case's wizard borrows them, and is made in
    // init and destroyed in cleanup, so every case starts from fresh, hidden forms.
    testing::FakeMachine platform_;
    testing::ScriptedDialogs dialogs_;
    std::unique_ptr<app::Wizard> wizard_;
};

void EmptyTitlesTest::initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the xcb platform (run under Xvfb)");
    // Done once, before any case's wizard makes a window.
    app::dressWindows(*qApp);
}

void EmptyTitlesTest::init() {
    // Forms are created but none shown, so each case shows only the window it reads.
    wizard_ = testing::startWizard(platform_, dialogs_, testing::Page1::Hidden);
}

void EmptyTitlesTest::cleanup() {
    wizard_.reset();
}

void EmptyTitlesTest::formTitles_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("title");

    QTest::newRow("page 1") << "TForm1"
                            << "Vexo v0.4 (Beta)";
    // The map dialog's caption is empty: its title must be empty too, not the application's name.
    QTest::newRow("map dialog") << "TMap"
                                << "";
    QTest::newRow("directories dialog") << "TDirectory"
                                        << "Select Directories";
}

void EmptyTitlesTest::formTitles() {
    QFETCH(QString, form);
    QFETCH(QString, title);

    pages::TForm1* page1 = wizard_->mainWindow();
    QWidget* window = nullptr;
    // Picks, among page 1 and the two dialogs it owns, the form whose object name is the row's; a
    // name none of them has leaves window null and fails at the check below.
    for (QWidget* w : QList<QWidget*>{page1, testing::formOf<pages::TMap>(*wizard_),
                                      testing::formOf<pages::TDirectory>(*wizard_)})
        if (w->objectName() == form)
            window = w;
    QVERIFY(window != nullptr);
    window->show();
    // The properties are read only once the window is exposed, when its native window and title
    // are certainly set.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(netWmName(window), title);
    QCOMPARE(wmName(window), title);
    window->hide();
}

// A shown window whose caption is cleared must drop its title in both properties, and get it back
// when a caption is set again.
void EmptyTitlesTest::captionEmptiedLater() {
    QWidget* map = testing::formOf<pages::TMap>(*wizard_);
    map->setWindowTitle(QStringLiteral("Map"));
    map->show();
    QVERIFY(QTest::qWaitForWindowExposed(map));
    QCOMPARE(netWmName(map), QStringLiteral("Map"));
    map->setWindowTitle(QString());
    QCOMPARE(netWmName(map), QString());
    QCOMPARE(wmName(map), QString());
    map->setWindowTitle(QStringLiteral("Map"));
    QCOMPARE(netWmName(map), QStringLiteral("Map"));
    map->hide();
}

// The wizard's message boxes have no caption either.
void EmptyTitlesTest::messageBox() {
    // Built with an empty caption, as the wizard's boxes are.
    QMessageBox box(QMessageBox::NoIcon, QString(), QStringLiteral("text"), QMessageBox::Ok);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(netWmName(&box), QString());
}

int main(int argc, char** argv) {
    testing::ScriptedDialogs escaping;
    // The application must exist before qExec runs the test object; the dialogs it takes live as
    // long as it.
    app::WizardApplication application(argc, argv, escaping);
    EmptyTitlesTest test;
    // Records the source path, as QTEST_MAIN would.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "empty_titles_test.moc"
