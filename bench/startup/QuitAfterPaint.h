#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

// Reached once when the first paint is complete. A run under callgrind with
// --dump-before=FirstPaintDone counts the instructions up to here, whatever
// timers the slowed-down run lets fire before the application ends.
extern "C" Q_NEVER_INLINE inline void FirstPaintDone()
{
    __asm__ __volatile__("" ::: "memory");
}

// bench_startup runs the harnesses offscreen; one started by hand without a
// choice of window system runs there too rather than failing for want of a
// display.
inline int &OffscreenUnlessChosen(int &argc)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
}

// The application of a start-up harness. It ends after the watched widget's
// first paint, once the event that caused it (the window's whole repaint) has
// been handled.
class QuitAfterPaint : public QApplication
{
public:
    QuitAfterPaint(int &argc, char **argv) : QApplication(OffscreenUnlessChosen(argc), argv) {}

    void watch(const QObject *widget) { m_watched = widget; }
    // Ends after the first paint in the top-level window of this name instead,
    // which may not exist yet.
    void watchWindow(const QString &name) { m_watchedWindow = name; }

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && (receiver == m_watched || inWatchedWindow(receiver)))
            m_painted = true;
        ++m_depth;
        const bool handled = QApplication::notify(receiver, event);
        if (--m_depth == 0 && m_painted && !m_done) {
            m_done = true;
            FirstPaintDone();
            QTimer::singleShot(0, this, &QCoreApplication::quit);
        }
        return handled;
    }

private:
    bool inWatchedWindow(QObject *receiver) const
    {
        const auto *widget = qobject_cast<QWidget *>(receiver);
        return widget && !m_watchedWindow.isEmpty() &&
               widget->window()->objectName() == m_watchedWindow;
    }

    const QObject *m_watched = nullptr;
    QString m_watchedWindow;
    int m_depth = 0;
    bool m_painted = false;
    bool m_done = false;
};
