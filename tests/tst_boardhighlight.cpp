/*
 * Qt Test suite for TBoardHighlight, covering its defaults, the ring colour and strengths per
 * highlight type, how a title becomes a pop-up caption and a menu identifier, which pixels it
 * captures from its parent, when its ring images are rendered and its menu hook runs, which image
 * a paint shows, and the product form's highlights. The helpers build reference images: screenOf
 * grabs a widget, ringed renders rings onto a copy, and asColour reads pixels as opaque colour.
 * Each test builds a host, a parent and a highlight, then forces paints with grab() before
 * comparing.
 */
#include "RenderRing.h"
#include "RingReference.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TComponent.h"
#include "TLinkedSet.h"
#include "TMainForm.h"
#include "TMenu.h"
#include "TestSupport.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// An image as the screen shows it: colour only.
QImage asColour(const QImage &image)
{
    // Wraps the same bytes as RGB32, which ignores the fourth byte, and converts to ARGB32, so
    // every pixel comes out opaque: 0x00FFFFFF becomes 0xFFFFFFFF. The conversion produces the
    // returned image, so it does not refer to the argument's bytes.
    return QImage(image.constBits(), image.width(), image.height(), image.bytesPerLine(),
                  QImage::Format_RGB32)
        .convertToFormat(QImage::Format_ARGB32);
}

QImage screenOf(QWidget *w)
{
    // grab() paints the widget and its children into a pixmap. The ARGB32 conversion makes its
    // format match the highlight's images, so QCOMPARE compares pixels rather than failing on
    // format.
    return w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Reference for a highlight's stored image. RenderRing gets the last column and row index, as
// paintShowsChosenImage passes 16, 16 for a 17 x 17 highlight.
QImage ringed(const QImage &beneath, TColor colour, float strength, bool flare)
{
    QImage image = beneath.convertToFormat(QImage::Format_ARGB32);
    RenderRing(image, image.width() - 1, image.height() - 1, flare, colour, strength);
    return image;
}

// Replaces the menu hook with a counter, so tests can tell whether and how often it ran.
class CountingHighlight : public TBoardHighlight
{
public:
    using TBoardHighlight::TBoardHighlight;
    int registrations = 0;

protected:
    void RegisterInMenu() override { ++registrations; }
};

// A parent that paints a pattern of its own.
class PaintedParent : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Fills 3 x 3 blocks whose colour depends on position, so a capture taken from the wrong
    // offset gives different pixels. For example, the block at x 9, y 6 is (36, 30, 128).
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        for (int y = 0; y < height(); y += 3)
            for (int x = 0; x < width(); x += 3)
                p.fillRect(x, y, 3, 3, QColor(x * 4, y * 5, 128));
    }
};

} // namespace

// A board picture that is not exactly a TBoardImage.
class DerivedBoard : public TBoardImage
{
    Q_OBJECT

public:
    using TBoardImage::TBoardImage;
};

class tst_BoardHighlight : public QObject
{
    Q_OBJECT

private slots:
    // A default highlight is 65 x 65, makes a pop-up and reports htSettings. It has no panel,
    // menu, title, hover, pin, pop-up or images until it is painted.
    void construction()
    {
        TBoardHighlight h;
        QCOMPARE(h.size(), QSize(65, 65));
        QVERIFY(h.createPopup());
        QCOMPARE(h.highlightType(), htSettings);
        QVERIFY(!h.radioPanel() && !h.menu() && h.title().isEmpty());
        QVERIFY(!h.hot() && !h.pinned() && !h.popupActive() && !h.ringsBuilt());
        QVERIFY(h.idleImage().isNull() && h.litImage().isNull() && h.flareImage().isNull());
    }

