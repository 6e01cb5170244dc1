#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

// Screen size and pointer position as the components read them. Tests may
// pretend another screen size; the pointer position is always the real one.
QSize ScreenSize();
void SetScreenSizeOverride(std::optional<QSize> size);
// The screen that shows the widget's window (the primary screen while it shows
// on none), in virtual desktop coordinates; a pretended size replaces its size.
QRect ScreenGeometryOf(const QWidget *widget);
QPoint CursorPos();
