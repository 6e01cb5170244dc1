#include <QFile>
#include <QImage>
#include <QtTest>

// The board photographs must be baseline JPEGs with three colour components
// at the size their designs are drawn for: that is what every JPEG decoder
// reads. The VX-7310 is checked as embedded in the program, the AX-1608 as
// shipped with the examples.
class tst_BoardPhoto : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::newRow("vx7310") << QStringLiteral(":/assets/board.jpg") << QSize(517, 480);
        QTest::newRow("ax1608") << QStringLiteral(SOURCE_DIR "/examples/demoboard/board.jpg")
                                << QSize(560, 420);
        QTest::newRow("vx7310@2x")
            << QStringLiteral(SOURCE_DIR "/assets/board@2x.jpg") << QSize(1034, 960);
        QTest::newRow("ax1608@2x")
            << QStringLiteral(SOURCE_DIR "/examples/demoboard/board@2x.jpg") << QSize(1120, 840);
    }

    void initTestCase() { Q_INIT_RESOURCE(template); }

    void markers()
    {
        QFETCH_GLOBAL(QString, path);
        QFETCH_GLOBAL(QSize, size);
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const QByteArray data = file.readAll();
        QVERIFY(data.startsWith("\xFF\xD8")); // start of image

        // Walk the marker segments up to the start of scan.
        int pos = 2;
        int frames = 0;
        int baselineFrames = 0;
        int width = 0, height = 0, components = 0, precision = 0;
        while (pos + 4 <= data.size()) {
            QCOMPARE(quint8(data[pos]), quint8(0xFF));
            const quint8 marker = quint8(data[pos + 1]);
            const int length = (quint8(data[pos + 2]) << 8) | quint8(data[pos + 3]);
            QVERIFY(length >= 2 && pos + 2 + length <= data.size());
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 &&
                               marker != 0xC8 && marker != 0xCC;
            if (frame) {
                ++frames;
                if (marker == 0xC0)
                    ++baselineFrames;
                precision = quint8(data[pos + 4]);
                height = (quint8(data[pos + 5]) << 8) | quint8(data[pos + 6]);
                width = (quint8(data[pos + 7]) << 8) | quint8(data[pos + 8]);
                components = quint8(data[pos + 9]);
            }
            if (marker == 0xDA) // start of scan: the frame header came before it
                break;
            pos += 2 + length;
        }
        QCOMPARE(frames, 1);
        QCOMPARE(baselineFrames, 1);
        QCOMPARE(precision, 8);
        QCOMPARE(width, size.width());
        QCOMPARE(height, size.height());
        QCOMPARE(components, 3);
        QVERIFY(data.endsWith("\xFF\xD9")); // end of image
    }

    void decodes()
    {
        QFETCH_GLOBAL(QString, path);
        QFETCH_GLOBAL(QSize, size);
        const QImage image(path);
        QCOMPARE(image.size(), size);
        QVERIFY(!image.isGrayscale());
    }
};

QTEST_MAIN(tst_BoardPhoto)
#include "tst_boardphoto.moc"
