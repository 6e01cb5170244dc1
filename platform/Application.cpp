#include "Application.h"

#include "DesignLoader.h"
#include "HeldBackKeys.h"
#include "MessageBox.h"
#include "TForm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPointer>
#include <exception>

// What the program reports goes to the log as well as into a box, so that a
// report nobody saw is still on record.
Q_LOGGING_CATEGORY(lcReports, "settings.reports")

namespace {

// A QPointer turns null when the registered window is destroyed, so ApplicationMainForm then
// answers null and a later parentless form can register.
QPointer<TForm> &mainForm()
{
    static QPointer<TForm> form;
    return form;
}

TimerStarter &timerStarter()
{
    static TimerStarter starter;
    return starter;
}

// Only valid inside a catch block, because the bare throw rethrows the exception being handled.
// EOutOfResources is a std::exception too, so it must be caught before that branch to keep its own
// message.
QString describeCurrentException()
{
    try {
        throw;
    } catch (const EOutOfResources &e) {
        return e.message();
    } catch (const EDesignError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("An unknown error occurred.");
    }
}

// The caption of the program's reports: the main window's, else the program's name.
QString reportCaption()
{
    if (TForm *form = ApplicationMainForm())
        return form->windowTitle();
    return QCoreApplication::applicationName();
}

} // namespace

void ChooseWindowSystem(int argc, char **argv)
{
    // A platform the user set in the environment always wins.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    // Index 0 is the program name. A platform given on the command line also wins.
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0)
            return;
    }
    const bool wayland =
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    // Qt tries the listed platforms in order, X11 first and Wayland if that fails. This is only
    // set when an X display is advertised.
    if (wayland && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

int RunProgram(int argc, char **argv, const char *program, const std::function<int()> &run)
{
    ChooseWindowSystem(argc, argv);
    QApplication app(argc, argv);
    HeldBackKeys::Install();
    try {
        return run();
    } catch (const EDesignError &error) {
        qCCritical(lcReports).noquote().nospace() << program << ": " << error.message();
        // Where nobody can see a box, nobody could close it either.
        const QString platform = QGuiApplication::platformName();
        if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
            QMessageBox::critical(nullptr, QStringLiteral("Setup"), error.message());
        return 2;
    }
}

void HandleException()
{
    const QString text = describeCurrentException();
    qCCritical(lcReports).noquote() << text;
    // A failing report must not take the program down with it.
    try {
        MessageBox(text, reportCaption(), MB_OK | MB_ICONERROR);
    } catch (...) {
    }
}

void ReportLater(QObject *context, const QStringList &problems)
{
    if (problems.isEmpty())
        return;
    // Queued, so the boxes appear once the event loop runs. The lambda holds its own copy of the
    // list. Each box goes through Guarded, so one failing box does not stop the rest.
    QMetaObject::invokeMethod(
        context,
        [problems] {
            for (const QString &problem : problems) {
                qCWarning(lcReports).noquote() << problem;
                Guarded([&] { MessageBox(problem, reportCaption(), MB_OK | MB_ICONWARNING); });
            }
        },
        Qt::QueuedConnection);
}

TForm *ApplicationMainForm()
{
    return mainForm();
}

void RegisterMainFormCandidate(TForm *form)
{
    // The first parentless form wins; later ones are ignored while it lives.
    if (!mainForm() && form && !form->parent())
        mainForm() = form;
}

int SetTimer(QObject *window, int intervalMs)
{
    if (timerStarter())
        return timerStarter()(window, intervalMs);
    return window->startTimer(intervalMs);
}

void KillTimer(QObject *window, int id)
{
    // An id of 0 means the timer was refused, so there is nothing to kill.
    if (id != 0)
        window->killTimer(id);
}

void SetTimerStarter(TimerStarter starter)
{
    timerStarter() = std::move(starter);
}
