/*
 * Checks that menu keys still work when every spontaneous key press and release is held back and
 * handed on late, as a screen reader's bridge does. Each test gets a fresh window from init(): one
 * menu with one entry, and a focused line edit. Each test then calls handOn() after every click,
 * so the late copies arrive before the next check.
 */
#include "HeldBackKeys.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

// Holds back keys as Qt's accessibility bridge does while a screen reader
// listens: each key from the window system is kept, and handOn() posts a copy
// to the receiver it had. Shortcuts have acted on the key meanwhile.
class HoldingBack : public QObject
{
public:
    // Only spontaneous key events are held, and the copies handOn() posts are not spontaneous, so
    // they pass this filter instead of being held again.
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (!event->spontaneous() ||
            (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // The filter returns true, so the original is not delivered; the copy keeps its key,
        // modifiers, native codes and text for the later delivery.
        m_held.append({receiver, new QKeyEvent(key->type(), key->key(), key->modifiers(),
                                               key->nativeScanCode(), key->nativeVirtualKey(),
                                               key->nativeModifiers(), key->text())});
        return true;
    }

    void handOn()
    {
        // The QPointer reads null once its receiver is deleted, and that copy is then deleted
        // instead of posted.
        for (const auto &[receiver, copy] : std::as_const(m_held)) {
            if (receiver)
                QCoreApplication::postEvent(receiver, copy);
            else
                delete copy;
        }
        m_held.clear();
        // Delivers the posted copies at once, so the checks right after handOn() see their effect.
        QCoreApplication::sendPostedEvents();
    }

private:
    QList<std::pair<QPointer<QObject>, QKeyEvent *>> m_held;
};

class tst_HeldBackKeys : public QObject
{
    Q_OBJECT

private slots:
    // The bridge comes after the program's own filter, as it does when a
    // screen reader starts listening.
    void initTestCase()
    {
        HeldBackKeys::Install();
        qApp->installEventFilter(&m_bridge);
    }

    void init()
    {
        m_main.reset(new QMainWindow);
        m_menu = m_main->menuBar()->addMenu(QStringLiteral("&Settings"));
        m_entry = m_menu->addAction(QStringLiteral("&Timer Interrupt"));
        m_edit = new QLineEdit(m_main.get());
        m_main->setCentralWidget(m_edit);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        m_main->activateWindow();
        m_edit->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), m_edit);
    }

    // Deleting the window also deletes its menu, entry and line edit, so those raw pointers are
    // only valid until the next init().
    void cleanup() { m_main.reset(); }

    void altLetterThenEntryLetterChoosesTheEntry()
    {
        QSignalSpy chosen(m_entry, &QAction::triggered);
        QTest::keyClick(m_main->windowHandle(), Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(m_menu->isVisible());
        m_bridge.handOn();
        // The late Alt+S copies reach the open menu and must not close it.
        QVERIFY2(m_menu->isVisible(), "the held-back Alt closed the menu");
        QTest::keyClick(m_menu->windowHandle(), Qt::Key_T);
        m_bridge.handOn();
        QTRY_COMPARE(chosen.count(), 1);
    }

    void altAloneReachesTheMenuBar()
    {
        QTest::keyClick(m_main->windowHandle(), Qt::Key_Alt);
        m_bridge.handOn();
        QCOMPARE(QApplication::focusWidget(), m_main->menuBar());
    }

    void altInAnOpenMenuClosesIt()
    {
        QTest::keyClick(m_main->windowHandle(), Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(m_menu->isVisible());
        m_bridge.handOn();
        QTest::keyClick(m_menu->windowHandle(), Qt::Key_Alt);
        m_bridge.handOn();
        QTRY_VERIFY(!m_menu->isVisible());
    }

private:
    HoldingBack m_bridge;
    std::unique_ptr<QMainWindow> m_main;
    QMenu *m_menu = nullptr;
    QAction *m_entry = nullptr;
    QLineEdit *m_edit = nullptr;
};

QTEST_MAIN(tst_HeldBackKeys)
#include "tst_heldbackkeys.moc"
