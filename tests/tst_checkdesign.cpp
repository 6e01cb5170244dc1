// The design checker, run as a newcomer runs it on a board's design: each
// fixture in fixtures/checkdesign shows one fault, and the answer names it
// with the right exit status (0 clean, 1 warnings, 2 errors).
#include <QProcess>
#include <QtTest>

// Runs the built checkdesign tool as a separate process on each fixture, then checks its exit
// status and its printed text.
class tst_CheckDesign : public QObject
{
    Q_OBJECT

private slots:
    void answers_data()
    {
        QTest::addColumn<QString>("design"); // in fixtures/checkdesign
        QTest::addColumn<int>("exitCode");
        // Substrings, each of which must appear in the joined standard output and standard error.
        QTest::addColumn<QStringList>("mentions"); // in what the checker printed

        // An unknown form class leaves its handlers unchecked and says so, yet the exit status is
        // still 0.
        QTest::newRow("clean design of a form class the checker does not know")
            << "clean.json" << 0
            << QStringList{"clean.json: clean", "1 handlers not checked", "\"TCheckForm\""};
        // Centred on a 1024-pixel screen the picture moves right by 233 pixels
        // and the pop-up with it, to 733..927; on a narrower screen it would be off.
        QTest::newRow("layout checked on a 1024 x 768 screen whatever the platform")
            << "centred.json" << 0 << QStringList{"centred.json: clean"};
        QTest::newRow("handlers checked against a known board's form class")
            << "knownform.json" << 0 << QStringList{"knownform.json: clean"};
        // The only error row that also expects a spelling suggestion.
        QTest::newRow("handler the form class lacks")
            << "misspelthandler.json" << 2
            << QStringList{"component \"MainForm\", property \"OnActivate\"",
                           "TMainForm has no slot FormActivated(QObject*)",
                           "did you mean \"FormActivate\"?"};
        // That no error follows from another is checked in answers(), which fails if "property
        // \"First\"" is ever printed.
        QTest::newRow("every error, none that follows from another")
            << "errors.json" << 2
            << QStringList{"errors.json: component \"BoardImage1\", property \"Stretch\"",
                           "component \"JumperRing\", property \"HighlightType\"",
                           "component \"Ghost\": unknown class"};
        QTest::newRow("value of the wrong type")
            << "broken.json" << 2
            << QStringList{"broken.json: component \"BoardImage1\", property \"Stretch\""};
        // A Picture resource missing from the .qrc beside the design is an error (exit 2), while a
        // disk path only warns (exit 1).
        QTest::newRow("picture the .qrc beside does not list")
            << "notlisted.json" << 2
            << QStringList{"property \"Picture\"", "checkfixtures.qrc", "<file>nothere.jpg</file>"};
        QTest::newRow("picture given as a path on disk")
            << "diskpath.json" << 1
            << QStringList{"warning: diskpath.json: component \"BoardImage1\", property "
                           "\"Picture\"",
                           "is a path on disk"};
        QTest::newRow("rings that overlap")
            << "overlap.json" << 1
            << QStringList{"component \"JumperRing\": the ring (100,100 30 x 20) overlaps the "
                           "ring of \"OtherRing\""};
        QTest::newRow("ring outside its photograph")
            << "outside.json" << 1
            << QStringList{"\"JumperRing\": the ring (500,470 30 x 20) is not inside its "
                           "photograph (0,0 517 x 480)"};
        QTest::newRow("ring without option group or Hint")
            << "emptypopup.json" << 1
            << QStringList{"\"JumperRing\"", "no option group", "opens empty"};
        QTest::newRow("yellow ring with only a Hint")
            << "hintonly.json" << 1
            << QStringList{"\"JumperRing\"", "no option group", "only a blue ring"};
        QTest::newRow("option group no ring opens")
            << "lonegroup.json" << 1
            << QStringList{"component \"SparePanel\": no ring opens this option group"};
        QTest::newRow("pop-up covering its own ring")
            << "covers.json" << 1
            << QStringList{"\"JumperRing\": its pop-up's designed place (90,90",
                           "covers the ring of \"JumperRing\""};
        QTest::newRow("pop-up off the screen")
            << "offscreen.json" << 1
            << QStringList{"\"JumperRing\": its pop-up's designed place (900,100",
                           "lies off a 1024 x 768 screen"};
        QTest::newRow("caption wider than the title bar")
            << "caption.json" << 1
            << QStringList{"\"JumperRing\": the caption \"Jumper of the second serial port\""};
        QTest::newRow("text that does not fit its control")
            << "textfit.json" << 1
            << QStringList{"\"JumperRing\": in its pop-up, a text does not fit: TLabel "
                           "JumperLabel \"A long caption\""};
    }

    void answers()
    {
        QFETCH(QString, design);
        QFETCH(int, exitCode);
        QFETCH(QStringList, mentions);
        QProcess p;
        // The disk path in diskpath.json is relative to the design's folder.
        p.setWorkingDirectory(SOURCE_DIR "/tests/fixtures/checkdesign");
        // The tool gets the design's bare file name, which it resolves against the working
        // directory set above.
        p.start(BINARY_DIR "/tools/checkdesign", {design});
        // Gives the tool 60 seconds; the case fails if it has not finished by then.
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        // Both streams are joined, so a mention may appear in either one.
        const QString output = QString::fromLocal8Bit(p.readAllStandardOutput()) +
                               QString::fromLocal8Bit(p.readAllStandardError());
        // On a wrong exit status, the tool's whole output is printed with the failure.
        QVERIFY2(p.exitCode() == exitCode, qPrintable(output));
        for (const QString &m : mentions)
            QVERIFY2(output.contains(m), qPrintable(output + "lacks: " + m));
        // A reference to a component with an error is no error of its own.
        QVERIFY2(!output.contains("property \"First\""), qPrintable(output));
    }

    // The two boards built here load without an error.
    void productDesignsHaveNoError_data()
    {
        QTest::addColumn<QString>("design");
        QTest::newRow("VX-7310") << "template/MainForm.json";
        QTest::newRow("DemoBoard") << "examples/demoboard/DemoForm.json";
    }

    void productDesignsHaveNoError()
    {
        QFETCH(QString, design);
        QProcess p;
        // An absolute path, so this case does not depend on any working directory.
        p.start(BINARY_DIR "/tools/checkdesign", {SOURCE_DIR "/" + design});
        QVERIFY(p.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(p.readAllStandardOutput());
        // An exit status below 2 allows warnings but no errors; standard error is shown on
        // failure.
        QVERIFY2(p.exitCode() < 2, qPrintable(p.readAllStandardError()));
        // "not checked" would mean the form class is unknown to the tool, so every handler of
        // these designs must be checked.
        QVERIFY2(!output.contains("not checked"), qPrintable(output));
    }
};

// The tests only start processes and read their output, so no GUI application is needed.
QTEST_GUILESS_MAIN(tst_CheckDesign)
#include "tst_checkdesign.moc"
