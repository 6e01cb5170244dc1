// The product window on a screen of more than one device pixel per pixel: the
// photograph drawn from its copy at twice the density, the rings rendered over
// the device pixels beneath them, and every place kept in logical pixels.
//
// Runs at the scale factor in QT_SCALE_FACTOR, 2 when none is set, on a screen
// of 1280 x 1024 logical pixels, so every place compares with a run at 1.

#include "RenderRing.h"
#include "ShownProduct.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TLinkedSet.h"
#include "TMainForm.h"
#include "TPopupForm.h"
#include "TestSupport.h"

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>

namespace {

// The colours of the device pixels, whatever the image's ratio.
QImage colours(const QImage &image)
{
    QImage plain = image.convertToFormat(QImage::Format_RGB32);
    plain.setDevicePixelRatio(1);
    return plain;
}

// The device pixels a rectangle of logical pixels covers at a ratio: those
// whose centres lie inside it.
QRect onDevice(const QRect &logical, qreal ratio)
{
    auto edge = [ratio](int v) { return int(std::floor(v * ratio + 0.5)); };
    return QRect(
        QPoint(edge(logical.left()), edge(logical.top())),
        QPoint(edge(logical.x() + logical.width()) - 1, edge(logical.y() + logical.height()) - 1));
}

// The yellow ring of this strength blended over the device pixels of bare
// within ring, as a highlight of the product shows it.
QImage ringed(const QImage &bare, const QRect &ring, float strength)
{
    QImage image = bare.copy(ring).convertToFormat(QImage::Format_ARGB32);
    RenderRing(image, ring.width() - 1, ring.height() - 1, false, clYellow, strength);
    return colours(image);
}

// shot with bare's pixels put back within ring.
QImage ringTakenOut(const QImage &shot, const QImage &bare, const QRect &ring)
{
    QImage image = shot;
    QPainter(&image).drawImage(ring.topLeft(), bare.copy(ring));
    return image;
}

// Shows h alone of its board's rings, as rings of the design overlap by a
// pixel or two.
void showAlone(TBoardHighlight *h)
{
    for (TBoardHighlight *x : h->parentWidget()->findChildren<TBoardHighlight *>())
        x->setVisible(x == h);
}

} // namespace

class tst_HighDpi : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMainForm> form;
    qreal ratio = 1;

    TBoardImage *board() const { return form->findChild<TBoardImage *>("BoardImage1"); }

    bool showForm()
    {
        form = ShowProduct();
        return form != nullptr;
    }

