/*
 * Drives ChooseWindowSystem through a data-driven QtTest. Each row sets four environment variables
 * and a command line, calls the function the way main would, and then compares what
 * QT_QPA_PLATFORM holds with the expected value. QTEST_APPLESS_MAIN creates no application object,
 * so the choice is tested in the state it is made in.
 */
#include "Application.h"

#include <QtTest>

// The window-system choice made before the application object exists: X11 is
// preferred on a Wayland desktop that offers Xwayland, unless the user chose.
class tst_WindowSystem : public QObject
{
    Q_OBJECT

private:
    // A null value removes the variable rather than setting it empty, so a row can model a
    // variable that is absent.
    static void set(const char *name, const QByteArray &value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

private slots:
    void choice_data()
    {
        QTest::addColumn<QByteArray>("platform"); // QT_QPA_PLATFORM; null: unset
        QTest::addColumn<QByteArray>("wayland");  // WAYLAND_DISPLAY
        QTest::addColumn<QByteArray>("session");  // XDG_SESSION_TYPE
        QTest::addColumn<QByteArray>("display");  // DISPLAY
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("chosen");

        // A default-constructed QByteArray is null: set() unsets the variable for it, and in the
        // chosen column it means QT_QPA_PLATFORM must end up unset.
        const QByteArray none;
        QTest::newRow("Wayland with Xwayland")
            << none << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray(":0")
            << QStringList() << QByteArray("xcb;wayland");
        QTest::newRow("session type only")
            << none << none << QByteArray("wayland") << QByteArray(":1") << QStringList()
            << QByteArray("xcb;wayland");
        // With no DISPLAY there is no X server to prefer, so the variable is expected to stay
        // unset.
        QTest::newRow("Wayland without an X server")
            << none << QByteArray("wayland-0") << QByteArray("wayland") << none << QStringList()
            << none;
        QTest::newRow("X11 desktop")
            << none << none << QByteArray("x11") << QByteArray(":0") << QStringList() << none;
        QTest::newRow("the user's platform wins")
            << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray("wayland")
            << QByteArray(":0") << QStringList() << QByteArray("wayland");
        // A -platform argument leaves the environment untouched, so the argument decides.
        QTest::newRow("the user's -platform wins")
            << none << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray(":0")
            << QStringList({"-platform", "wayland"}) << none;
    }

    void choice()
    {
        QFETCH(QByteArray, platform);
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, session);
        QFETCH(QByteArray, display);
        QFETCH(QStringList, arguments);
        set("QT_QPA_PLATFORM", platform);
        set("WAYLAND_DISPLAY", wayland);
        set("XDG_SESSION_TYPE", session);
        set("DISPLAY", display);

        // storage owns the bytes and argv only points into them, so storage must outlive the call.
        // "Settings" fills argv[0], which is the program's name.
        QList<QByteArray> storage = {"Settings"};
        for (const QString &a : arguments)
            storage << a.toLocal8Bit();
        QList<char *> argv;
        for (QByteArray &a : storage)
            argv << a.data();
        ChooseWindowSystem(int(argv.size()), argv.data());

        QFETCH(QByteArray, chosen);
        // Unset maps to a null QByteArray, which matches the rows whose chosen value is none.
        QCOMPARE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? qgetenv("QT_QPA_PLATFORM")
                                                              : QByteArray(),
                 chosen);
    }
};

QTEST_APPLESS_MAIN(tst_WindowSystem)
#include "tst_windowsystem.moc"
