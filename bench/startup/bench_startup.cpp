// Starts the program and a bare Qt Widgets window alternately, each to its first
// paint and exit on the offscreen platform, and prints the median wall times and
// their ratio. Then counts the instructions of each up to its first paint under
// callgrind, which gives the same figures on every run.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

static QProcessEnvironment harnessEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", QDir::tempPath());
    return env;
}

static double runOnce(const QString &program)
{
    QProcess p;
    p.setProcessEnvironment(harnessEnvironment());
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    p.start(program, {});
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

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 21;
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
    std::printf("  ratio             %8.2f (goal: at most 1.15)\n", ms / mb);

    const QString valgrind = QStandardPaths::findExecutable("valgrind");
    if (valgrind.isEmpty()) {
        std::printf("instructions: valgrind is not installed (apt-get install valgrind)\n");
        return 0;
    }
    const qint64 is = instructions(valgrind, SETTINGS_HARNESS);
    const qint64 ib = instructions(valgrind, BARE_HARNESS);
    // On the offscreen platform the window is activated before it is painted, so
    // the first activation's work (header label, instructions and support
    // windows) comes first; under X11 with a window manager it follows the paint.
    const qint64 ia = instructions(valgrind, SETTINGS_HARNESS, "TSetupSupporter::Start()");
    if (is <= 0 || ib <= 0 || ia <= 0) {
        std::fprintf(stderr, "callgrind failed\n");
        return 1;
    }
    std::printf("instructions from start to first paint (callgrind):\n");
    std::printf("  Settings          %8.1f M\n", is / 1e6);
    std::printf("  bare Qt window    %8.1f M\n", ib / 1e6);
    std::printf("  ratio             %8.2f (goal: at most 1.35)\n", double(is) / double(ib));
    std::printf("  first activation  %8.1f M of the program's, before the paint here\n",
                (is - ia) / 1e6);
    std::printf("  ratio without it  %8.2f\n", double(ia) / double(ib));
    return 0;
}