private slots:
    void initTestCase()
    {
        ratio = qApp->devicePixelRatio();
        QCOMPARE(ratio, qgetenv("QT_SCALE_FACTOR").toDouble());
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 1024));
    }

    void cleanup() { form.reset(); }

    // The design's picture is still the 1x photograph and sets the board's
    // size; the 2x copy beside it is what a dense screen shows, pixel for
    // pixel at a ratio of 2.
    void photograph()
    {
        QVERIFY(showForm());
        TBoardImage *b = board();
        const QImage one(QStringLiteral(":/assets/board.jpg"));
        const QImage two(QStringLiteral(":/assets/board@2x.jpg"));
        QCOMPARE(two.size(), one.size() * 2);
        QCOMPARE(colours(b->picture()), colours(one));
        QCOMPARE(b->size(), QSize(517, 480));
        QCOMPARE(colours(b->highDensityPicture()), colours(two));
        QCOMPARE(b->highDensityPicture().devicePixelRatio(), 2.0);

        const QImage shown = colours(b->grab().toImage());
        QCOMPARE(shown.size(), onDevice(b->rect(), ratio).size());
        // What the photograph drawn at this ratio gives: the 2x copy on a dense
        // screen, the 1x picture otherwise.
        QImage expected(shown.size(), QImage::Format_RGB32);
        {
            QPainter painter(&expected);
            painter.scale(ratio, ratio);
            painter.drawImage(b->rect(), ratio > 1 ? two : one);
        }
        if (ratio == 2)
            QCOMPARE(expected, colours(two));
        if (ratio == 1)
            QCOMPARE(expected, colours(one));
        if (ratio > 1) {
            // Not the 1x picture blown up.
            QImage blownUp(shown.size(), QImage::Format_RGB32);
            QPainter painter(&blownUp);
            painter.scale(ratio, ratio);
            painter.drawImage(b->rect(), one);
            painter.end();
            QVERIFY(colours(blownUp) != expected);
        }
        // Away from the rings every pixel is the photograph's.
        QImage masked = shown;
        for (const TBoardHighlight *h : b->findChildren<TBoardHighlight *>())
            masked = ringTakenOut(masked, expected, onDevice(h->geometry(), ratio));
        QCOMPARE(masked, expected);
    }

    // Each ring sits where it sits at 1x, in logical pixels, and shows the
    // same blend over the device pixels beneath it: the ellipse inscribed in
    // them, twice the radius at a ratio of 2.
    void rings_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        for (const ProductGroup &g : ProductGroups)
            QTest::newRow(g.caption) << g.highlight << g.place;
    }

    void rings()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QVERIFY(showForm());
        TBoardImage *b = board();
        auto *h = b->findChild<TBoardHighlight *>(name);
        QVERIFY(h);
        // The board centres itself in the maximised 1280 x 1024 window.
        QCOMPARE(b->pos(), QPoint(381, 272));
        QCOMPARE(h->geometry(), place);

        showAlone(h);
        const QImage withRing = colours(b->grab().toImage());
        const QRect ring = onDevice(place, ratio);
        QCOMPARE(h->idleImage().size(), ring.size());
        QCOMPARE(h->idleImage().devicePixelRatio(), ratio);
        h->hide();
        const QImage bare = colours(b->grab().toImage());
        QCOMPARE(withRing.copy(ring), ringed(bare, ring, 0.5f));
        QVERIFY(withRing.copy(ring) != bare.copy(ring));
        // Nothing of the ring strays outside its place.
        QCOMPARE(ringTakenOut(withRing, bare, ring), bare);

        // Lit as well.
        h->show();
        TLinkedSet::Of(h)->setState(TLinkedSet::State::Hovered);
        QTRY_COMPARE(colours(b->grab().toImage()).copy(ring), ringed(bare, ring, 0.75f));
    }

    // In the window as the screen shows it, where the board may start between
    // two device pixels, the ring still lies over exactly the pixels beneath.
    void ringsOnTheScreen_data() { rings_data(); }

    void ringsOnTheScreen()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QVERIFY(showForm());
        auto *h = board()->findChild<TBoardHighlight *>(name);
        QVERIFY(h);
        showAlone(h);
        // The whole screen: the offscreen platform cuts a window's grab to its
        // size in logical pixels.
        auto screenShot = [this] { return colours(form->screen()->grabWindow(0).toImage()); };
        const QRect ring = onDevice(QRect(h->mapToGlobal(QPoint(0, 0)), place.size()), ratio);
        QTRY_COMPARE(screenShot().copy(ring), colours(h->idleImage()));
        const QImage withRing = screenShot();
        h->hide();
        QTRY_VERIFY(screenShot() != withRing);
        const QImage bare = screenShot();
        QCOMPARE(withRing.copy(ring), ringed(bare, ring, 0.5f));
        QCOMPARE(ringTakenOut(withRing, bare, ring), bare);
    }

    // A pop-up opens at its designed place shifted as far as the board has
    // moved, in logical pixels, as at 1x.
    void popupPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        // Designed panel place plus the board's shift from 70, 26 to 381, 272.
        QTest::newRow("Digital Interrupt") << "IRQDHighlight1" << QRect(229, 318, 195, 202);
        QTest::newRow("Buffer Enabling") << "BENHighlight" << QRect(900, 268, 204, 208);
        QTest::newRow("Timer Interrupt") << "IRQTHighlight" << QRect(439, 422, 194, 198);
        QTest::newRow("Interrupt Source") << "IntHighLight" << QRect(471, 670, 194, 209);
    }

    void popupPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QVERIFY(showForm());
        auto *h = board()->findChild<TBoardHighlight *>(name);
        QVERIFY(h);
        QTest::mouseMove(h, QPoint(5, 5));
        TPopupForm *popup = h->popup();
        QVERIFY(popup);
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        QCOMPARE(popup->frameGeometry(), place);
        QCOMPARE(popup->devicePixelRatio(), ratio);
    }
};

int main(int argc, char *argv[])
{
    // Qt reads the factor when the application starts.
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    const double factor = qgetenv("QT_SCALE_FACTOR").toDouble();
    // The offscreen screen is measured in device pixels: 1280 x 1024 logical
    // ones at the factor, without window frames.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly))
        return 1;
    file.write(QStringLiteral("{\"windowFrameMargins\": false, \"screens\": [{\"name\": \"s0\", "
                              "\"x\": 0, \"y\": 0, \"width\": %1, \"height\": %2}]}")
                   .arg(qRound(1280 * factor))
                   .arg(qRound(1024 * factor))
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    tst_HighDpi tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_highdpi.moc"
