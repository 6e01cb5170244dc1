// Every option without a mouse, opened from the Settings menu by its mnemonics:
// where the focus lands when a pop-up opens, the pop-up's tab order with its
// focus shown, and the list and the jumper drawing switched by keys, each
// keeping the other in step.

#include "OffscreenMain.h"
#include "ShownProduct.h"
#include "TBoardHighlight.h"
#include "TComboBox.h"
#include "TJumper.h"
#include "TMainForm.h"
#include "TMenu.h"
#include "TPopupForm.h"
#include "TestSupport.h"

#include <QPlainTextEdit>
#include <QPushButton>

class tst_Keyboard : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMainForm> form;

    bool showForm()
    {
        form = ShowProduct();
        return form != nullptr;
    }

    // Opens the highlight's pop-up from the keyboard: Alt+S opens the Settings
    // menu, the mnemonic of the highlight's title chooses its entry.
    TPopupForm *open(const QString &highlight)
    {
        auto *h = form->findChild<TBoardHighlight *>(highlight);
        if (!h)
            return nullptr;
        const QString title = h->title();
        const qsizetype amp = title.indexOf(QLatin1Char('&'));
        if (amp < 0 || amp + 1 >= title.size())
            return nullptr;
        const auto letter = Qt::Key(title.at(amp + 1).toUpper().unicode());
        if (!ChooseFromMenu(form.get(), Qt::Key_S, letter))
            return nullptr;
        const bool up = QTest::qWaitFor(
            [h] { return h->popup() && QApplication::activeWindow() == h->popup(); });
        return up && h->pinned() ? h->popup() : nullptr;
    }

    static QString focusName()
    {
        const QWidget *w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }

    static QImage shot(QWidget *w) { return w->grab().toImage(); }

    // The product's option groups: highlight, list and jumper drawing.
    static void groups()
    {
        QTest::addColumn<QString>("highlight");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("jumper");
        for (const ProductGroup &g : ProductGroups)
            QTest::addRow("%s pins: %s", g.pins == 2 ? "two" : "three", g.caption)
                << g.highlight << g.list << g.jumper;
    }

