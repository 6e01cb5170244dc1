#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>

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

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (receiver == m_watched && event->type() == QEvent::Paint)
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
    const QObject *m_watched = nullptr;
    int m_depth = 0;
    bool m_painted = false;
    bool m_done = false;
};
