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
#include "TextFit.h"

#include <QAbstractButton>
#include <QLabel>
#include <memory>

using namespace ProductLife;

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

        QVERIFY(!shown->findChildren<QLabel *>().isEmpty() ||
                !shown->findChildren<QAbstractButton *>().isEmpty());
        const QStringList problems = TextsCutOff(shown);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }
};

OFFSCREEN_TEST_MAIN(tst_TextFit)
#include "tst_textfit.moc"