    // Construction must apply the settings look although htSettings is
    // already the value a fresh highlight reports.
    void typeLook_data()
    {
        QTest::addColumn<THighlightType>("type");
        QTest::addColumn<int>("colour");
        QTest::addColumn<float>("idle");
        QTest::addColumn<float>("lit");
        QTest::addColumn<float>("flare");
        // Options is the only look with a blue ring and a weaker idle ring (0.25). Settings and
        // calibration differ only in colour.
        QTest::newRow("options") << htOptions << int(clBlue) << 0.25f << 0.5f << 1.0f;
        QTest::newRow("settings") << htSettings << int(clYellow) << 0.5f << 0.75f << 1.0f;
        QTest::newRow("calibration") << htCalibration << int(clRed) << 0.5f << 0.75f << 1.0f;
    }

    void typeLook()
    {
        QFETCH(THighlightType, type);
        QFETCH(int, colour);
        QFETCH(float, idle);
        QFETCH(float, lit);
        QFETCH(float, flare);
        TBoardHighlight h;
        // For the settings row this sets the type the highlight already reports, so the yellow
        // look must come from construction.
        h.setHighlightType(type);
        QCOMPARE(h.highlightType(), type);
        QCOMPARE(int(h.ringColor()), colour);
        QCOMPARE(h.idleStrength(), idle);
        QCOMPARE(h.litStrength(), lit);
        QCOMPARE(h.flareStrength(), flare);
    }

