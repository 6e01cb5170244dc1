/*
 * Unit tests for the platform layer, run under Qt Test: colour parsing and display, half-to-even
 * rounding, exact-class casts, unique component names, component state flags, anchor and align
 * layout, form client and outer sizes, form and design fonts, and status-bar panel painting. Each
 * data-driven case pairs a _data function with the slot of the same name, which fetches one row at
 * a time. Widget cases build their parents on the stack and hand children to them, so Qt's parent
 * ownership deletes the children. Checks that depend on a shown window use QTRY_COMPARE, since its
 * geometry may settle only after events are processed.
 */
#include "ClassName.h"
#include "Controls.h"
#include "Fonts.h"
#include "Rounding.h"
#include "TColor.h"
#include "TComponent.h"
#include "TControl.h"
#include "TForm.h"
#include "TStatusBar.h"

#include <QApplication>
#include <QPainter>
#include <QtTest>

// Two bare QObject types, one derived from the other, give exactCast a pair whose classes differ
// only by inheritance.
class TBase : public QObject
{
    Q_OBJECT
};
class TDerived : public TBase
{
    Q_OBJECT
};

class tst_Platform : public QObject
{
    Q_OBJECT

private slots:
    // Each row holds the text to parse, the expected 32-bit value widened to qint64, and the
    // QColor it is drawn as.
    void colorValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QColor>("shown");
        const QPalette pal = QApplication::palette();
        // TColor keeps red in the low byte and blue in the high byte, so 0x0000FF reads as pure
        // red while QColor takes red first.
        QTest::newRow("clRed is the low byte") << "clRed" << qint64(0x0000FF) << QColor(255, 0, 0);
        QTest::newRow("clBlue is the high byte")
            << "clBlue" << qint64(0xFF0000) << QColor(0, 0, 255);
        QTest::newRow("clMaroon") << "clMaroon" << qint64(0x000080) << QColor(128, 0, 0);
        QTest::newRow("clYellow") << "clYellow" << qint64(0x00FFFF) << QColor(255, 255, 0);
        // A "$" prefix parses as hex, and 0x336699 splits from the low byte into red 0x99, green
        // 0x66 and blue 0x33.
        QTest::newRow("hex with $") << "$00336699" << qint64(0x336699) << QColor(0x99, 0x66, 0x33);
        QTest::newRow("decimal") << "16777215" << qint64(0xFFFFFF) << QColor(255, 255, 255);
        // Palette-following values have the top bit set, so they are negative as qint32; widening
        // through qint32 keeps the sign the same as the compare in colorValues.
        QTest::newRow("clBtnFace follows the palette")
            << "clBtnFace" << qint64(qint32(0x8000000Fu)) << pal.color(QPalette::Button);
        QTest::newRow("clWindowText follows the palette")
            << "0x80000008" << qint64(qint32(0x80000008u)) << pal.color(QPalette::WindowText);
    }

    void colorValues()
    {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        QFETCH(QColor, shown);
        TColor color;
        QVERIFY(TColor::fromString(text, &color));
        QCOMPARE(qint64(qint32(color)), value);
        QCOMPARE(color.toQColor(), shown);
        TColor again;
        // toString must produce text that fromString accepts and that gives an equal colour, for
        // names, hex and palette values alike.
        QVERIFY(TColor::fromString(color.toString(), &again));
        QCOMPARE(again, color);
    }

    void colorRejectsJunk()
    {
        // Starting from a known colour lets the final compare prove that no rejected parse changed
        // the output.
        TColor color = clGray;
        QVERIFY(!TColor::fromString("clPuce", &color));
        // Nine hex digits exceed 32 bits, so the text is rejected rather than truncated.
        QVERIFY(!TColor::fromString("$1FFFFFFFF", &color));
        QVERIFY(!TColor::fromString("", &color));
        QCOMPARE(color, clGray);
    }

    void rounding_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        // Halves go to the nearest even integer, for positive and negative values alike, while
        // values off the half round normally: 2.51 to 3 and -1.49 to -1.
        QTest::newRow("4.5 to even 4") << 4.5 << 4;
        QTest::newRow("5.5 to even 6") << 5.5 << 6;
        QTest::newRow("0.5 to 0") << 0.5 << 0;
        QTest::newRow("-2.5 to -2") << -2.5 << -2;
        QTest::newRow("2.51 up") << 2.51 << 3;
        QTest::newRow("-1.49 to -1") << -1.49 << -1;
    }

    void rounding()
    {
        QFETCH(double, value);
        QFETCH(int, rounded);
        QCOMPARE(Round(value), rounded);
        // The float overload must agree with the double one on the same rows.
        QCOMPARE(Round(float(value)), rounded);
    }

    // The exact class passes, a derived class does not, and the answer is
    // the object itself, typed.
    void exactClassCast()
    {
        TDerived derived;
        TBase base;
        QObject *asObject = &derived;
        QCOMPARE(exactCast<TDerived>(asObject), &derived);
        // TDerived inherits TBase, yet the cast to TBase gives null, because only the exact class
        // matches.
        QCOMPARE(exactCast<TBase>(asObject), nullptr);
        QCOMPARE(exactCast<TBase>(static_cast<QObject *>(&base)), &base);
        const QObject *constObject = &derived;
        // A const pointer is accepted too, and a null input gives null.
        QCOMPARE(exactCast<TDerived>(constObject), &derived);
        QCOMPARE(exactCast<TDerived>(static_cast<QObject *>(nullptr)), nullptr);
    }

    void uniqueNames()
    {
        TForm owner;
        // While no child is named Settings1, the lowest suffix, 1, is returned.
        QCOMPARE(UniqueComponentName(&owner, "Settings"), QString("Settings1"));
        auto *a = new QObject(&owner);
        a->setObjectName("Settings1");
        // A control in the client area is the owner's component too.
        auto *b = new QWidget(owner.clientArea());
        b->setObjectName("Settings2");
        // Both the direct child and the widget under the client area take suffixes, so 3 is the
        // next free one.
        QCOMPARE(UniqueComponentName(&owner, "Settings"), QString("Settings3"));
        delete a;
        // Deleting the child frees suffix 1 again, so a gap is reused before any higher number.
        QCOMPARE(UniqueComponentName(&owner, "Settings"), QString("Settings1"));
    }

    void componentState()
    {
        QObject o;
        QVERIFY(!IsDesigning(&o) && !IsLoading(&o));
        // Setting the designing flag leaves the loading flag clear, so the two flags are
        // independent.
        SetComponentState(&o, csDesigning);
        QVERIFY(IsDesigning(&o) && !IsLoading(&o));
    }

    void anchors_data()
    {
        QTest::addColumn<QString>("anchors");
        QTest::addColumn<bool>("hiddenParent");
        QTest::addColumn<QRect>("after");
        // Child at (10, 20, 30, 40) in a 200 x 100 parent that grows to 300 x 150.
        QTest::newRow("left top stays") << "[akLeft, akTop]" << false << QRect(10, 20, 30, 40);
        // The parent grows by 100 x 50, so a child held to the right and bottom moves from 10, 20
        // to 110, 70 and keeps its size.
        QTest::newRow("right bottom moves")
            << "[akRight, akBottom]" << false << QRect(110, 70, 30, 40);
        // Held on all four sides, the child keeps its margins and grows by the same 100 x 50, to
        // 130 x 90.
        QTest::newRow("all four stretch")
            << "[akLeft, akTop, akRight, akBottom]" << false << QRect(10, 20, 130, 90);
        // 22 matches the child's centre at 25 scaled by 300 / 200 to 37.5, less half the width of
        // 15, which gives 22.5 and rounds to even.
        QTest::newRow("bottom only centres horizontally")
            << "[akBottom]" << false << QRect(22, 70, 30, 40);
        // Resizing while the parent is hidden must end in the same geometry as resizing a shown
        // parent.
        QTest::newRow("hidden parent resized before showing")
            << "[akRight, akBottom]" << true << QRect(110, 70, 30, 40);
    }

    void anchors()
    {
        QFETCH(QString, anchors);
        QFETCH(bool, hiddenParent);
        QFETCH(QRect, after);
        QWidget parent;
        parent.resize(200, 100);
        if (!hiddenParent) {
            parent.show();
            QVERIFY(QTest::qWaitForWindowExposed(&parent));
        }
        auto *child = new TControl(&parent);
        child->setBounds(10, 20, 30, 40);
        const QMetaEnum e = QMetaEnum::fromType<TAnchors>();
        bool ok = false;
        // The row's set literal becomes a flag expression for QMetaEnum, so "[akLeft, akTop]"
        // turns into "akLeft|akTop".
        const QString keys = QString(anchors).remove('[').remove(']').replace(", ", "|");
        child->setAnchors(TAnchors(e.keysToValue(keys.toLatin1(), &ok)));
        // ok is false when any key is unknown, which would otherwise pass an empty set without
        // notice.
        QVERIFY(ok);
        parent.resize(300, 150);
        if (hiddenParent) {
            parent.show();
            QVERIFY(QTest::qWaitForWindowExposed(&parent));
        }
        QTRY_COMPARE(child->geometry(), after);
    }

    void alignTopSpansWidth()
    {
        QWidget parent;
        parent.resize(200, 100);
        auto *bar = new TControl(&parent);
        bar->setBounds(5, 50, 10, 24);
        // alTop applies at once, before showing: the bar moves to the parent's top edge, spans its
        // width and keeps its height of 24.
        bar->setAlign(alTop);
        QCOMPARE(bar->geometry(), QRect(0, 0, 200, 24));
        parent.show();
        parent.resize(320, 100);
        // Once shown, the bar follows later changes to its parent's width.
        QTRY_COMPARE(bar->geometry(), QRect(0, 0, 320, 24));
    }

    void formOuterAndClientSizes()
    {
        TForm form;
        form.setClientWidth(305);
        form.setClientHeight(120);
        // Client sizes set before showing read back exactly, and the compares after show prove
        // that showing and adding the frame leave them unchanged.
        QCOMPARE(form.clientWidth(), 305);
        QCOMPARE(form.clientHeight(), 120);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.clientWidth(), 305);
        QCOMPARE(form.clientHeight(), 120);
        // The outer size includes the frame the platform draws around the window.
        QCOMPARE(form.outerWidth(), form.frameGeometry().width());
        QVERIFY(form.outerWidth() >= form.clientWidth());
        // formOfClientArea maps a form's client widget back to its form, while the form itself is
        // no client area and gives null.
        QCOMPARE(TForm::formOfClientArea(form.clientArea()), &form);
        QCOMPARE(TForm::formOfClientArea(&form), nullptr);
    }

    // Forms start with the platform's form font, which their controls take.
    void formFont()
    {
        TForm form;
        auto *child = new QWidget(form.clientArea());
        QCOMPARE(FontName(form.font()), QString("MS Sans Serif"));
        // The form font has a pixel size of 11, and a child of the client area inherits it
        // unchanged.
        QCOMPARE(form.font().pixelSize(), 11);
        QCOMPARE(child->font(), form.font());
    }

    // A design's font name is drawn in an installed family of about its width
    // (from the fonts make deps installs: "Nimbus Sans" is made by two foundries
    // there), and reads back as the design's name. An installed family and a
    // family with no stand-in keep their names.
    void designFontNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                       << "Nimbus Sans";
        QTest::newRow("Tahoma") << "Tahoma"
                                << "DejaVu Sans Condensed";
        QTest::newRow("Verdana") << "Verdana"
                                 << "DejaVu Sans";
        QTest::newRow("installed") << "DejaVu Serif"
                                   << "DejaVu Serif";
        QTest::newRow("no stand-in") << "No Such Family"
                                     << "No Such Family";
    }

    void designFontNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, family);
        // FontName must give back the name passed in, not the installed family that is actually
        // drawn.
        const QFont font = DesignFont(name, 8, false);
        QCOMPARE(font.families(), QStringList{family});
        QCOMPARE(FontName(font), name);
    }

    // Panels side by side, the last one to the bar's right end; a bevel is a
    // one-pixel shade, dark above and left when lowered, light when raised.
    void statusPanels_data()
    {
        QTest::addColumn<int>("bevel");
        QTest::addColumn<QColor>("topLeft");
        QTest::addColumn<QColor>("bottomRight");
        const QColor face(Qt::gray), dark(Qt::darkBlue), light(Qt::yellow);
        // statusPanels sets face, dark and light to distinct colours, so each shade can be told
        // apart in the pixels.
        QTest::newRow("none") << int(pbNone) << face << face;
        QTest::newRow("lowered") << int(pbLowered) << dark << light;
        QTest::newRow("raised") << int(pbRaised) << light << dark;
    }

    void statusPanels()
    {
        QFETCH(int, bevel);
        QFETCH(QColor, topLeft);
        QFETCH(QColor, bottomRight);
        QPalette palette(Qt::gray);
        palette.setColor(QPalette::Dark, Qt::darkBlue);
        palette.setColor(QPalette::Light, Qt::yellow);
        QImage bar(100, 19, QImage::Format_RGB32);
        bar.fill(Qt::gray);
        QPainter painter(&bar);
        // A first panel 30 wide, the second one to the end.
        PaintStatusPanels(
            painter, bar.rect(), palette,
            {TStatusPanel{"", pbNone, 30}, TStatusPanel{"", TStatusPanelBevel(bevel)}});
        painter.end();
        // The first panel covers x 0 to 29, so the second panel's bevel starts at x 30; its top
        // row shows the top-left shade and its bottom row the bottom-right one, including the
        // corner at 30, 18.
        QCOMPARE(bar.pixelColor(30, 0), topLeft);
        QCOMPARE(bar.pixelColor(30, 18), bottomRight);
        // The last panel reaches the bar's right end at x 99.
        QCOMPARE(bar.pixelColor(99, 18), bottomRight);
        // The bevel-less first panel and the inside of the second stay at the fill colour.
        QCOMPARE(bar.pixelColor(29, 0), QColor(Qt::gray));
        QCOMPARE(bar.pixelColor(50, 9), QColor(Qt::gray));
    }
};

QTEST_MAIN(tst_Platform)
#include "tst_platform.moc"
