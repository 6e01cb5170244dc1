// Starts the program and a bare Qt Widgets window alternately, each to its first
// paint and exit on the offscreen platform, and prints the median wall times and
// their ratio. Then counts the instructions of each up to its first paint under
// callgrind, which gives the same figures on every run. Last, the way a user
// meets the program: on an X server of its own (Xvfb) with a window manager
// (openbox), to the main window's first paint and to the instructions' first.
//
// Every Qt program's start-up grows with the number of fonts installed, so all
// of it runs on the fonts the project installs (see leanFontConfig) unless
// started with --system-fonts.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

// The fontconfig file the harnesses run with; empty for the installed fonts.
static QString fontConfigFile;

// The environment every harness runs in, on whatever platform.
static QProcessEnvironment baseEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", QDir::tempPath());
    if (!fontConfigFile.isEmpty())
        env.insert("FONTCONFIG_FILE", fontConfigFile);
    return env;
}

static QProcessEnvironment harnessEnvironment()
{
    QProcessEnvironment env = baseEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

// The system's fontconfig file with its font folders replaced by those of the
// fonts `make deps` installs (DejaVu, URW base 35), and a cache of its own in
// dir, which fc-cache fills. Extra fonts such as the 2,500 Noto faces KWin's
// recommended packages bring make every Qt program's font set-up several
// times dearer and would hide the program's own share. Returns the file, or
// an empty string and why not.
static QString leanFontConfig(const QString &dir, QString &why)
{
    QFile system("/etc/fonts/fonts.conf");
    if (!system.open(QIODevice::ReadOnly)) {
        why = "no /etc/fonts/fonts.conf";
        return {};
    }
    QString conf = QString::fromUtf8(system.readAll());
    const QString allFonts = "<dir>/usr/share/fonts</dir>";
    const QString cacheDir = "<cachedir>/var/cache/fontconfig</cachedir>";
    if (!conf.contains(allFonts) || !conf.contains(cacheDir)) {
        why = "/etc/fonts/fonts.conf does not have the usual font and cache folders";
        return {};
    }
    const QString fcCache = QStandardPaths::findExecutable("fc-cache");
    if (fcCache.isEmpty()) {
        why = "fc-cache is not installed";
        return {};
    }
    QString folders;
    for (const char *folder :
         {"truetype/dejavu", "type1/urw-base35", "opentype/urw-base35", "X11/Type1"})
        folders += QString("<dir>/usr/share/fonts/%1</dir>").arg(folder);
    conf.replace(allFonts, folders);
    conf.replace(cacheDir, QString("<cachedir>%1</cachedir>").arg(dir));
    // The user's own folders and caches stay out.
    for (const char *line :
         {"<dir prefix=\"xdg\">fonts</dir>", "<dir>~/.fonts</dir>",
          "<cachedir prefix=\"xdg\">fontconfig</cachedir>", "<cachedir>~/.fontconfig</cachedir>"})
        conf.remove(QString::fromLatin1(line));
    QFile lean(QDir(dir).filePath("fonts.conf"));
    if (!lean.open(QIODevice::WriteOnly) || lean.write(conf.toUtf8()) < 0) {
        why = "cannot write " + lean.fileName();
        return {};
    }
    lean.close();
    QProcess cache;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FONTCONFIG_FILE", lean.fileName());
    cache.setProcessEnvironment(env);
    cache.start(fcCache, {});
    if (!cache.waitForFinished(120000) || cache.exitCode() != 0) {
        why = "fc-cache failed";
        return {};
    }
    return lean.fileName();
}

static double runOnce(const QString &program, const QProcessEnvironment &env = harnessEnvironment(),
                      const QStringList &args = {})
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed\n", qPrintable(program));
        std::exit(1);
    }
    return timer.nsecsElapsed() / 1e6;
}

static double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Instructions from the start to FirstPaintDone (see QuitAfterPaint.h), leaving
// out the calls of `excluded` if given; -1 when valgrind fails.
static qint64 instructions(const QString &valgrind, const QString &program,
                           const QString &excluded = QString())
{
    QTemporaryDir dir;
    const QString out = dir.filePath("callgrind.out");
    QStringList args{"--tool=callgrind", "--callgrind-out-file=" + out};
    // --collect-atstart must follow --toggle-collect, which turns it off.
    if (!excluded.isEmpty())
        args << "--toggle-collect=" + excluded << "--collect-atstart=yes";
    args << "--dump-before=FirstPaintDone" << program;
    QProcess p;
    p.setProcessEnvironment(harnessEnvironment());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(valgrind, args);
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return -1;
    // The first dump holds the counts up to the marker; the last one the exit.
    QFile dump(out + ".1");
    if (!dump.open(QIODevice::ReadOnly))
        return -1;
    while (!dump.atEnd()) {
        const QByteArray line = dump.readLine().trimmed();
        if (line.startsWith("summary:"))
            return line.mid(8).trimmed().toLongLong();
    }
    return -1;
}

// Waits up to ten seconds for a command to succeed.
static bool waitFor(const QString &program, const QStringList &args, const QProcessEnvironment &env)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, args);
        if (p.waitForFinished(5000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return true;
        QThread::msleep(20);
    }
    return false;
}

static void instructionFigures(const QString &valgrind);