private slots:
    // A caret that never blinks, so a focused text box always shows it.
    void initTestCase() { QApplication::setCursorFlashTime(0); }
    void cleanup() { form.reset(); }

    // Opening puts the focus on the list; Tab then walks list, jumper, text,
    // Previous, Next, Done and back to the list, Shift+Tab the other way.
    // Each control looks different while it has the focus.
    void tabOrder_data() { groups(); }

    void tabOrder()
    {
        QFETCH(QString, highlight);
        QFETCH(QString, list);
        QFETCH(QString, jumper);
        QVERIFY(showForm());
        TPopupForm *popup = open(highlight);
        QVERIFY(popup);
        QTRY_COMPARE(focusName(), list);
        QCOMPARE(QApplication::focusWidget()->window(), popup);

        const QStringList forward = {list,         jumper,       "StatusMemo", "PreviousButton",
                                     "NextButton", "DoneButton", list};
        for (qsizetype i = 1; i < forward.size(); ++i) {
            QWidget *was = QApplication::focusWidget();
            const QImage focused = shot(was);
            QTest::keyClick(was, Qt::Key_Tab);
            QCOMPARE(focusName(), forward.at(i));
            QVERIFY2(shot(was) != focused, qPrintable(forward.at(i - 1)));
        }
        for (qsizetype i = forward.size() - 2; i >= 0; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QCOMPARE(focusName(), forward.at(i));
        }
    }

    // The arrow keys change the option at once, and the list's change
    // handler puts the jumper where the option wants it.
    void arrowKeysChangeTheOption_data()
    {
        QTest::addColumn<QString>("highlight");
        QTest::addColumn<QString>("jumper");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("cap");
        const QList<int> down = {Qt::Key_Down};
        const QList<int> downUp = {Qt::Key_Down, Qt::Key_Up};
        QTest::newRow("Digital Interrupt enabled") << "IRQDHighlight1"
                                                   << "IRQDJumper" << down << 1 << "closed";
        QTest::newRow("Digital Interrupt disabled again") << "IRQDHighlight1"
                                                          << "IRQDJumper" << downUp << 0 << "open";
        QTest::newRow("Buffer Enabling by software") << "BENHighlight"
                                                     << "ClockJumper" << down << 1 << "cap on TST";
        QTest::newRow("Buffer Enabling always again")
            << "BENHighlight"
            << "ClockJumper" << downUp << 0 << "cap on BEN";
        QTest::newRow("Interrupt Source internal") << "IntHighLight"
                                                   << "IntJumper" << down << 1 << "cap on INT";
    }

    void arrowKeysChangeTheOption()
    {
        QFETCH(QString, highlight);
        QFETCH(QString, jumper);
        QFETCH(QList<int>, keys);
        QFETCH(int, index);
        QFETCH(QString, cap);
        QVERIFY(showForm());
        QVERIFY(open(highlight));
        QTRY_VERIFY(qobject_cast<TComboBox *>(QApplication::focusWidget()));
        auto *list = qobject_cast<TComboBox *>(QApplication::focusWidget());
        QVERIFY(list);
        auto *drawing = form->findChild<TJumper *>(jumper);
        QVERIFY(drawing);
        for (int key : keys)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(list->itemIndex(), index);
        QCOMPARE(drawing->StateWords(), cap);
        QCOMPARE(QApplication::focusWidget(), list);
    }

    // One Tab reaches the jumper drawing; Space switches it as a click does,
    // and its click handler puts the list on the matching entry.
    void spaceSwitchesTheJumper_data()
    {
        QTest::addColumn<QString>("highlight");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("cap");
        QTest::addColumn<int>("index");
        QTest::newRow("Digital Interrupt") << "IRQDHighlight1"
                                           << "IRQDBox"
                                           << "closed" << 1;
        // Taken off, the cap goes on the pair labelled TST: it never stays off.
        QTest::newRow("Buffer Enabling") << "BENHighlight"
                                         << "ClockBox"
                                         << "cap on TST" << 1;
        QTest::newRow("Timer Interrupt") << "IRQTHighlight"
                                         << "IRQTBox"
                                         << "closed" << 1;
    }

    void spaceSwitchesTheJumper()
    {
        QFETCH(QString, highlight);
        QFETCH(QString, list);
        QFETCH(QString, cap);
        QFETCH(int, index);
        QVERIFY(showForm());
        QVERIFY(open(highlight));
        QTRY_COMPARE(focusName(), list);
        auto *box = qobject_cast<TComboBox *>(QApplication::focusWidget());
        QVERIFY(box);
        QCOMPARE(box->itemIndex(), 0);
        QTest::keyClick(box, Qt::Key_Tab);
        auto *drawing = qobject_cast<TJumper *>(QApplication::focusWidget());
        QVERIFY(drawing);
        QTest::keyClick(drawing, Qt::Key_Space);
        QCOMPARE(drawing->StateWords(), cap);
        QCOMPARE(box->itemIndex(), index);
        QCOMPARE(QApplication::focusWidget(), drawing);
    }

    // The explanation can be read and scrolled from the keyboard, but not
    // changed.
    void textIsReadOnlyAndKeyboardReadable()
    {
        QVERIFY(showForm());
        TPopupForm *popup = open(QStringLiteral("IntHighLight"));
        QVERIFY(popup);
        auto *memo = popup->findChild<QPlainTextEdit *>(QStringLiteral("StatusMemo"));
        QVERIFY(memo);
        const QString text = memo->toPlainText();
        memo->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(memo->hasFocus());
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(memo->textCursor().position(), text.size());
        QTest::keyClicks(memo, QStringLiteral("xy"));
        QCOMPARE(memo->toPlainText(), text);
        QVERIFY(memo->isReadOnly());
    }

    // Done from the keyboard hands the focus back to the ring the pop-up
    // belongs to, in the main window, and the ring shows it. Enter on the
    // ring opens the pop-up again, pinned, with the focus on the list; so
    // does the menu entry.
    void doneFromTheKeyboardReturnsTheFocusToTheRing_data() { groups(); }

    void doneFromTheKeyboardReturnsTheFocusToTheRing()
    {
        QFETCH(QString, highlight);
        QFETCH(QString, list);
        QVERIFY(showForm());
        auto *ring = form->findChild<TBoardHighlight *>(highlight);
        QVERIFY(ring);
        const QImage unfocused = shot(ring);
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
            TPopupForm *popup = open(highlight);
            QVERIFY(popup);
            auto *done = popup->findChild<QPushButton *>("DoneButton");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QCOMPARE(QApplication::focusWidget(), done);
            QTest::keyClick(done, Qt::Key_Space);
            QTRY_VERIFY(!popup->isVisible());
            QTRY_COMPARE(QApplication::focusWidget(), ring);
            QVERIFY(ring->focusMarkShown());
            QVERIFY(shot(ring) != unfocused);

            QTest::keyClick(ring, key);
            QTRY_COMPARE(QApplication::activeWindow(), popup);
            QVERIFY(ring->pinned());
            QTRY_COMPARE(focusName(), list);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QTest::keyClick(done, Qt::Key_Space);
            QTRY_COMPARE(QApplication::focusWidget(), ring);
        }
        // Opened again from the menu, the list has the focus, not Done.
        QVERIFY(open(highlight));
        QTRY_COMPARE(focusName(), list);
    }

    // A pop-up closed with the focus on Done and opened again from the menu
    // has the focus on its list, as the first time.
    void reopeningFromTheMenuFocusesTheList_data() { groups(); }

    void reopeningFromTheMenuFocusesTheList()
    {
        QFETCH(QString, highlight);
        QFETCH(QString, list);
        QVERIFY(showForm());
        TPopupForm *popup = open(highlight);
        QVERIFY(popup);
        popup->findChild<QPushButton *>("DoneButton")->setFocus(Qt::TabFocusReason);
        QVERIFY(popup->close());
        QTRY_VERIFY(QApplication::activeWindow() == form.get());
        QCOMPARE(open(highlight), popup);
        QTRY_COMPARE(focusName(), list);
    }

    // Tab walks the rings in the order of their menu entries, round and
    // round, and shows which ring it is on. The first Tab after start-up
    // reaches the first ring; until then no ring has the focus.
    void tabWalksTheRingsInMenuOrder()
    {
        QVERIFY(showForm());
        QTRY_COMPARE(QApplication::activeWindow(), form.get());
        QVERIFY2(!qobject_cast<TBoardHighlight *>(QApplication::focusWidget()),
                 qPrintable(focusName()));
        QStringList entries;
        for (int i = 0; i < form->menu()->Count(); ++i) {
            const TMenuItem *group = form->menu()->Items(i);
            if (group->text() == QLatin1String("&Settings")) {
                for (int j = 0; j < group->Count(); ++j)
                    entries << group->Items(j)->text();
            }
        }
        QCOMPARE(entries.size(), 4);
        qsizetype at = -1;
        for (int i = 0; i < 6; ++i) {
            QWidget *from = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
            QTest::keyClick(from, Qt::Key_Tab);
            auto *ring = qobject_cast<TBoardHighlight *>(QApplication::focusWidget());
            QVERIFY2(ring, qPrintable(focusName()));
            QVERIFY(ring->focusMarkShown());
            const qsizetype k = entries.indexOf(ring->title());
            QCOMPARE(k, (at + 1) % entries.size());
            at = k;
        }
    }

    // A ring the focus reaches other than by the keyboard looks as it always
    // does: after Done clicked with the pointer it has the focus, unmarked.
    void focusAfterAPointerDoneIsNotShown()
    {
        QVERIFY(showForm());
        auto *ring = form->findChild<TBoardHighlight *>("BENHighlight");
        const QImage unfocused = shot(ring);
        TPopupForm *popup = open("BENHighlight");
        QVERIFY(popup);
        auto *done = popup->findChild<QPushButton *>("DoneButton");
        QTest::mouseClick(done, Qt::LeftButton);
        QTRY_VERIFY(!popup->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), ring);
        QVERIFY(!ring->focusMarkShown());
        QCOMPARE(shot(ring), unfocused);
    }
};

OFFSCREEN_TEST_MAIN(tst_Keyboard)
#include "tst_keyboard.moc"
