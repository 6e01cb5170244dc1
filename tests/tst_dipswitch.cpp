// The DIP-switch bank: its design properties, its drawing pixel for pixel, a
// click and the keyboard on one switch, what a screen reader sees of it, and
// the helper that keeps a list of addresses in step with it.

#include "DesignLoader.h"
#include "DipSwitchSync.h"
#include "OffscreenMain.h"
#include "SetupCtrls.h"
#include "TComboBox.h"
#include "TDipSwitch.h"
#include "TForm.h"
#include "TRadioPanel.h"

#include <QAccessible>
#include <QMetaProperty>

// A window whose handler notes the bank's value at each click, as designs bind it.
class TBankForm : public TForm
{
    Q_OBJECT
public:
    using TForm::TForm;
    // Bank values seen by BankClick, one per click, in order.
    QList<int> seen;
public slots:
    // Takes the sender as the TDipSwitch the design bound and records its value at call time, so
    // the test sees the value after the flip.
    void BankClick(QObject *Sender) { seen << qobject_cast<TDipSwitch *>(Sender)->value(); }
};

namespace {

// Colours of the drawing, by the letters the fixtures use.
QRgb colourOf(char c, const TDipSwitchLook &look)
{
    // '.' is background below the bank, 'k' black, 'b' the body fill, 'w' the lever, and the
    // upper-case letters are pixels inverted by the focus frame; any other letter falls to a fixed
    // default.
    switch (c) {
    case '.':
        return look.background.toQColor().rgb();
    case 'k':
        return qRgb(0, 0, 0);
    case 'b':
        return look.baseColor.toQColor().rgb();
    case 'w':
        return look.switchColor.toQColor().rgb();
    case 'K': // the focus frame over black, body, lever
        return qRgb(255, 255, 255);
    // A body pixel under the dotted focus frame is the base colour with its RGB inverted, as
    // reference does with XOR.
    case 'B':
        return look.baseColor.toQColor().rgb() ^ 0x00FFFFFFu;
    default:
        return 0x12345678;
    }
}

// Builds the expected image from rows of letters, one pixel each; every row must be as long as the
// first, and each pixel is made opaque to match rendered RGB32.
QImage fromArt(const QStringList &rows, const TDipSwitchLook &look)
{
    QImage image(int(rows.first().size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colourOf(rows.at(y).at(x).toLatin1(), look) | 0xFF000000u);
    return image;
}

// The bank as its description reads, pixel by pixel: the body a rectangle over
// the bank, each slot a black box in the middle half of its column and the
// middle three fifths of the bank, the lever in its upper or lower half.
QImage reference(const TDipSwitchLook &look)
{
    // Computes each pixel from the look's width, height, label strip height, count and value,
    // apart from RenderDipSwitch, so the two can be compared.
    const int W = look.width;
    const int H = look.height;
    const int B = H - look.labelHeight;
    const int n = look.count;
    // Each switch gets a column of W / n pixels, and the leftover pixels are split into a left
    // margin m: width 101 with 8 switches gives columns of 12 and m = (101 - 96) / 2 = 2.
    const int p = W / n;
    const int m = (W - n * p) / 2;
    // Slots run from row B / 5 to B - B / 5, and the lever takes half of that; for B = 10, slots
    // span rows 2 to 7 and a lever is 3 rows.
    const int st = B / 5;
    const int sb = B - B / 5;
    const int lh = (sb - st) / 2;
    const bool single = look.borderStyle == bsSingle;
    QImage image(W, H, QImage::Format_RGB32);
    auto set = [&](int x, int y, char c) { image.setPixel(x, y, colourOf(c, look) | 0xFF000000u); };
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            char c = '.';
            // Rows of the label strip stay background; with a single border the body's outer ring
            // is black.
            if (y < B)
                c = single && (x == 0 || x == W - 1 || y == 0 || y == B - 1) ? 'k' : 'b';
            // x left of the margin gets index -1 and x past the last column an index of n or more,
            // so both skip the slot test.
            const int i = x >= m ? (x - m) / p : -1;
            if (i >= 0 && i < n && y < B) {
                // A slot covers the middle half of its column: with p = 8, column 0's slot spans x
                // 2 to 5.
                const int sl = m + i * p + p / 4;
                const int sr = m + (i + 1) * p - p / 4;
                if (x >= sl && x < sr && y >= st && y < sb) {
                    const bool on = (look.value >> i) & 1;
                    // An on lever sits at the top of the slot, an off lever at the bottom; for B =
                    // 10, on takes rows 2 to 4 and off rows 5 to 7.
                    const int lt = on ? st : sb - lh;
                    const int lb = lt + lh;
                    c = 'k';
                    if (y >= lt && y < lb) {
                        // With a single border the lever's outline is black and only its inside is
                        // the switch colour; with bsNone the whole lever is the switch colour.
                        const bool edge = x == sl || x == sr - 1 || y == lt || y == lb - 1;
                        c = single && edge ? 'k' : 'w';
                    }
                }
            }
            set(x, y, c);
        }
    }
    // The focus frame is a dotted rectangle around the focused column over the full height, label
    // strip included: edge pixels with x + y even get their RGB inverted.
    if (look.focused >= 0) {
        const int l = m + look.focused * p;
        const int r = l + p - 1;
        for (int y = 0; y < H; ++y)
            for (int x = l; x <= r; ++x)
                if ((x == l || x == r || y == 0 || y == H - 1) && (x + y) % 2 == 0)
                    image.setPixel(x, y, image.pixel(x, y) ^ 0x00FFFFFFu);
    }
    return image;
}

