/*
 * Tests the Windows-style message box layer built on QMessageBox: how a flag word becomes buttons,
 * default and escape buttons, an icon and the stay-on-top hint, and how the standard button
 * clicked maps back to an ID answer. CreateMessageBox hands back a box that the test owns and
 * inspects without running it. MessageBox runs a box modally and returns the answer, unless an
 * answerer is installed, which then receives the text, caption and flag word in place of any box.
 */
#include "MessageBox.h"

#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

class tst_MessageBox : public QObject
{
    Q_OBJECT

private slots:
    // Rows mix raw flag words with words built from the MB_ constants; the expected escape button
    // is Cancel or No where the box has one, and otherwise its only button.
    void flagWords_data()
    {
        QTest::addColumn<unsigned>("flags");
        QTest::addColumn<QList<int>>("buttons");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<int>("escapeButton");
        QTest::addColumn<int>("icon");
        QTest::addColumn<bool>("topmost");
        using B = QMessageBox;
        QTest::newRow("0x50030: OK, exclamation, topmost, foreground")
            << 0x50030u << QList<int>{B::Ok} << int(B::Ok) << int(B::Ok) << int(B::Warning) << true;
        QTest::newRow("0x50135: Retry/Cancel, Cancel default")
            << 0x50135u << QList<int>{B::Retry, B::Cancel} << int(B::Cancel) << int(B::Cancel)
            << int(B::Warning) << true;
        QTest::newRow("Yes/No, question")
            << unsigned(MB_YESNO | MB_ICONQUESTION) << QList<int>{B::Yes, B::No} << int(B::Yes)
            << int(B::No) << int(B::Question) << true;
        QTest::newRow("error box") << unsigned(MB_OK | MB_ICONERROR) << QList<int>{B::Ok}
                                   << int(B::Ok) << int(B::Ok) << int(B::Critical) << true;
        QTest::newRow("MB_OK") << unsigned(MB_OK) << QList<int>{B::Ok} << int(B::Ok) << int(B::Ok)
                               << int(B::NoIcon) << true;
        // An icon flag with no button flag still yields a single OK button.
        QTest::newRow("MB_ICONQUESTION") << unsigned(MB_ICONQUESTION) << QList<int>{B::Ok}
                                         << int(B::Ok) << int(B::Ok) << int(B::Question) << true;
        QTest::newRow("Yes/No/Cancel, third default")
            << unsigned(MB_YESNOCANCEL | MB_DEFBUTTON3) << QList<int>{B::Yes, B::No, B::Cancel}
            << int(B::Cancel) << int(B::Cancel) << int(B::NoIcon) << true;
        QTest::newRow("OK/Cancel, second default")
            << unsigned(MB_OKCANCEL | MB_DEFBUTTON2) << QList<int>{B::Ok, B::Cancel}
            << int(B::Cancel) << int(B::Cancel) << int(B::NoIcon) << true;
        QTest::newRow("Retry/Cancel, first default")
            << unsigned(MB_RETRYCANCEL) << QList<int>{B::Retry, B::Cancel} << int(B::Retry)
            << int(B::Cancel) << int(B::NoIcon) << true;
        QTest::newRow("foreground alone")
            << unsigned(MB_SETFOREGROUND | MB_ICONINFORMATION) << QList<int>{B::Ok} << int(B::Ok)
            << int(B::Ok) << int(B::Information) << true;
        QTest::newRow("topmost alone") << unsigned(MB_TOPMOST) << QList<int>{B::Ok} << int(B::Ok)
                                       << int(B::Ok) << int(B::NoIcon) << true;
        // With only one button there is no third to make default, and OK becomes the default.
        QTest::newRow("default past the last button falls back to the last")
            << unsigned(MB_OK | MB_DEFBUTTON3) << QList<int>{B::Ok} << int(B::Ok) << int(B::Ok)
            << int(B::NoIcon) << true;
    }

    void flagWords()
    {
        QFETCH(unsigned, flags);
        QFETCH(QList<int>, buttons);
        QFETCH(int, defaultButton);
        QFETCH(int, escapeButton);
        QFETCH(int, icon);
        QFETCH(bool, topmost);
        std::unique_ptr<QMessageBox> box(CreateMessageBox("text", "caption", flags));
        QCOMPARE(box->text(), QString("text"));
        QCOMPARE(box->windowTitle(), QString("caption"));
        QList<int> shown;
        for (QAbstractButton *b : box->buttons())
            shown << int(box->standardButton(b));
        // Both lists are sorted, so the check does not depend on the order in which QMessageBox
        // returns its buttons.
        std::sort(shown.begin(), shown.end());
        std::sort(buttons.begin(), buttons.end());
        QCOMPARE(shown, buttons);
        // standardButton maps the default and escape buttons back to StandardButton values, so
        // they compare with the table's ints.
        QCOMPARE(int(box->standardButton(box->defaultButton())), defaultButton);
        QCOMPARE(int(box->standardButton(box->escapeButton())), escapeButton);
        QCOMPARE(int(box->icon()), icon);
        // Every box stays in front of the program's windows, the stay-on-top
        // ones included, whatever its flag word says.
        QCOMPARE(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint), topmost);
    }

    void answersMapToButtonIds_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("answer");
        // Each standard button the box can end with maps to its Win32-style ID; the box argument
        // is null here, so the mapping rests on the button value alone.
        QTest::newRow("ok") << int(QMessageBox::Ok) << int(IDOK);
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << int(IDCANCEL);
        QTest::newRow("retry") << int(QMessageBox::Retry) << int(IDRETRY);
        QTest::newRow("yes") << int(QMessageBox::Yes) << int(IDYES);
        QTest::newRow("no") << int(QMessageBox::No) << int(IDNO);
    }

    void answersMapToButtonIds()
    {
        QFETCH(int, button);
        QFETCH(int, answer);
        QCOMPARE(MessageBoxAnswer(nullptr, button), answer);
    }

    // A real modal box, answered by pressing its default button.
    void modalBoxReturnsTheChosenButton()
    {
        // The timer fires once MessageBox's modal loop is running, so the box is then the active
        // modal widget; clicking its default button ends that loop.
        QTimer::singleShot(0, [] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            box->defaultButton()->click();
        });
        // IDCANCEL is expected because this Retry/Cancel flag word makes Cancel the default button
        // that the timer clicks.
        QCOMPARE(MessageBox("Retry?", "Total A/D failure", 0x50135), IDCANCEL);
    }

    void answererReplacesTheBox()
    {
        QString seen;
        // The answerer takes the place of the box: no window opens and its return value becomes
        // MessageBox's result. Flags are printed in hexadecimal, so MB_YESNO appears as 4.
        SetMessageBoxAnswerer([&](const QString &text, const QString &caption, unsigned flags) {
            seen = QString("%1|%2|%3").arg(text, caption).arg(flags, 0, 16);
            return IDYES;
        });
        QCOMPARE(MessageBox("Synchronize?", "Confirm", MB_YESNO), IDYES);
        QCOMPARE(seen, QString("Synchronize?|Confirm|4"));
        // An empty function clears the answerer, so MessageBox shows real boxes again afterwards.
        SetMessageBoxAnswerer({});
    }
};

QTEST_MAIN(tst_MessageBox)
#include "tst_messagebox.moc"
