// No text is cut off: in every window both products build, each label's and
// button's text, measured in the font it is drawn with (the design's families
// mapped onto installed ones), fits the area the control draws it in, and that
// area is not clipped by the controls around it. Windows are at their designed
// size: the screen asks for no scaling.

#include "OffscreenMain.h"
#include "ProductLife.h"
#include "Screen.h"
#include "TDemoForm.h"
#include "TMainForm.h"
#include "TPCIForm.h"
#include "TTechForm.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <memory>

using namespace ProductLife;

namespace {

// The text as shown: a button shows "&x" as an underlined x, "&&" as "&".
QString shownText(const QWidget *w, QString text)
{
    const auto *label = qobject_cast<const QLabel *>(w);
    const bool mnemonic = !label || label->buddy();
    if (mnemonic)
        text.replace(QLatin1String("&&"), QStringLiteral("\x01"))
            .remove(u'&')
            .replace(u'\x01', u'&');
    return text;
}

// Where the control draws its text: a label within its contents and margin, a
// push button within the contents its style leaves inside the bevel.
QRect textArea(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        const int m = label->margin();
        return label->contentsRect().adjusted(m, m, -m, -m);
    }
    if (const auto *button = qobject_cast<const QPushButton *>(w)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.features = QStyleOptionButton::None;
        if (button->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (button->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        option.text = button->text();
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    return w->contentsRect();
}

Qt::Alignment alignmentOf(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->alignment();
    return Qt::AlignCenter;
}

// What is wrong with one control's text, or nothing.
QString cutOff(const QWidget *w, const QWidget *window)
{
    const QString raw = qobject_cast<const QLabel *>(w)
                            ? static_cast<const QLabel *>(w)->text()
                            : static_cast<const QAbstractButton *>(w)->text();
    const QString text = shownText(w, raw);
    if (text.isEmpty())
        return QString();
    const QFontMetrics metrics(w->font());
    int width = 0;
    const QStringList lines = text.split(u'\n');
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const QSize need(width, metrics.height() * int(lines.size()));
    const QRect area = textArea(w);
    const QString where = QString::fromLatin1(w->metaObject()->className()) + u' ' +
                          w->objectName() + QStringLiteral(" \"") + text + QStringLiteral("\" (") +
                          w->font().family() + u' ' + QFontInfo(w->font()).family() + u')';
    if (need.width() > area.width() || need.height() > area.height())
        return where + QStringLiteral(": needs %1 x %2, has %3 x %4")
                           .arg(need.width())
                           .arg(need.height())
                           .arg(area.width())
                           .arg(area.height());
    // The text's own rectangle must show through every control around it.
    QRect shown = QStyle::alignedRect(w->layoutDirection(), alignmentOf(w), need, area);
    for (const QWidget *c = w; c != window; c = c->parentWidget()) {
        if (!c->rect().contains(shown))
            return where + QStringLiteral(": clipped by ") + c->objectName() +
                   QStringLiteral(" (%1,%2 %3 x %4 outside 0,0 %5 x %6)")
                       .arg(shown.x())
                       .arg(shown.y())
                       .arg(shown.width())
                       .arg(shown.height())
                       .arg(c->width())
                       .arg(c->height());
        shown.translate(c->pos());
    }
    return QString();
}

} // namespace

class tst_TextFit : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm> form;

private slots:
    void initTestCase()
    {
        quietenRaiseWarnings();
        SetScreenSizeOverride(QSize(640, 480));
    }

    void cleanup() { form.reset(); }

    void textsFit_data()
    {
        QTest::addColumn<QString>("product");
        // "main", "help", "tech", "pci", or the highlight whose pop-up it is.
        QTest::addColumn<QString>("window");
        const QStringList common = {"main", "help", "tech"};
        for (const QString &w : common + QStringList{"IRQDHighlight1", "BENHighlight",
                                                     "IRQTHighlight", "IntHighLight"})
            QTest::newRow(qPrintable("VX-7310 " + w)) << "VX-7310" << w;
        for (const QString &w :
             common + QStringList{"pci", "RangeHighlight", "ConvHighlight", "ModeHighlight1",
                                  "RefHighlight", "CalHighlight"})
            QTest::newRow(qPrintable("AX-1608 " + w)) << "AX-1608" << w;
    }

    void textsFit()
    {
        QFETCH(QString, product);
        QFETCH(QString, window);
        if (product == "VX-7310")
            form = std::make_unique<TMainForm>();
        else
            form = std::make_unique<TDemoForm>();
        QVERIFY(bringUp(form.get()));
        TSetupSupporter *sup = supporterOf(form.get());

        QWidget *shown = nullptr;
        if (window == "main") {
            shown = form.get();
        } else if (window == "help") {
            shown = sup->helpForm();
        } else if (window == "tech") {
            sup->techForm()->Show();
            shown = sup->techForm();
        } else if (window == "pci") {
            shown = sup->pciForm();
        } else {
            auto *h = form->findChild<TBoardHighlight *>(window);
            QVERIFY(h);
            h->OpenPinned();
            shown = h->popup();
        }
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowExposed(shown));

        QList<QWidget *> controls;
        for (QWidget *w : shown->findChildren<QWidget *>()) {
            if ((qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w)) &&
                w->isVisibleTo(shown) && w->window() == shown)
                controls << w;
        }
        QVERIFY(!controls.isEmpty());
        QStringList problems;
        for (const QWidget *w : std::as_const(controls)) {
            const QString problem = cutOff(w, shown);
            if (!problem.isEmpty())
                problems << problem;
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }
};

OFFSCREEN_TEST_MAIN(tst_TextFit)
#include "tst_textfit.moc"
