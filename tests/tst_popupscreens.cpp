// Pop-up places with real window frames and two monitors: the primary screen
// (1280 x 1024) and a second one to its right (1024 x 768 at x 1280). The
// platform draws a 2-pixel frame around every window.

#include "OffscreenMain.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TMainForm.h"
#include "TPopupForm.h"

#include <QScreen>
#include <memory>

// Where each pop-up's frame stands and how large its client area is when it
// is first shown, before the window system can have told it its frame.
class FirstShown : public QObject
{
public:
    FirstShown() { qApp->installEventFilter(this); }
    ~FirstShown() override { qApp->removeEventFilter(this); }

    QRect of(const QWidget *popup) const { return m_geometry.value(popup); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<TPopupForm *>(watched) &&
            !m_geometry.contains(watched))
            m_geometry.insert(watched, QRect(static_cast<QWidget *>(watched)->pos(),
                                             static_cast<QWidget *>(watched)->size()));
        return false;
    }

private:
    QHash<const QObject *, QRect> m_geometry;
};

class tst_PopupScreens : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMainForm> form;

private slots:
    void init() { QCursor::setPos(1279, 1023); }
    void cleanup() { form.reset(); }

    void screens()
    {
        const QList<QScreen *> screens = QGuiApplication::screens();
        QCOMPARE(screens.size(), 2);
        QCOMPARE(screens[1]->geometry(), QRect(1280, 0, 1024, 768));
    }

    // The window is placed by the board picture's place in the main window as
    // if that were a place on the screen showing the main window, and kept on
    // that screen with its frame. The first pop-up learns its frame only once
    // shown; one opened after another knows it beforehand, so it shows at
    // once where it stays. Places are relative to the screen.
    void placement_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QRect>("mainWindow"); // relative to the screen; empty: maximised
        QTest::addColumn<QPoint>("board");
        QTest::addColumn<QByteArray>("before"); // a pop-up opened first, if any
        QTest::addColumn<QByteArray>("highlight");
        QTest::addColumn<QRect>("frame");

        auto row = [](const char *name, int screen, QRect mainWindow, QPoint board,
                      const char *before, const char *highlight, QRect frame) {
            QTest::newRow(name) << screen << mainWindow << board << QByteArray(before)
                                << QByteArray(highlight) << frame;
        };
        // Maximised on the primary screen, the board picture moved from 10, 10
        // to 440, 362, and the pop-up opens where its panel was designed,
        // shifted as much: on the primary screen nothing changes.
        const QPoint primary(440, 362);
        row("primary: where designed", 0, {}, primary, "", "A1", {930, 752, 198, 212});
        row("primary: right edge, frame included", 0, {}, primary, "", "B", {1056, 752, 224, 215});
        row("primary: right edge, after another", 0, {}, primary, "A1", "B", {1056, 752, 224, 215});
        row("primary: no panel, 194 x 141 outside", 0, {}, primary, "", "N", {440, 700, 194, 141});
        row("primary: no panel, after another", 0, {}, primary, "A1", "N", {440, 700, 194, 141});
        const QPoint second(312, 234);
        row("second: bottom edge", 1, {}, second, "", "A1", {802, 556, 198, 212});
        row("second: right and bottom edges", 1, {}, second, "", "B", {800, 553, 224, 215});
        row("second: no panel", 1, {}, second, "B", "N", {312, 572, 194, 141});
        // A window just wider than the board: the panel designed at -82 puts
        // the pop-up left of the second screen, which pulls it back to its
        // own left edge.
        row("second: left edge", 1, {20, 50, 420, 330}, {12, 17}, "", "D", {0, 79, 199, 206});
    }

    void placement()
    {
        QFETCH(int, screen);
        QFETCH(QRect, mainWindow);
        QFETCH(QPoint, board);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, highlight);
        QFETCH(QRect, frame);
        QScreen *on = QGuiApplication::screens().value(screen);
        QVERIFY(on);
        const QPoint origin = on->geometry().topLeft();

        form = std::make_unique<TMainForm>(":/fixtures/popups.json");
        form->setPosition(poDesigned);
        if (mainWindow.isValid()) {
            form->setWindowStateValue(wsNormal);
            form->setGeometry(mainWindow.translated(origin));
        } else {
            form->setWindowStateValue(wsMaximized);
            form->setGeometry(QRect(origin + QPoint(40, 40), QSize(400, 300)));
        }
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCOMPARE(form->screen(), on);
        auto *picture = form->findChild<TBoardImage *>("BoardImage1");
        QTRY_COMPARE(picture->pos(), board);

        if (!before.isEmpty()) {
            auto *first = form->findChild<TBoardHighlight *>(before.constData());
            first->OpenPinned();
            QVERIFY(first->popup());
            QTRY_VERIFY(first->popup()->frameGeometry() != first->popup()->geometry());
        }
        auto *x = form->findChild<TBoardHighlight *>(highlight.constData());
        QVERIFY(x);
        FirstShown shown;
        x->OpenPinned();
        TPopupForm *popup = x->popup();
        QVERIFY(popup && popup->isVisible());
        QTRY_COMPARE(popup->frameGeometry(), frame.translated(origin));
        QCOMPARE(popup->screen(), on);
        QCOMPARE(
            QRect(popup->formLeft(), popup->formTop(), popup->outerWidth(), popup->outerHeight()),
            frame.translated(origin));
        // The parts lie as they would have with the frame known from the start.
        const int ch = frame.height() - 4;
        QCOMPARE(popup->clientHeight(), ch);
        QCOMPARE(popup->popupStatus()->geometry().bottom(), ch - 1);
        QCOMPARE(popup->findChild<QWidget *>("DoneButton")->geometry().bottom(), ch - 19 - 1);
        QCOMPARE(popup->findChild<QWidget *>("StatusMemo")->height(),
                 x->radioPanel() ? x->radioPanel()->memoHeight() : 58);
        // After another pop-up the frame is known before showing: no jump.
        if (!before.isEmpty())
            QCOMPARE(shown.of(popup), QRect(popup->pos(), popup->size()));
    }
};

OFFSCREEN_TEST_MAIN_CONFIG(tst_PopupScreens, "offscreen-twoscreens.json")
#include "tst_popupscreens.moc"