// Returns an empty string when the images match, else the size mismatch or the first differing
// pixel in row order with both colours in hex; alpha is ignored.
QString firstDifference(const QImage &got, const QImage &want)
{
    if (got.size() != want.size())
        return QStringLiteral("size %1x%2, want %3x%4")
            .arg(got.width())
            .arg(got.height())
            .arg(want.width())
            .arg(want.height());
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if ((got.pixel(x, y) & 0xFFFFFF) != (want.pixel(x, y) & 0xFFFFFF))
                return QStringLiteral("(%1, %2) is %3, want %4")
                    .arg(x)
                    .arg(y)
                    .arg(got.pixel(x, y) & 0xFFFFFF, 6, 16)
                    .arg(want.pixel(x, y) & 0xFFFFFF, 6, 16);
    return {};
}

// A bank in a shown window, focused when asked.
struct ShownBank
{
    // window is declared before bank so it exists when bank's initializer takes its client area;
    // swapping the two would build the bank on an unconstructed form.
    TForm window;
    TDipSwitch *bank = new TDipSwitch(window.clientArea());

    explicit ShownBank(int count = 5)
    {
        bank->setCount(count);
        // Columns of 14 pixels, so switch i starts at x = 14 * i, and a height of 44.
        bank->setBounds(10, 10, count * 14, 44);
        window.resize(200, 100);
        window.show();
    }
    bool focus()
    {
        // The window is activated first because a widget only has focus in the active window; the
        // wait covers activation arriving later.
        window.activateWindow();
        bank->setFocus(Qt::TabFocusReason);
        return QTest::qWaitFor([this] { return bank->hasFocus(); });
    }
};

} // namespace

