#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

class TForm;

// The system refused a resource the program needs (a timer, a window).
class EOutOfResources : public std::runtime_error
{
public:
    explicit EOutOfResources(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Call before the application object exists. On a Wayland desktop a program
// cannot place its own windows, so pop-ups would open away from the rings they
// explain: when the user chose no platform (QT_QPA_PLATFORM, -platform) and the
// desktop offers an X server (Xwayland), X11 is preferred, Wayland the fallback.
void ChooseWindowSystem(int argc, char **argv);

// A program's entry: chooses the window system, makes the application object
// and runs `run`. A design that cannot be loaded is a fault of the build, not of
// the user: its message goes to stderr and a message box (none on the offscreen
// and minimal platforms, where no one could close it), and the result is 2.
int RunProgram(int argc, char **argv, const char *program, const std::function<int()> &run);

// The application's error handler. Call it inside a catch block: it reports the
// error being handled in a message box and returns, so the program goes on.
void HandleException();

// Reports each problem in a warning box, captioned as HandleException's, once
// the event loop runs: a window built with problems is up by then, and says
// what is wrong over itself. Nothing is reported once context is gone.
void ReportLater(QObject *context, const QStringList &problems);

// Runs f and hands anything it throws to HandleException. Every place where Qt
// calls into our code (events, clicks, timers) goes through this, so no
// exception ever crosses Qt's event loop.
template <typename F> void Guarded(F &&f) noexcept
{
    try {
        f();
    } catch (...) {
        HandleException();
    }
}

// The application's main window: the first window created without a parent
// while no other main window exists. Null when there is none.
TForm *ApplicationMainForm();
void RegisterMainFormCandidate(TForm *form);

// Window timers on a plain object: SetTimer answers the timer's id, or 0 when the
// system refuses one. Tests can stand in for the system's timer service; a
// stand-in answers 0 to refuse, or the id of a timer it started on the window.
int SetTimer(QObject *window, int intervalMs);
void KillTimer(QObject *window, int id);
using TimerStarter = std::function<int(QObject *window, int intervalMs)>;
void SetTimerStarter(TimerStarter starter);
