#include "HeldBackKeys.h"

#include <QApplication>
#include <QMenu>
#include <QWindow>
#include <QtTest>

// A key held back while a screen reader looks at it comes as a posted copy to
// the window it was pressed in; a key from the window system comes
// spontaneous. A pop-up menu opened by a shortcut meanwhile is already up.
class tst_HeldBackKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { HeldBackKeys::Install(); }

    void heldBackKeyWhileAMenuIsOpen_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("pressedInTheMenu");
        QTest::addColumn<bool>("menuStaysOpen");
        QTest::newRow("Alt pressed in the main window leaves the menu open")
            << int(Qt::Key_Alt) << false << true;
        QTest::newRow("Alt pressed in the menu closes it") << int(Qt::Key_Alt) << true << false;
        QTest::newRow("Esc typed ahead in the main window reaches the menu")
            << int(Qt::Key_Escape) << false << false;
    }

    void heldBackKeyWhileAMenuIsOpen()
    {
        QFETCH(int, key);
        QFETCH(bool, pressedInTheMenu);
        QFETCH(bool, menuStaysOpen);
        QWidget main;
        main.resize(300, 200);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QMenu menu;
        menu.addAction(QStringLiteral("&Entry"));
        menu.popup(main.mapToGlobal(QPoint(10, 10)));
        QTRY_COMPARE(QApplication::activePopupWidget(), &menu);

        QWindow *window = pressedInTheMenu ? menu.windowHandle() : main.windowHandle();
        QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(menu.isVisible(), menuStaysOpen);
    }
};

QTEST_MAIN(tst_HeldBackKeys)
#include "tst_heldbackkeys.moc"
