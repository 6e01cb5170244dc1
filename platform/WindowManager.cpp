/*
 * Reads the running window manager's self-reported name through the EWMH hints. It takes the X
 * connection from Qt's X11 interface and reads the root window's supporting-check property to find
 * the manager's check window. It then reads that window's UTF-8 name. Every missing connection,
 * screen, reply or malformed property yields an empty string. Replies are released with std::free
 * by unique_ptr.
 */
#include "WindowManager.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

xcb_atom_t atomNamed(xcb_connection_t *c, const char *name)
{
    // only_if_exists is 0, so the atom is created when the server lacks it.
    const auto cookie = xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    // A failed request gives a null reply, answered as XCB_ATOM_NONE.
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;

PropertyReply propertyOf(xcb_connection_t *c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type)
{
    // The length is in 32-bit units: at most 1024 bytes are read, so a longer name is cut.
    const auto cookie = xcb_get_property(c, 0, w, property, type, 0, 256);
    return PropertyReply(xcb_get_property_reply(c, cookie, nullptr), &std::free);
}

} // namespace

QString WindowManagerName()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return {};
    const xcb_setup_t *setup = xcb_get_setup(c);
    const xcb_screen_t *screen = xcb_setup_roots_iterator(setup).data;
    if (!screen)
        return {};
    // The window manager names itself on the window the root points to.
    const PropertyReply check =
        propertyOf(c, screen->root, atomNamed(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    // A window id needs format 32 and at least 4 bytes before it is read.
    if (!check || check->format != 32 || xcb_get_property_value_length(check.get()) < 4)
        return {};
    const auto wm = *static_cast<const xcb_window_t *>(xcb_get_property_value(check.get()));
    const PropertyReply name =
        propertyOf(c, wm, atomNamed(c, "_NET_WM_NAME"), atomNamed(c, "UTF8_STRING"));
    if (!name || name->format != 8)
        return {};
    // The byte length comes from the reply, so the name needs no terminating zero.
    return QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(name.get())),
                             xcb_get_property_value_length(name.get()));
}
