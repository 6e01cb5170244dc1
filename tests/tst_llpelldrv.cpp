#include "LLPELLDRV.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <dlfcn.h>

// The loader only sees LD_LIBRARY_PATH as it was when the process started, so each
// case runs in a child: this program started again with --child, in the case's
// environment and working directory. The child loads the driver, reports what it
// found as key=value lines and the parent compares. The recording drivers
// (tests/recordingdriver) also tell which names were looked up, in order.

namespace {

const char ChildArgument[] = "--child";

// The driver's entry points in the order the loader must look them up.
const QStringList kLookupOrder =
    QStringLiteral("GetNumCards,QueryCardInfo,QueryBARBase,WaitForIRQ,COSWaitForIRQ,WDGHandleIRQ,"
                   "AbortRequest,CloseCard,WDGInit,WDGSetTimeout,WDGSetResetDuration,WDGPet,"
                   "WDGReadTemp,WDGReadStatus,WDGStart,WDGStop,EmergencyReboot,InPortB,"
                   "OutPortB,InPort,OutPort,InPortL,OutPortL,InPortDWord,"
                   "OutPortDWord,RelInPortB,RelOutPortB,RelInPort,RelOutPort,RelInPortL,"
                   "RelOutPortL,RelInPortDWord,RelOutPortDWord")
        .split(u',');

// The names a recording driver has seen looked up so far, or "-" when no
// recording driver is loaded. Asks the library already loaded, loading none.
QStringList RecordedLookups()
{
    void *handle = dlopen("libPELLDRV.so", RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return {QStringLiteral("-")};
    using TLookups = const char *(*)();
    const auto lookups = reinterpret_cast<TLookups>(dlsym(handle, "PelldrvLookups"));
    QStringList names = {QStringLiteral("-")};
    if (lookups) {
        const QString text = QString::fromLatin1(lookups());
        names = text.isEmpty() ? QStringList() : text.split(u',');
    }
    dlclose(handle);
    return names;
}

int32_t StandInCardCount()
{
    return 77;
}

// Every mapped libPELLDRV.so, so a report shows which file was loaded, if any.
QString MappedDrivers()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return QStringLiteral("unreadable");
    QStringList paths;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash < 0 || !line.endsWith("/libPELLDRV.so"))
            continue;
        const QString path = QString::fromLocal8Bit(line.mid(slash));
        if (!paths.contains(path))
            paths << path;
    }
    return paths.join(u',');
}

QString MissingEntries()
{
    QStringList names;
    for (int i = 0; i < DriverEntryCount; ++i) {
        if (!DriverEntryPoint(i))
            names << QString::fromLatin1(DriverEntryName(i));
    }
    return names.join(u',');
}

int RunChild()
{
    LoadDriver();
    const bool loaded = DriverLoaded;
    const QString missing = MissingEntries();
    const int32_t cards = DriverCardCount();
    const QStringList firstLookups = RecordedLookups();

    // A second call must look up again only when the first did not load everything,
    // and must leave things alone when the library is missing: see whether it
    // replaces a stand-in.
    GetNumCards = StandInCardCount;
    LoadDriver();
    const bool kept = GetNumCards == StandInCardCount;
    const QStringList allLookups = RecordedLookups();
    const bool recorded = firstLookups != QStringList{QStringLiteral("-")};

    std::printf("loaded=%d\nmissing=%s\ncards=%d\nsecond=%s\nmapped=%s\n", int(loaded),
                qPrintable(missing), int(cards), kept ? "kept" : "replaced",
                qPrintable(MappedDrivers()));
    std::printf("lookups=%s\nrelookups=%s\n", recorded ? qPrintable(firstLookups.join(u',')) : "-",
                recorded ? qPrintable(allLookups.mid(firstLookups.size()).join(u',')) : "-");
    return 0;
}

// The lookup order without one name.
QString OrderWithout(const QString &name)
{
    QStringList names = kLookupOrder;
    names.removeOne(name);
    return names.join(u',');
}

QString DriverIn(const char *dir)
{
    return QFileInfo(QString::fromLocal8Bit(dir) + QStringLiteral("/libPELLDRV.so"))
        .canonicalFilePath();
}

} // namespace

class tst_LLPELLDRV : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
#ifndef Q_OS_LINUX
        QSKIP("The stand-in drivers and LD_LIBRARY_PATH are Linux only");