// Paired runs on Xvfb with openbox; prints nothing but a reason when either is missing.
static void x11Figures(int runs)
{
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    const QString openbox = QStandardPaths::findExecutable("openbox");
    const QString xprop = QStandardPaths::findExecutable("xprop");
    if (xvfb.isEmpty() || openbox.isEmpty() || xprop.isEmpty()) {
        std::printf("X11: needs Xvfb, openbox and xprop (make deps installs them)\n");
        return;
    }
    int display = 90;
    while (QFile::exists(QString("/tmp/.X%1-lock").arg(display)))
        ++display;
    QProcessEnvironment env = baseEnvironment();
    env.insert("DISPLAY", QString(":%1").arg(display));
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    QProcess server, manager;
    server.setStandardErrorFile(QProcess::nullDevice());
    server.start(xvfb, {env.value("DISPLAY"), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    // xprop fails until the server takes connections.
    if (!waitFor(xprop, {"-root", "_NET_SUPPORTED"}, env)) {
        std::printf("X11: Xvfb did not start\n");
        return;
    }
    manager.setProcessEnvironment(env);
    manager.setStandardErrorFile(QProcess::nullDevice());
    manager.start(openbox, {"--sm-disable"});
    // The window manager is ready once it has announced itself on the root window.
    if (!waitFor("sh", {"-c", "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'"}, env)) {
        std::printf("X11: openbox did not start\n");
        return;
    }
    runOnce(SETTINGS_HARNESS, env);
    runOnce(BARE_HARNESS, env);
    std::vector<double> paint, help, bare;
    for (int i = 0; i < runs; ++i) {
        paint.push_back(runOnce(SETTINGS_HARNESS, env));
        help.push_back(runOnce(SETTINGS_HARNESS, env, {"--instructions"}));
        bare.push_back(runOnce(BARE_HARNESS, env));
    }
    const double mp = median(paint), mh = median(help), mb = median(bare);
    std::printf("on X11 (Xvfb, openbox), median of %d runs:\n", runs);
    std::printf("  Settings to its first paint     %8.1f ms\n", mp);
    std::printf("  Settings to the instructions    %8.1f ms (their timer waits 100 ms)\n", mh);
    std::printf("  bare Qt window to its paint     %8.1f ms\n", mb);
    std::printf("  ratio, first paint              %8.2f (goal: at most 1.25)\n", mp / mb);
    std::printf("  ratio, instructions             %8.2f\n", mh / mb);
    manager.kill();
    manager.waitForFinished(5000);
    server.terminate();
    server.waitForFinished(5000);
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool systemFonts = args.removeAll("--system-fonts") > 0;
    const int runs = !args.isEmpty() ? std::max(1, args.first().toInt()) : 21;
    QTemporaryDir fontDir;
    if (systemFonts) {
        std::printf("fonts: all installed fonts\n");
    } else {
        QString why;
        fontConfigFile = leanFontConfig(fontDir.path(), why);
        if (fontConfigFile.isEmpty())
            std::printf("fonts: all installed fonts (%s)\n", qPrintable(why));
        else
            std::printf("fonts: only those make deps installs (--system-fonts: all)\n");
    }
    runOnce(SETTINGS_HARNESS); // warm the file cache for both
    runOnce(BARE_HARNESS);
    std::vector<double> settings, bare;
    for (int i = 0; i < runs; ++i) {
        settings.push_back(runOnce(SETTINGS_HARNESS));
        bare.push_back(runOnce(BARE_HARNESS));
    }
    const double ms = median(settings), mb = median(bare);
    std::printf("start to first paint and exit, median of %d runs (offscreen):\n", runs);
    std::printf("  Settings          %8.1f ms\n", ms);
    std::printf("  bare Qt window    %8.1f ms\n", mb);
    std::printf("  ratio             %8.2f (goal: at most 1.25)\n", ms / mb);

    const QString valgrind = QStandardPaths::findExecutable("valgrind");
    if (valgrind.isEmpty())
        std::printf("instructions: valgrind is not installed (apt-get install valgrind)\n");
    else
        instructionFigures(valgrind);
    x11Figures(std::max(5, runs / 2));
    return 0;
}

static void instructionFigures(const QString &valgrind)
{
    const qint64 is = instructions(valgrind, SETTINGS_HARNESS);
    const qint64 ib = instructions(valgrind, BARE_HARNESS);
    // On the offscreen platform the window is activated before it is painted, so
    // the first activation's work (header label, instructions and support
    // windows) comes first; under X11 with a window manager it follows the paint.
    const qint64 ia = instructions(valgrind, SETTINGS_HARNESS, "TSetupSupporter::Start()");
    if (is <= 0 || ib <= 0 || ia <= 0) {
        std::printf("instructions: callgrind failed\n");
        return;
    }
    std::printf("instructions from start to first paint (callgrind):\n");
    std::printf("  Settings          %8.1f M\n", is / 1e6);
    std::printf("  bare Qt window    %8.1f M\n", ib / 1e6);
    std::printf("  ratio             %8.2f (goal: at most 1.30)\n", double(is) / double(ib));
    std::printf("  first activation  %8.1f M of the program's, before the paint here\n",
                (is - ia) / 1e6);
    std::printf("  ratio without it  %8.2f\n", double(ia) / double(ib));
}
