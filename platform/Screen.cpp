/*
 * Reports screen size and geometry from Qt's screens. One shared pretended size, while it is set,
 * replaces the real size in both queries.
 */
#include "Screen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
std::optional<QSize> &screenOverride()
{
    static std::optional<QSize> size;
    return size;
}
} // namespace

QSize ScreenSize()
{
    if (screenOverride())
        return *screenOverride();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        return screen->geometry().size();
    return {};
}

QRect ScreenGeometryOf(const QWidget *widget)
{
    QScreen *screen = widget ? widget->window()->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Without any screen the geometry is an empty rect at the origin; a set override still gives
    // it a size.
    QRect geometry = screen ? screen->geometry() : QRect();
    if (screenOverride())
        geometry.setSize(*screenOverride());
    return geometry;
}

void SetScreenSizeOverride(std::optional<QSize> size)
{
    screenOverride() = size;
}

QPoint CursorPos()
{
    return QCursor::pos();
}
