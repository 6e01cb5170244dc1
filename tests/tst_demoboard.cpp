#include "ChildRun.h"
#include "MessageBox.h"
#include "ProductLife.h"
#include "TBoardImage.h"
#include "TButton.h"
#include "TComboBox.h"
#include "TDemoForm.h"
#include "THelpForm.h"
#include "TLabel.h"
#include "TMemo.h"
#include "TMenu.h"
#include "TPCIForm.h"
#include "TSetupSupporter.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

// The example board's start-up and calibration against the stand-in drivers. The
// driver is found through LD_LIBRARY_PATH as the process started, so every case
// runs in a child: this program again with --child SCENARIO, in the case's
// environment. The child reports key=value lines and the parent compares.

namespace {

const char ChildArgument[] = "--child";

void report(const char *key, const QString &value)
{
    std::printf("%s=%s\n", key, qPrintable(value));
}

// How long the child waits for something that must come: long enough for a
// slow sanitizer run, and less than the parent waits for the child.
constexpr int kPatience = 30000;

int RunChild(const QString &scenario)
{
    TDemoForm form;
    form.Show();
    TSetupSupporter *sup = form.SetSup();
    if (!QTest::qWaitFor(
            [&] { return sup->headerLabel() && sup->helpForm() && sup->helpForm()->isVisible(); },
            kPatience))
        return 3;
    report("title", sup->headerLabel()->text());
    const QStringList lines = sup->pciForm()->pciMemo()->lines();
    report("memo", lines.size() > 3 ? lines.first() + u'|' + lines.last() : lines.join(u'|'));
    report("memoLines", QString::number(lines.size()));
    report("pciVisible", sup->pciForm()->isVisible() ? "1" : "0");
    report("caption", sup->pciForm()->windowTitle());
    report("menu", ProductLife::menuShapeOf(form).join(u' '));
    auto *entry = form.findChild<TMenuItem *>(QStringLiteral("DisplayPCI"));
    report("entry", entry ? entry->text() : QString());
    if (const auto *board = form.findChild<TBoardImage *>()) {
        const QImage &dense = board->highDensityPicture();
        report("pictures", QStringLiteral("%1x%2 %3x%4@%5")
                               .arg(board->picture().width())
                               .arg(board->picture().height())
                               .arg(dense.width())
                               .arg(dense.height())
                               .arg(dense.devicePixelRatio()));
    }

    if (scenario != QLatin1String("calibrate"))
        return 0;

    // Calibration from the red highlight's group: Start, then the scripted answers
    // to the failure box, then Stop.
    auto *button = form.findChild<TButton *>(QStringLiteral("CalButton"));
    auto *list = form.findChild<TComboBox *>(QStringLiteral("CalList"));
    auto *hint = form.findChild<TLabel *>(QStringLiteral("CalHint"));
    QStringList boxes;
    QList<int> answers = {IDRETRY, IDCANCEL};
    SetMessageBoxAnswerer([&](const QString &, const QString &caption, unsigned flags) {
        boxes << caption + QStringLiteral("/0x") + QString::number(flags, 16);
        return answers.isEmpty() ? IDCANCEL : answers.takeFirst();
    });
    // Passes are counted as they begin, the form's own handler still run.
    int passes = 0;
    const TNotifyEvent designed = sup->onBeginCalib();
    sup->setOnBeginCalib(TNotifyEvent([&passes, designed](QObject *sender) {
        ++passes;
        if (designed)
            designed(sender);
    }));
    button->click();
    report("running", button->text());
    // A board that reads: a pass fills the list and the cycle goes on for
    // three more. No board: Retry, then Cancel ends it.
    const bool settled = QTest::qWaitFor(
        [&] { return boxes.size() >= 2 || list->itemText(7).contains(u'V'); }, kPatience);
    if (settled && list->itemText(7).contains(u'V')) {
        const int seen = passes;
        const bool threeMore =
            QTest::qWaitFor([&] { return passes >= seen + 3 || !sup->calibrating(); }, kPatience);
        report("passes", threeMore && sup->calibrating() ? "running" : "stopped");
        button->click();
    }
    report("boxes", boxes.join(u' '));
    report("lines", list->itemText(0) + u'|' + list->itemText(7));
    report("after", button->text() + (sup->calibrating() ? " calibrating" : "") +
                        (sup->timerActive() ? " timer" : "") +
                        (hint->isVisibleTo(hint->parentWidget()) ? " hint" : ""));
    return 0;
}

} // namespace

class tst_DemoBoard : public QObject
{
    Q_OBJECT

private:
    // libraryPath empty: LD_LIBRARY_PATH names an empty folder. With
    // driverInWorkingDir the full driver lies in the child's working directory,
    // where it must not be found.
    QHash<QString, QString> runChild(const QString &libraryPath, const QByteArray &cards,
                                     const QString &scenario, bool driverInWorkingDir = false)
    {
        QTemporaryDir emptyDir;
        QTemporaryDir workingDir;
        if (driverInWorkingDir &&
            !QFile::copy(QString::fromLocal8Bit(PELLDRV_FULL_DIR) +
                             QStringLiteral("/libPELLDRV.so"),
                         workingDir.filePath(QStringLiteral("libPELLDRV.so"))))
            return {{QStringLiteral("exit"), QStringLiteral("driver not copied")}};
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_LIBRARY_PATH"),
                   libraryPath.isEmpty() ? emptyDir.path() : libraryPath);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("PELLDRV_TEST_CARDS"));
        if (!cards.isNull())
            env.insert(QStringLiteral("PELLDRV_TEST_CARDS"), QString::fromLatin1(cards));
        return RunChild({QString::fromLatin1(ChildArgument), scenario}, env, workingDir.path());
    }

