#include "HeldBackKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

void HeldBackKeys::Install()
{
    qApp->installEventFilter(new HeldBackKeys(qApp));
}

bool HeldBackKeys::eventFilter(QObject *receiver, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    // A key from the window system comes to a window spontaneous; a copy the
    // bridge held back comes to the window posted.
    auto *window = qobject_cast<QWindow *>(receiver);
    if (event->spontaneous() || !window)
        return false;
    // Pressed in an open pop-up menu, Alt closes it, as it does at once.
    const QWidget *popup = QApplication::activePopupWidget();
    if (popup && popup->windowHandle() == window)
        return false;
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Control:
    case Qt::Key_Shift:
        return true;
    default:
        return false;
    }
}
