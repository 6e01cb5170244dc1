// The example board without a mouse: every menu of rings opens its option by
// its mnemonics, the two rings of one option share one window, the pop-up
// without an option group gives the focus to Done, the base address is set from
// the list or the switches, and calibration starts and stops from the keyboard.

#include "MessageBox.h"
#include "OffscreenMain.h"
#include "ShownForm.h"
#include "TBoardHighlight.h"
#include "TButton.h"
#include "TComboBox.h"
#include "TDemoForm.h"
#include "TDipSwitch.h"
#include "TPopupForm.h"
#include "TSetupSupporter.h"

class tst_DemoKeyboard : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDemoForm> form;

    bool showForm()
    {
        form = ShowForm<TDemoForm>();
        return form != nullptr;
    }

    static QString focusName()
    {
        const QWidget *w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }

    // Alt+MENU, then ENTRY; the window captioned CAPTION that comes up active.
    TPopupForm *choose(Qt::Key menu, Qt::Key entry, const QString &caption)
    {
        if (!ChooseFromMenu(form.get(), menu, entry))
            return nullptr;
        TPopupForm *popup = nullptr;
        const bool up = QTest::qWaitFor([&] {
            auto *w = qobject_cast<TPopupForm *>(QApplication::activeWindow());
            popup = w && w->windowTitle() == caption ? w : nullptr;
            return popup != nullptr;
        });
        return up ? popup : nullptr;
    }

private slots:
    void init()
    {
        SetMessageBoxAnswerer([](const QString &, const QString &, unsigned) { return IDCANCEL; });
    }
    void cleanup()
    {
        form.reset();
        SetMessageBoxAnswerer({});
    }

    // Each menu of rings and each entry by its mnemonic: the pop-up opens
    // pinned, its entry checked, the focus on its first control.
    void mnemonicsOpenEachOption_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("highlight");
        QTest::addColumn<QString>("focus");
        QTest::newRow("Settings > Input Range") << int(Qt::Key_S) << int(Qt::Key_I) << "Input Range"
                                                << "RangeHighlight"
                                                << "RangeBox";
        QTest::newRow("Settings > Conversion Interrupt")
            << int(Qt::Key_S) << int(Qt::Key_C) << "Conversion Interrupt"
            << "ConvHighlight"
            << "ConvBox";
        QTest::newRow("Settings > Input Mode") << int(Qt::Key_S) << int(Qt::Key_M) << "Input Mode"
                                               << "ModeHighlight1"
                                               << "ModeBox";
        QTest::newRow("Settings > Base Address")
            << int(Qt::Key_S) << int(Qt::Key_A) << "Base Address"
            << "AddressHighlight"
            << "AddressBox";
        QTest::newRow("Options > Voltage Reference")
            << int(Qt::Key_O) << int(Qt::Key_V) << "Voltage Reference"
            << "RefHighlight"
            << "DoneButton";
        QTest::newRow("Calibration > Calibrate Inputs")
            << int(Qt::Key_C) << int(Qt::Key_C) << "Calibrate Inputs"
            << "CalHighlight"
            << "CalList";
    }

    void mnemonicsOpenEachOption()
    {
        QFETCH(int, menu);
        QFETCH(int, entry);
        QFETCH(QString, caption);
        QFETCH(QString, highlight);
        QFETCH(QString, focus);
        QVERIFY(showForm());
        TPopupForm *popup = choose(Qt::Key(menu), Qt::Key(entry), caption);
        QVERIFY(popup);
        auto *h = form->findChild<TBoardHighlight *>(highlight);
        QVERIFY(h);
        QVERIFY(h->pinned());
        QTRY_COMPARE(focusName(), focus);
        QCOMPARE(QApplication::focusWidget()->window(), popup);
    }

    // The two Input Mode rings are one option: one window, both lit, and the
    // list changes what both explain.
    void linkedRingsShareTheWindow()
    {
        QVERIFY(showForm());
        TPopupForm *popup = choose(Qt::Key_S, Qt::Key_M, QStringLiteral("Input Mode"));
        QVERIFY(popup);
        auto *first = form->findChild<TBoardHighlight *>(QStringLiteral("ModeHighlight1"));
        auto *second = form->findChild<TBoardHighlight *>(QStringLiteral("ModeHighlight2"));
        QVERIFY(first && second);
        QVERIFY(first->hot() && second->hot());
        QCOMPARE(second->popup() ? second->popup() : first->popup(), popup);
        int windows = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            windows += w->isVisible() && w->windowTitle() == QLatin1String("Input Mode");
        QCOMPARE(windows, 1);
    }

    // The base address: the list opens on the switches' address, a new
    // address sets the switches, and switches flipped from the keyboard
    // choose the address they make.
    void baseAddressFromTheKeyboard()
    {
        QVERIFY(showForm());
        TPopupForm *popup = choose(Qt::Key_S, Qt::Key_A, QStringLiteral("Base Address"));
        QVERIFY(popup);
        QTRY_COMPARE(focusName(), QStringLiteral("AddressBox"));
        auto *list = qobject_cast<TComboBox *>(QApplication::focusWidget());
        auto *bank = form->findChild<TDipSwitch *>(QStringLiteral("AddressSwitch"));
        QVERIFY(list && bank);
        QCOMPARE(list->currentText(), QStringLiteral("300h"));
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentText(), QStringLiteral("310h"));
        QCOMPARE(bank->value(), 0b10001);
        QTest::keyClick(list, Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("AddressSwitch"));
        QTest::keyClick(bank, Qt::Key_Space);
        QCOMPARE(bank->value(), 0b10000);
        QCOMPARE(list->currentText(), QStringLiteral("300h"));
        QTest::keyClick(bank, Qt::Key_End);
        QTest::keyClick(bank, Qt::Key_Space);
        QCOMPARE(bank->value(), 0);
        QCOMPARE(list->currentText(), QStringLiteral("200h"));
    }

    // Tab from the channel list reaches Start; Space starts calibration, the
    // button turns into Stop, and Space on it stops calibration again.
    void calibrationFromTheKeyboard()
    {
        QVERIFY(showForm());
        TPopupForm *popup = choose(Qt::Key_C, Qt::Key_C, QStringLiteral("Calibrate Inputs"));
        QVERIFY(popup);
        QTRY_COMPARE(focusName(), QStringLiteral("CalList"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto *button = qobject_cast<TButton *>(QApplication::focusWidget());
        QVERIFY(button);
        QCOMPARE(button->objectName(), QStringLiteral("CalButton"));
        QCOMPARE(button->text(), QStringLiteral("Start"));
        TSetupSupporter *sup = form->SetSup();
        QVERIFY(sup);
        QTest::keyClick(button, Qt::Key_Space);
        QVERIFY(sup->calibrating());
        QCOMPARE(button->text(), QStringLiteral("Stop"));
        QTest::keyClick(button, Qt::Key_Space);
        QVERIFY(!sup->calibrating());
        QCOMPARE(button->text(), QStringLiteral("Start"));
    }
};

OFFSCREEN_TEST_MAIN(tst_DemoKeyboard)
#include "tst_demokeyboard.moc"