private slots:
    void installedBoards_data()
    {
        QTest::addColumn<QString>("libraryPath"); // empty: none on the library path
        QTest::addColumn<bool>("inWorkingDir");   // the full driver in the working directory
        QTest::addColumn<QByteArray>("cards");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<int>("memoLines");

        const QString full = QString::fromLocal8Bit(PELLDRV_FULL_DIR);
        // Drivers that answer wrongly or not at all are rows of tst_badinput.
        QTest::newRow("no driver") << QString() << false << QByteArray("3") << "No AX-1608E Found"
                                   << "No Card Found" << 1;
        QTest::newRow("driver in the working directory only")
            << QString() << true << QByteArray("3") << "No AX-1608E Found"
            << "No Card Found" << 1;
        QTest::newRow("0 boards") << full << false << QByteArray("0") << "No AX-1608E Found"
                                  << "No Card Found" << 1;
        QTest::newRow("1 board") << full << false << QByteArray("1") << "AX-1608E Settings Program"
                                 << "AX-1608E #1" << 1;
        QTest::newRow("3 boards") << full << false << QByteArray("3") << "AX-1608E Settings Program"
                                  << "AX-1608E #1|AX-1608E #2|AX-1608E #3" << 3;
    }

    void installedBoards()
    {
        QFETCH(QString, libraryPath);
        QFETCH(bool, inWorkingDir);
        QFETCH(QByteArray, cards);
        const QHash<QString, QString> r =
            runChild(libraryPath, cards, QStringLiteral("start"), inWorkingDir);
        QCOMPARE(r.value("exit"), "0");
        QTEST(r.value("title"), "title");
        QTEST(r.value("memo"), "memo");
        QTEST(r.value("memoLines").toInt(), "memoLines");
        QCOMPARE(r.value("pciVisible"), "1");
        QCOMPARE(r.value("caption"), "AX-1608E Cards installed");
        QCOMPARE(r.value("entry"), "Display AX-1608E Cards Installed");
        QCOMPARE(r.value("menu"), "&File>DisplayPCI &Settings>InputRange1 "
                                  "&Calibration>CalibrateInputs1 &Options>VoltageReference1 "
                                  "&Help>Howtousethisprogram1");
    }

    // The photograph's copy at twice the density is compiled in beside it and
    // found by its name.
    void photographAtTwiceTheDensity()
    {
        const QHash<QString, QString> r =
            runChild(QString(), QByteArray(), QStringLiteral("start"));
        QCOMPARE(r.value("exit"), "0");
        QCOMPARE(r.value("pictures"), "560x420 1120x840@2");
    }

    void calibration_data()
    {
        QTest::addColumn<QString>("libraryPath");
        QTest::addColumn<bool>("inWorkingDir");
        QTest::addColumn<QString>("boxes");
        QTest::addColumn<QString>("lines");

        const QString full = QString::fromLocal8Bit(PELLDRV_FULL_DIR);
        QTest::newRow("no board: Retry, then Cancel")
            << QString() << false << "Total A/D failure/0x50135 Total A/D failure/0x50135"
            << "Channel 0\t|Channel 7\t";
        QTest::newRow("driver in the working directory only: as no board")
            << QString() << true << "Total A/D failure/0x50135 Total A/D failure/0x50135"
            << "Channel 0\t|Channel 7\t";
        QTest::newRow("a board reads: runs until Stop")
            << full << false << ""
            << "Channel 0\t" + TDemoForm::SimulatedReading(0, 0).left(5) + "|Channel 7\t" +
                   TDemoForm::SimulatedReading(0, 7).left(4);
    }

    void calibration()
    {
        QFETCH(QString, libraryPath);
        QFETCH(bool, inWorkingDir);
        const QHash<QString, QString> r =
            runChild(libraryPath, QByteArray("1"), QStringLiteral("calibrate"), inWorkingDir);
        QCOMPARE(r.value("exit"), "0");
        QCOMPARE(r.value("running"), "Stop");
        QTEST(r.value("boxes"), "boxes");
        QFETCH(QString, lines);
        // Readings move a little from pass to pass: compare up to the noise.
        const QStringList got = r.value("lines").split(u'|');
        const QStringList want = lines.split(u'|');
        QCOMPARE(got.size(), 2);
        QVERIFY2(got[0].startsWith(want[0]) && got[1].startsWith(want[1]),
                 qPrintable(r.value("lines")));
        if (!libraryPath.isEmpty())
            QCOMPARE(r.value("passes"), "running");
        QCOMPARE(r.value("after"), "Start hint");
    }
};

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], ChildArgument) == 0) {
        QApplication app(argc, argv);
        return RunChild(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    tst_DemoBoard tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_demoboard.moc"