    // In the rows, the caption drops every '&' (even a doubled one gives "AB"). The identifier
    // keeps only ASCII letters, digits and '_', and everything before the first letter or
    // underscore is dropped. So "8255 Mode &2" gives "Mode2", "Über" loses its 'Ü', and "12 - 34"
    // leaves nothing.
    void titles_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("ident");
        QTest::newRow("accelerator") << "&Digital Interrupt"
                                     << "Digital Interrupt"
                                     << "DigitalInterrupt";
        QTest::newRow("already an identifier") << "Port_2"
                                               << "Port_2"
                                               << "Port_2";
        QTest::newRow("digits inside") << "IRQ 15 &Select"
                                       << "IRQ 15 Select"
                                       << "IRQ15Select";
        QTest::newRow("leading digits") << "8255 Mode &2"
                                        << "8255 Mode 2"
                                        << "Mode2";
        QTest::newRow("leading punctuation") << "(&Base) Address:"
                                             << "(Base) Address:"
                                             << "BaseAddress";
        QTest::newRow("leading underscore kept") << "_x-y"
                                                 << "_x-y"
                                                 << "_xy";
        QTest::newRow("non-ASCII letters")
            << QString::fromUtf8("Über &Größe") << QString::fromUtf8("Über Größe") << "berGre";
        QTest::newRow("doubled ampersand") << "A&&B"
                                           << "AB"
                                           << "AB";
        QTest::newRow("no letter at all") << "12 - 34"
                                          << "12 - 34"
                                          << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }

    void titles()
    {
        QFETCH(QString, title);
        QFETCH(QString, caption);
        QFETCH(QString, ident);
        TBoardHighlight h;
        // A different title set first shows that setTitle replaces the caption and identifier, and
        // that an empty title clears them.
        h.setTitle(QStringLiteral("&Previous"));
        h.setTitle(title);
        QCOMPARE(h.title(), title);
        QCOMPARE(h.popupCaption(), caption);
        QCOMPARE(h.menuIdent(), ident);
    }

    // The pixels a highlight captures are what its parent shows there: the
    // board's picture as drawn (stretched, centred or at the corner, with the
    // window's background around it), or any other parent's own drawing.
    void pixelsBeneath_data()
    {
        QTest::addColumn<QString>("parentKind");
        QTest::addColumn<QSize>("parentSize");
        QTest::addColumn<bool>("stretch");
        QTest::addColumn<bool>("center");
        QTest::newRow("stretched twice") << "board" << QSize(40, 30) << true << false;
        QTest::newRow("stretched unevenly") << "board" << QSize(53, 41) << true << false;
        QTest::newRow("centred, margin around") << "board" << QSize(60, 50) << false << true;
        QTest::newRow("top-left, margin right") << "board" << QSize(60, 50) << false << false;
        QTest::newRow("other parent") << "painted" << QSize(60, 50) << false << false;
    }

    void pixelsBeneath()
    {
        QFETCH(QString, parentKind);
        QFETCH(QSize, parentSize);
        QFETCH(bool, stretch);
        QFETCH(bool, center);
        QWidget host;
        host.resize(80, 70);
        host.setAutoFillBackground(true);
        // The solid fill shows wherever the board's picture does not reach, so the captured
        // margins must carry this colour.
        host.setPalette(QPalette(QColor(0x33, 0x66, 0x99)));
        QWidget *parent;
        if (parentKind == QLatin1String("board")) {
            auto *board = new TBoardImage(&host);
            // Centring off keeps the board at the geometry set below. AutoSize off keeps
            // parentSize instead of the picture's 20 x 15.
            board->setCenterOnForm(false);
            board->setAutoSize(false);
            board->setStretch(stretch);
            board->setCenter(center);
            // A 20 x 15 picture: 40 x 30 stretches it exactly twice, 53 x 41 stretches it
            // unevenly, and 60 x 50 leaves margins.
            board->setPicture(noise(20, 15, 5, QImage::Format_RGB32));
            parent = board;
        } else {
            parent = new PaintedParent(&host);
        }
        parent->setGeometry(QRect(QPoint(3, 4), parentSize));
        // Taken before the highlight exists, so the screenshot holds only what the parent and host
        // draw.
        const QImage screen = screenOf(&host);

        const QRect place(9, 7, 31, 23);
        TBoardHighlight h(parent);
        h.setBounds(place.x(), place.y(), place.width(), place.height());
        const QImage beneath = h.PixelsBeneath();
        QCOMPARE(beneath.format(), QImage::Format_ARGB32);
        // place is relative to the parent. Shifting it by the parent's (3, 4) gives host
        // coordinates (12, 11, 31, 23).
        QCOMPARE(beneath, screen.copy(place.translated(parent->pos())));
    }

    // At run time the rings are rendered at the first paint and kept; the
    // board picture's menu is taken and the menu hook runs once, only under a
    // board picture of exactly that class (a derived one with a menu of its
    // own lends it none).
    void firstPaint_data()
    {
        QTest::addColumn<QString>("parentKind");
        QTest::addColumn<int>("registrations");
        QTest::newRow("board picture") << "board" << 1;
        QTest::newRow("derived board picture") << "derived" << 0;
        QTest::newRow("other parent") << "plain" << 0;
    }

    void firstPaint()
    {
        QFETCH(QString, parentKind);
        QFETCH(int, registrations);
        TMainMenu boardMenu;
        QWidget host;
        TBoardImage *board = nullptr;
        if (parentKind == QLatin1String("board"))
            board = new TBoardImage(&host);
        else if (parentKind == QLatin1String("derived"))
            board = new DerivedBoard(&host);
        // The "plain" row uses an ordinary widget, which has no menu to lend.
        QWidget *parent = board ? static_cast<QWidget *>(board) : new QWidget(&host);
        if (board) {
            board->setCenterOnForm(false);
            board->setPicture(noise(60, 50, 9, QImage::Format_RGB32));
            // The menu the highlight may adopt at its first paint.
            board->setMenu(&boardMenu);
        }
        auto *h = new CountingHighlight(parent);
        h->setBounds(12, 10, 29, 21);
        // The first paint, which renders all three ring images and decides about the menu.
        h->grab();
        QVERIFY(h->ringsBuilt());
        QCOMPARE(h->registrations, registrations);
        // The menu is adopted exactly when the hook ran, that is, only under a board of exactly
        // TBoardImage's class.
        QCOMPARE(h->menu(), registrations ? &boardMenu : nullptr);
        for (const QImage *image : {&h->idleImage(), &h->litImage(), &h->flareImage()}) {
            QCOMPARE(image->size(), QSize(29, 21));
            QCOMPARE(image->format(), QImage::Format_ARGB32);
        }

        // Later paints neither re-render nor register again, even after the
        // picture and the type changed.
        const QImage idle = h->idleImage();
        // A new picture and a new type would change the images if anything were rendered again.
        if (board)
            board->setPicture(noise(60, 50, 10, QImage::Format_RGB32));
        h->setHighlightType(htOptions);
        h->grab();
        QCOMPARE(h->registrations, registrations);
        QCOMPARE(h->idleImage(), idle);
    }

    // In design mode every paint renders afresh from what lies beneath.
    void designModeRendersEveryPaint()
    {
        QWidget host;
        auto *board = new TBoardImage(&host);
        board->setPicture(noise(60, 50, 11, QImage::Format_RGB32));
        auto *h = new CountingHighlight(board);
        h->setBounds(5, 5, 20, 20);
        // Marked as designing before its first paint, so no paint keeps its rings.
        SetComponentState(h, csDesigning);
        h->grab();
        board->setPicture(noise(60, 50, 12, QImage::Format_RGB32));
        // Calibration means red with idle strength 0.5, as in typeLook.
        h->setHighlightType(htCalibration);
        h->grab();
        QVERIFY(!h->ringsBuilt());
        QCOMPARE(h->registrations, 0);
        // The idle image matches a red ring over the second picture. This shows the second paint
        // rendered anew, with both the new picture and the new type.
        QCOMPARE(h->idleImage(), ringed(h->PixelsBeneath(), clRed, 0.5f, false));
    }

    // What the control shows: the chosen image as plain colour, so the
    // flare crest (fourth byte 0) is opaque white on screen.
    void paintShowsChosenImage_data()
    {
        QTest::addColumn<bool>("hot");
        QTest::addColumn<bool>("popupActive");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<float>("strength");
        QTest::newRow("neither") << false << false << "idle" << 0.5f;
        QTest::newRow("hot") << true << false << "lit" << 0.75f;
        QTest::newRow("pop-up active") << false << true << "lit" << 0.75f;
        QTest::newRow("both") << true << true << "flare" << 1.0f;
    }

    void paintShowsChosenImage()
    {
        QFETCH(bool, hot);
        QFETCH(bool, popupActive);
        QFETCH(QString, shown);
        QFETCH(float, strength);
        QWidget host;
        auto *board = new TBoardImage(&host);
        board->setPicture(noise(40, 40, 3, QImage::Format_RGB32));
        auto *h = new TBoardHighlight(board);
        h->setBounds(5, 6, 17, 17);
        h->grab();
        // State is driven through the highlight's linked set: Hovered supplies the hot case, and
        // markPopupActive supplies the pop-up case.
        TLinkedSet *set = TLinkedSet::Of(h);
        set->setState(hot ? TLinkedSet::State::Hovered : TLinkedSet::State::Closed);
        set->markPopupActive(popupActive);
        // Both flags give flare, either one gives lit, and neither gives idle.
        const QImage &expected = shown == QLatin1String("flare") ? h->flareImage()
                                 : shown == QLatin1String("lit") ? h->litImage()
                                                                 : h->idleImage();
        // Compared by address: stateImage returns one of the three stored images itself.
        QCOMPARE(&h->stateImage(), &expected);
        const QImage screen = screenOf(h);
        QCOMPARE(screen, asColour(expected));
        // The flare crest at the right end of the middle row, as the plain
        // per-pixel blend makes it from the pixels beneath: white in the
        // flare, the photograph tinted in the other looks.
        const bool flare = shown == QLatin1String("flare");
        QImage reference = h->PixelsBeneath();
        // 16, 16 are the last indices of the 17 x 17 highlight. Yellow because the highlight keeps
        // the default settings type.
        RenderRingPerPixel(reference, 16, 16, flare, clYellow, strength);
        // Setting the fourth byte to 0xFF matches how asColour shows the image on screen. Column
        // 15 of row 8 sits at the right end of the middle row of rows 0 to 16.
        const QRgb crest = reference.pixel(15, 8) | 0xFF000000u;
        QCOMPARE(screen.pixel(15, 8), crest);
        QCOMPARE(crest == 0xFFFFFFFFu, flare);
        // The stored flare crest has fourth byte 0, yet it shows opaque white because it is
        // painted as plain colour.
        if (flare)
            QCOMPARE(qAlpha(expected.pixel(15, 8)), 0);
    }

    // The product's highlights, as the program builds and shows them.
    void productHighlights_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("ident");
        QTest::addColumn<QString>("panel");
        // One row per product group, named by its caption.
        for (const ProductGroup &g : ProductGroups)
            QTest::newRow(g.caption)
                << g.highlight << g.place << g.title << g.caption << g.ident << g.panel;
    }

    void productHighlights()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, title);
        QFETCH(QString, caption);
        QFETCH(QString, ident);
        QFETCH(QString, panel);
        // Builds the product's own form; its board and highlights are found by object name.
        TMainForm form;
        auto *board = qobject_cast<TBoardImage *>(FindComponent(&form, "BoardImage1"));
        QVERIFY(board);
        auto *h = qobject_cast<TBoardHighlight *>(FindComponent(&form, name));
        QVERIFY(h);
        QCOMPARE(h->parentWidget(), board);
        QCOMPARE(h->geometry(), place);
        QCOMPARE(h->title(), title);
        QCOMPARE(h->popupCaption(), caption);
        QCOMPARE(h->menuIdent(), ident);
        QCOMPARE(h->highlightType(), htSettings);
        QVERIFY(h->createPopup());
        QVERIFY(h->radioPanel());
        QCOMPARE(h->radioPanel()->objectName(), panel);

        // Painting follows showing asynchronously, so the rings are waited for.
        form.Show();
        QTRY_VERIFY(h->ringsBuilt());
        QCOMPARE(h->menu(), board->menu());
        QVERIFY(h->menu());
        // The board draws its photograph at its own size, so the pixels
        // beneath are the photograph's.
        QCOMPARE(board->size(), board->picture().size());
        // Cutting the photograph at the highlight's geometry is valid only because the board's
        // size equals the picture's, as checked above.
        const QImage photo =
            board->picture().convertToFormat(QImage::Format_ARGB32).copy(h->geometry());
        QCOMPARE(h->idleImage(), ringed(photo, clYellow, 0.5f, false));
        QCOMPARE(h->litImage(), ringed(photo, clYellow, 0.75f, false));
        QCOMPARE(h->flareImage(), ringed(photo, clYellow, 1.0f, true));
        // Guards against rings that leave the pixels unchanged, which would make the three
        // comparisons above trivial.
        QVERIFY(h->idleImage() != photo);
        // Waited for, since the on-screen paint can lag behind the rings being built.
        QTRY_COMPARE(screenOf(h), asColour(h->idleImage()));
    }

    // Highlights are the board's children in design order. first() names BENHighlight, the second
    // child, so it is not simply the first child.
    void productDesignOrder()
    {
        TMainForm form;
        auto *board = qobject_cast<TBoardImage *>(FindComponent(&form, "BoardImage1"));
        QVERIFY(board);
        QStringList order;
        for (QObject *child : board->children())
            if (qobject_cast<TBoardHighlight *>(child))
                order << child->objectName();
        QCOMPARE(order,
                 QStringList({"IRQDHighlight1", "BENHighlight", "IRQTHighlight", "IntHighLight"}));
        QVERIFY(board->first());
        QCOMPARE(board->first()->objectName(), QStringLiteral("BENHighlight"));
    }
};

// Creates the application that widgets need, then runs every private slot as a test.
QTEST_MAIN(tst_BoardHighlight)
#include "tst_boardhighlight.moc"