class tst_DipSwitch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterSetupCtrls(); }

    void defaults()
    {
        TDipSwitch bank;
        // Four switches of 14 pixels make the default size 56 by 44.
        QCOMPARE(bank.size(), QSize(56, 44));
        // Tab focus only, so a mouse click does not take the focus (clicks checks this).
        QCOMPARE(bank.focusPolicy(), Qt::TabFocus);
        const QMetaObject *mo = bank.metaObject();
        QStringList declared;
        // Starting at propertyOffset lists only the properties TDipSwitch declares itself, in
        // declaration order.
        for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i)
            declared << QLatin1String(mo->property(i).name());
        QCOMPARE(declared, QStringList({"Count", "Value", "Labels", "BaseColor", "SwitchColor",
                                        "BorderStyle"}));
        QCOMPARE(bank.count(), 4);
        QCOMPARE(bank.value(), 0);
        QCOMPARE(bank.baseColor(), clBlue);
        QCOMPARE(bank.switchColor(), clWhite);
        QCOMPARE(bank.borderStyle(), bsSingle);
        // Value must have a notify signal, valueChanged, which the spies below listen to.
        QVERIFY(mo->property(mo->indexOfProperty("Value")).hasNotifySignal());
    }

    void countAndValueWrites_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("wantCount");
        QTest::addColumn<int>("wantValue");
        QTest::addColumn<int>("signals");
        // Each row sets count, then value: with 3 switches 0b11010 keeps only its low three bits,
        // 0b010, and writing 0 over the starting 0 emits nothing.
        QTest::newRow("a value within the switches") << 4 << 0b1010 << 4 << 0b1010 << 1;
        QTest::newRow("bits beyond the switches are dropped") << 3 << 0b11010 << 3 << 0b010 << 1;
        QTest::newRow("the same value again is no change") << 4 << 0 << 4 << 0 << 0;
        // A count of 0 becomes 1, so value 3 is cut to 1; a count of 40 becomes 16, which keeps
        // all sixteen bits of 0xFFFF.
        QTest::newRow("no switches is one") << 0 << 3 << 1 << 1 << 1;
        QTest::newRow("too many is the most") << 40 << 0xFFFF << 16 << 0xFFFF << 1;
    }

    void countAndValueWrites()
    {
        QFETCH(int, count);
        QFETCH(int, value);
        TDipSwitch bank;
        // The spy is attached before both writes, so it counts changes from setCount and setValue
        // together.
        QSignalSpy changed(&bank, &TDipSwitch::valueChanged);
        bank.setCount(count);
        bank.setValue(value);
        QTEST(bank.count(), "wantCount");
        QTEST(bank.value(), "wantValue");
        QTEST(int(changed.size()), "signals");
    }

    void fewerSwitchesTurnTheRestOff()
    {
        TDipSwitch bank;
        bank.setCount(8);
        bank.setValue(0b10000011);
        QSignalSpy changed(&bank, &TDipSwitch::valueChanged);
        // Shrinking to two switches drops bit 7 and keeps 0b11, emitting one change.
        bank.setCount(2);
        QCOMPARE(bank.value(), 0b11);
        QCOMPARE(changed.size(), 1);
    }

    // Small banks drawn by hand: the body, the slots, the levers up (on) or
    // down (off), and the focus frame around the current switch's column.
    void drawnByHand_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("border");
        QTest::addColumn<int>("focused");
        QTest::addColumn<QStringList>("art");
        // 16 x 10, two switches: columns of 8, slots x 2..5 and 10..13, rows 2..7.
        QTest::newRow("switch 1 on") << 0b01 << int(bsSingle) << -1
                                     << QStringList{"kkkkkkkkkkkkkkkk", //
                                                    "kbbbbbbbbbbbbbbk", //
                                                    "kbkkkkbbbbkkkkbk", //
                                                    "kbkwwkbbbbkkkkbk", //
                                                    "kbkkkkbbbbkkkkbk", //
                                                    "kbkkkkbbbbkkkkbk", //
                                                    "kbkkkkbbbbkwwkbk", //
                                                    "kbkkkkbbbbkkkkbk", //
                                                    "kbbbbbbbbbbbbbbk", //
                                                    "kkkkkkkkkkkkkkkk"};
        // With bsNone nothing is outlined in black: switch 2's on lever is all switch colour at
        // rows 2 to 4, and switch 1's off lever at rows 5 to 7.
        QTest::newRow("no border: outlines in the fill colour")
            << 0b10 << int(bsNone) << -1
            << QStringList{"bbbbbbbbbbbbbbbb", //
                           "bbbbbbbbbbbbbbbb", //
                           "bbkkkkbbbbwwwwbb", //
                           "bbkkkkbbbbwwwwbb", //
                           "bbkkkkbbbbwwwwbb", //
                           "bbwwwwbbbbkkkkbb", //
                           "bbwwwwbbbbkkkkbb", //
                           "bbwwwwbbbbkkkkbb", //
                           "bbbbbbbbbbbbbbbb", //
                           "bbbbbbbbbbbbbbbb"};
        // Focus on switch 2 puts the dotted frame on its column, x 8 to 15: K where black was
        // inverted, B where the body was, starting at (8, 0) since 8 + 0 is even.
        QTest::newRow("switch 2 focused") << 0b00 << int(bsSingle) << 1
                                          << QStringList{"kkkkkkkkKkKkKkKk", //
                                                         "kbbbbbbbbbbbbbbK", //
                                                         "kbkkkkbbBbkkkkbk", //
                                                         "kbkkkkbbbbkkkkbK", //
                                                         "kbkkkkbbBbkkkkbk", //
                                                         "kbkkkkbbbbkkkkbK", //
                                                         "kbkwwkbbBbkwwkbk", //
                                                         "kbkkkkbbbbkkkkbK", //
                                                         "kbbbbbbbBbbbbbbk", //
                                                         "kkkkkkkkkKkKkKkK"};
    }

    void drawnByHand()
    {
        QFETCH(int, value);
        QFETCH(int, border);
        QFETCH(int, focused);
        QFETCH(QStringList, art);
        TDipSwitchLook look;
        look.width = 16;
        look.height = 10;
        look.count = 2;
        look.value = value;
        look.borderStyle = TBorderStyle(border);
        look.focused = focused;
        // RenderDipSwitch draws a look without any widget, so its pixels can be compared exactly.
        const QImage got = RenderDipSwitch(look);
        const QString difference = firstDifference(got, fromArt(art, look));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // Banks of the sizes designs use, against the description computed pixel
    // by pixel; the label strip is left empty here.
    void everyPixel_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("border");
        QTest::addColumn<int>("focused");
        // The rows cover a margin (8 switches in 101 pixels), no border, a single switch and focus
        // on the first, a middle and the last column.
        QTest::newRow("four, alternate") << QSize(56, 30) << 4 << 0b0101 << int(bsSingle) << -1;
        QTest::newRow("five, the fifth on, third focused")
            << QSize(70, 31) << 5 << 0b10000 << int(bsSingle) << 2;
        QTest::newRow("eight in a width that leaves a margin")
            << QSize(101, 27) << 8 << 0b11001010 << int(bsSingle) << 7;
        QTest::newRow("six without border") << QSize(80, 33) << 6 << 0b111000 << int(bsNone) << 0;
        QTest::newRow("one") << QSize(13, 20) << 1 << 1 << int(bsSingle) << 0;
    }

    void everyPixel()
    {
        QFETCH(QSize, size);
        QFETCH(int, count);
        QFETCH(int, value);
        QFETCH(int, border);
        QFETCH(int, focused);
        TDipSwitchLook look;
        look.width = size.width();
        look.height = size.height();
        look.count = count;
        look.value = value;
        look.borderStyle = TBorderStyle(border);
        look.focused = focused;
        // The base and switch colours differ from black, white and each other, so a pixel drawn in
        // the wrong colour is caught.
        look.baseColor = TColor::fromRgb(170, 30, 30);
        look.switchColor = TColor::fromRgb(240, 240, 232);
        const QString difference = firstDifference(RenderDipSwitch(look), reference(look));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // Each label is written beneath its own switch, within its column, and a
    // switch without a label shows its number.
    void labelsStayInTheirColumns()
    {
        // 70 pixels for 5 switches gives 14-pixel columns, and the bottom 14 of the 44 rows are
        // the label strip.
        TDipSwitchLook look;
        look.width = 70;
        look.height = 44;
        look.labelHeight = 14;
        look.count = 5;
        // Three labels for five switches, the second empty, so switches 2, 4 and 5 are expected to
        // show their numbers.
        look.labels = {"A4", "", "A6"};
        // Labels of one space draw no ink, giving the bank with an empty strip to compare against.
        const QImage bare = [&] {
            TDipSwitchLook plain = look;
            plain.labels = {" ", " ", " ", " ", " "};
            return RenderDipSwitch(plain);
        }();
        // The upper 30 rows must equal reference for a 30-high bank without a label strip, so
        // labels do not change the bank itself.
        const QString bankDifference =
            firstDifference(RenderDipSwitch(look).copy(0, 0, 70, 30), reference([&] {
                                TDipSwitchLook bank = look;
                                bank.height = 30;
                                bank.labelHeight = 0;
                                return bank;
                            }()));
        QVERIFY2(bankDifference.isEmpty(), qPrintable(bankDifference));
        QImage strip(70, 14, QImage::Format_RGB32);
        strip.fill(look.background.toQColor());
        // A strip of space labels is plain background.
        QCOMPARE(bare.copy(0, 30, 70, 14), strip);
        // One label at a time: its ink lies within its own column.
        for (int i = 0; i < 5; ++i) {
            TDipSwitchLook one = look;
            one.labels = QStringList(5, QStringLiteral(" "));
            // labels.value(i) gives an empty string for i = 1, 3 and 4, where the switch's number
            // is expected, so every pass must find ink.
            one.labels[i] = look.labels.value(i);
            const QImage labelled = RenderDipSwitch(one);
            QRect inked;
            for (int y = 30; y < 44; ++y)
                for (int x = 0; x < 70; ++x)
                    if (labelled.pixel(x, y) != bare.pixel(x, y))
                        inked |= QRect(x, y, 1, 1);
            QVERIFY2(!inked.isEmpty(), qPrintable(QString::number(i)));
            // The ink must stay within column i of the strip, the 14 pixels from i * 14.
            QVERIFY2(QRect(i * 14, 30, 14, 14).contains(inked), qPrintable(QString::number(i)));
        }
    }

    void designSetsTheBank()
    {
        // Registered here too, besides initTestCase.
        RegisterSetupCtrls();
        TBankForm form;
        // Value 17 is 0b10001 and BaseColor $0000FF is expected to read as clRed; the bank is
        // placed inside a TRadioPanel.
        const QStringList problems = LoadDesignData(&form, R"({
            "class": "TBankForm", "name": "Form", "components": [
            {"name": "Panel", "class": "TRadioPanel", "properties": {"Visible": true}},
            {"name": "Bank", "class": "TDipSwitch", "parent": "Panel", "properties": {
                "Left": 4, "Top": 6, "Width": 70, "Height": 44, "Count": 5, "Value": 17,
                "Labels": ["A4", "A5", "A6", "A7", "A8"], "BaseColor": "$0000FF",
                "SwitchColor": "clYellow", "BorderStyle": "bsNone", "OnClick": "BankClick"}}]})",
                                                    "bank.json");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        auto *bank = form.findChild<TDipSwitch *>("Bank");
        QVERIFY(bank);
        QCOMPARE(bank->geometry(), QRect(4, 6, 70, 44));
        QCOMPARE(bank->count(), 5);
        QCOMPARE(bank->value(), 17);
        QCOMPARE(bank->labels(), QStringList({"A4", "A5", "A6", "A7", "A8"}));
        QCOMPARE(bank->baseColor(), clRed);
        QCOMPARE(bank->switchColor(), clYellow);
        QCOMPARE(bank->borderStyle(), bsNone);
        // Flipping switch 1 of 0b10001 gives 0b10011 = 19, which BankClick records, showing the
        // design's OnClick was bound.
        bank->FlipSwitch(1);
        QCOMPARE(form.seen, QList<int>({19}));
    }

    // A click flips the switch pressed and released on; OnClick sees the new
    // value. A press on one and a release on another flips nothing.
    void clicks_data()
    {
        QTest::addColumn<int>("pressX");
        QTest::addColumn<int>("releaseX");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("current");
        // With 14-pixel columns x 7 is switch 1, x 69 is switch 5 at y 40 in its label, x 28 and
        // 41 are the two ends of switch 3, and x 7 and 21 lie in different columns.
        QTest::newRow("first switch") << 7 << 7 << 0b00001 << 0;
        QTest::newRow("last switch, on its label") << 69 << 69 << 0b10000 << 4;
        QTest::newRow("edge of the third") << 28 << 41 << 0b00100 << 2;
        QTest::newRow("pressed on one, released on another") << 7 << 21 << 0 << 0;
    }

    void clicks()
    {
        QFETCH(int, pressX);
        QFETCH(int, releaseX);
        ShownBank shown;
        QList<int> seen;
        // The handler is bound directly with a lambda instead of through a design.
        shown.bank->setOnClick(TNotifyEvent(
            [&seen](QObject *sender) { seen << qobject_cast<TDipSwitch *>(sender)->value(); }));
        QTest::mousePress(shown.bank, Qt::LeftButton, {}, QPoint(pressX, 40));
        QTest::mouseRelease(shown.bank, Qt::LeftButton, {}, QPoint(releaseX, 40));
        QTEST(shown.bank->value(), "value");
        QTEST(shown.bank->current(), "current");
        QFETCH(int, value);
        // OnClick fires only when a switch flips; each row flips a switch that was off, so a
        // non-zero value means exactly one call.
        QCOMPARE(seen, value ? QList<int>{value} : QList<int>{});
        // Clicking does not take the focus.
        QVERIFY(!shown.bank->hasFocus());
    }

    // Arrows choose the switch, Space flips it, and the frame follows.
    void keyboard()
    {
        ShownBank shown;
        QVERIFY(shown.focus());
        TDipSwitch *bank = shown.bank;
        // Left at the first switch stays there, just as Right after End stays at the last.
        QTest::keyClick(bank, Qt::Key_Left);
        QCOMPARE(bank->current(), 0);
        QTest::keyClick(bank, Qt::Key_Right);
        QTest::keyClick(bank, Qt::Key_Right);
        QCOMPARE(bank->current(), 2);
        QTest::keyClick(bank, Qt::Key_Space);
        QCOMPARE(bank->value(), 0b00100);
        QTest::keyClick(bank, Qt::Key_End);
        QTest::keyClick(bank, Qt::Key_Right);
        QCOMPARE(bank->current(), 4);
        QTest::keyClick(bank, Qt::Key_Space);
        QCOMPARE(bank->value(), 0b10100);
        QTest::keyClick(bank, Qt::Key_Home);
        QCOMPARE(bank->current(), 0);
        // look() reports the current switch as focused, and the grabbed widget must draw exactly
        // what RenderDipSwitch draws for that look.
        QCOMPARE(bank->look().focused, 0);
        const QImage shot = bank->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot, RenderDipSwitch(bank->look()));
    }

    // What a screen reader sees: a grouping of check boxes named "switch N",
    // checked as the switches are on, the current one focused, pressed by
    // their toggle action.
    void accessibleTree()
    {
        ShownBank shown;
        TDipSwitch *bank = shown.bank;
        // The test expects label "1" on switch 1 not to be repeated in its name, an empty label to
        // add nothing, and "A6" to follow a comma.
        bank->setLabels({"1", "", "A6"});
        bank->setValue(0b00100);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(bank);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Grouping);
        QCOMPARE(iface->childCount(), 5);
        QStringList names;
        QList<bool> checked;
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface *child = iface->child(i);
            QVERIFY(child);
            QCOMPARE(child->role(), QAccessible::CheckBox);
            QCOMPARE(child->parent(), iface);
            QCOMPARE(iface->indexOfChild(child), i);
            QVERIFY(child->state().checkable);
            names << child->text(QAccessible::Name);
            checked << bool(child->state().checked);
        }
        QCOMPARE(names,
                 QStringList({"switch 1", "switch 2", "switch 3, A6", "switch 4", "switch 5"}));
        QCOMPARE(checked, QList<bool>({false, false, true, false, false}));
        QCOMPARE(iface->child(2)->text(QAccessible::Value), QStringLiteral("on"));
        const QRect column = iface->child(3)->rect();
        // The child's rect is switch 4's column in global coordinates: x 42 to 55 over all 44
        // rows.
        QCOMPARE(column, QRect(bank->mapToGlobal(QPoint(42, 0)), QSize(14, 44)));
        QCOMPARE(iface->childAt(column.center().x(), column.center().y()), iface->child(3));

        // No switch is the focus child until the bank has focus; then the current switch, the
        // first one, is.
        QVERIFY(!iface->focusChild());
        QVERIFY(shown.focus());
        QCOMPARE(iface->focusChild(), iface->child(0));
        QVERIFY(iface->child(0)->state().focused);
        QTest::keyClick(bank, Qt::Key_Right);
        QCOMPARE(iface->focusChild(), iface->child(1));
        QVERIFY(!iface->child(0)->state().focused);

        QAccessibleActionInterface *action = iface->child(3)->actionInterface();
        QVERIFY(action);
        // Toggling switch 4 through accessibility flips it, 0b00100 becoming 0b01100, and makes it
        // the current switch.
        action->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(bank->value(), 0b01100);
        QVERIFY(iface->child(3)->state().checked);
        QCOMPARE(iface->focusChild(), iface->child(3));

        // Fewer switches: the interfaces of the ones gone are no longer valid.
        const QAccessible::Id last = QAccessible::uniqueId(iface->child(4));
        bank->setCount(2);
        QCOMPARE(iface->childCount(), 2);
        QVERIFY(iface->child(1));
        QVERIFY(!iface->child(2));
        QVERIFY(!QAccessible::accessibleInterface(last));
    }

    // The list's entry i is the switch value i; a value without an entry
    // shows none, and no entry leaves the switches.
    void listInStep_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("chosen"); // -1: the switches change instead
        QTest::addColumn<int>("flipped");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("index");
        // Entry i stands for switch value i; the bank starts at 0b100 with entry 4 chosen.
        // Choosing 5 sets 0b101; flipping switch 1 makes 0b110 = 6, which is entry 6 with eight
        // entries and no entry with five.
        QTest::newRow("an entry sets the switches") << 8 << 5 << -1 << 0b101 << 5;
        QTest::newRow("a flip chooses the entry") << 8 << -1 << 1 << 0b110 << 6;
        QTest::newRow("switches without an entry show none") << 5 << -1 << 1 << 0b110 << -1;
    }

    void listInStep()
    {
        QFETCH(int, entries);
        QFETCH(int, chosen);
        QFETCH(int, flipped);
        TForm window;
        auto *list = new TComboBox(window.clientArea());
        QStringList items;
        for (int i = 0; i < entries; ++i)
            items << QStringLiteral("%1h").arg(0x200 + 0x10 * i, 0, 16);
        list->setItems(items);
        auto *bank = new TDipSwitch(window.clientArea());
        bank->setCount(3);
        bank->setValue(0b100);
        // Entry 4 matches the starting value 0b100, so list and bank start in step.
        list->setItemIndex(4);
        if (chosen >= 0) {
            list->setItemIndex(chosen);
            DipSwitchListChanged(list, bank);
        } else {
            bank->FlipSwitch(flipped);
            DipSwitchChanged(list, bank);
        }
        QTEST(bank->value(), "value");
        QTEST(list->itemIndex(), "index");
        // Choosing no entry must leave the value the row produced.
        list->setItemIndex(-1);
        DipSwitchListChanged(list, bank);
        QTEST(bank->value(), "value");
        // Each helper is called with one side null; the test only requires that these calls
        // return.
        DipSwitchListChanged(nullptr, bank);
        DipSwitchChanged(list, nullptr);
    }
};

OFFSCREEN_TEST_MAIN(tst_DipSwitch)
#include "tst_dipswitch.moc"