#endif
        QVERIFY(!DriverIn(PELLDRV_FULL_DIR).isEmpty());
        QVERIFY(!DriverIn(PELLDRV_PARTIAL_DIR).isEmpty());
        QVERIFY(!DriverIn(PELLDRV_RECORDING_ALL_DIR).isEmpty());
    }

    void entryIndexesOutOfRange()
    {
        QCOMPARE(DriverEntryName(-1), nullptr);
        QCOMPARE(DriverEntryName(DriverEntryCount), nullptr);
        QVERIFY(!DriverEntryPoint(DriverEntryCount));
    }

    void loadDriver_data()
    {
        QTest::addColumn<QString>("libraryPath"); // empty: an empty folder
        QTest::addColumn<bool>("copyIntoWorkingDir");
        QTest::addColumn<QByteArray>("cards"); // null: PELLDRV_TEST_CARDS unset
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("missing");
        QTest::addColumn<int>("cardCount");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("mapped");
        // The names looked up by the first call and by the second, in order; "-"
        // where the driver does not record them.
        QTest::addColumn<QString>("lookups");
        QTest::addColumn<QString>("relookups");

        const QString full = QString::fromLocal8Bit(PELLDRV_FULL_DIR);
        const QString partial = QString::fromLocal8Bit(PELLDRV_PARTIAL_DIR);
        const QString fullFile = DriverIn(PELLDRV_FULL_DIR);
        QTest::newRow("full, count unset")
            << full << false << QByteArray() << true << QString() << 1 << "kept" << fullFile << "-"
            << "-";
        QTest::newRow("full, no boards") << full << false << QByteArray("0") << true << QString()
                                         << 0 << "kept" << fullFile << "-"
                                         << "-";
        QTest::newRow("full, 3 boards") << full << false << QByteArray("3") << true << QString()
                                        << 3 << "kept" << fullFile << "-"
                                        << "-";
        QTest::newRow("full, negative count") << full << false << QByteArray("-2") << true
                                              << QString() << 0 << "kept" << fullFile << "-"
                                              << "-";
        QTest::newRow("partial: not loaded, looked up again")
            << partial << false << QByteArray("3") << false << "WDGPet" << 0 << "replaced"
            << DriverIn(PELLDRV_PARTIAL_DIR) << "-"
            << "-";
        QTest::newRow("none: nothing changes")
            << QString() << false << QByteArray("3") << false << kLookupOrder.join(u',') << 0
            << "kept" << QString() << "-"
            << "-";
        QTest::newRow("only in the working directory: not loaded")
            << QString() << true << QByteArray("3") << false << kLookupOrder.join(u',') << 0
            << "kept" << QString() << "-"
            << "-";

        // Every name once, in table order; a loaded driver is not asked again.
        const QString all = QString::fromLocal8Bit(PELLDRV_RECORDING_ALL_DIR);
        QTest::newRow("recording: all names in order, once")
            << all << false << QByteArray() << true << QString() << 1 << "kept"
            << DriverIn(PELLDRV_RECORDING_ALL_DIR) << kLookupOrder.join(u',') << "";
        // A missing name does not end the lookups: the names after it are still
        // looked up, and a second call looks them all up again.
        const QString withoutFirst = QString::fromLocal8Bit(PELLDRV_RECORDING_WITHOUT_FIRST_DIR);
        QTest::newRow("recording: first name missing")
            << withoutFirst << false << QByteArray() << false << "GetNumCards" << 0 << "replaced"
            << DriverIn(PELLDRV_RECORDING_WITHOUT_FIRST_DIR) << OrderWithout("GetNumCards")
            << OrderWithout("GetNumCards");
        const QString withoutLast = QString::fromLocal8Bit(PELLDRV_RECORDING_WITHOUT_LAST_DIR);
        QTest::newRow("recording: last name missing")
            << withoutLast << false << QByteArray() << false << "RelOutPortDWord" << 0 << "replaced"
            << DriverIn(PELLDRV_RECORDING_WITHOUT_LAST_DIR) << OrderWithout("RelOutPortDWord")
            << OrderWithout("RelOutPortDWord");
    }

    void loadDriver()
    {
        QFETCH(QString, libraryPath);
        QFETCH(bool, copyIntoWorkingDir);
        QFETCH(QByteArray, cards);

        QTemporaryDir emptyDir;
        QTemporaryDir workingDir;
        QVERIFY(emptyDir.isValid() && workingDir.isValid());
        if (copyIntoWorkingDir) {
            QVERIFY(QFile::copy(DriverIn(PELLDRV_FULL_DIR),
                                workingDir.filePath(QStringLiteral("libPELLDRV.so"))));
        }

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_LIBRARY_PATH"),
                   libraryPath.isEmpty() ? emptyDir.path() : libraryPath);
        env.remove(QStringLiteral("PELLDRV_TEST_CARDS"));
        if (!cards.isNull())
            env.insert(QStringLiteral("PELLDRV_TEST_CARDS"), QString::fromLatin1(cards));

        QProcess child;
        child.setProcessEnvironment(env);
        child.setWorkingDirectory(workingDir.path());
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(ChildArgument)});
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);

        QHash<QString, QString> report;
        for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
            const qsizetype equals = line.indexOf('=');
            if (equals > 0)
                report.insert(QString::fromLocal8Bit(line.left(equals)),
                              QString::fromLocal8Bit(line.mid(equals + 1)));
        }
        QFETCH(bool, loaded);
        QFETCH(QString, missing);
        QFETCH(int, cardCount);
        QFETCH(QString, second);
        QFETCH(QString, mapped);
        QCOMPARE(report.value(QStringLiteral("loaded")), loaded ? "1" : "0");
        QCOMPARE(report.value(QStringLiteral("missing")), missing);
        QCOMPARE(report.value(QStringLiteral("cards")), QString::number(cardCount));
        QCOMPARE(report.value(QStringLiteral("second")), second);
        QCOMPARE(report.value(QStringLiteral("mapped")), mapped);
        QTEST(report.value(QStringLiteral("lookups")), "lookups");
        QTEST(report.value(QStringLiteral("relookups")), "relookups");
    }
};

int main(int argc, char *argv[])
{
    if (argc == 2 && qstrcmp(argv[1], ChildArgument) == 0)
        return RunChild();
    QCoreApplication app(argc, argv);
    tst_LLPELLDRV tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_llpelldrv.moc"
