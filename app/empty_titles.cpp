// SPDX-License-Identifier: GPL-3.0-or-later
#include "empty_titles.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#ifdef VEXO_WITH_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

namespace vexo::app {
namespace {

#ifdef VEXO_WITH_XCB
// Asks the X server for the atom and waits for its reply; a failed request gives XCB_ATOM_NONE.
// The reply is allocated by xcb, hence std::free.
xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const auto cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t found = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

void clearTitle(QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Only the xcb platform is touched; elsewhere the window keeps what Qt gave it.
    if (x11 == nullptr || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    xcb_connection_t* connection = x11->connection();
    // Looked up once, on the first call's connection, and kept for every later window.
    static const xcb_atom_t netWmName = atom(connection, "_NET_WM_NAME");
    static const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
    const auto id = static_cast<xcb_window_t>(window->winId());
    // Replacing both with zero bytes empties the UTF-8 title and the older WM_NAME, whichever one
    // the desktop reads.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmName, utf8, 8, 0, nullptr);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        0, nullptr);
    // Sends the requests now rather than at Qt's next flush.
    xcb_flush(connection);
}
#else
void clearTitle(QWidget*) {}
#endif

} // namespace

EmptyTitles::EmptyTitles(QObject* parent) : QObject(parent) {}

bool EmptyTitles::eventFilter(QObject* watched, QEvent* event) {
    // A window's native title is set when it is created, which is before it first shows.
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::WindowTitleChange)
        return false;
    auto* window = qobject_cast<QWidget*>(watched);
    // Only windows that already have a native window pass: winId() on any other would create one.
    if (window != nullptr && window->isWindow() && window->windowTitle().isEmpty() &&
        window->testAttribute(Qt::WA_WState_Created))
        clearTitle(window);
    return false;
}

} // namespace vexo::app
