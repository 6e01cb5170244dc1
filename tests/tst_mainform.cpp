/*
 * Checks the main setup window against its stored design and then drives the program's own run.
 * Each test builds its own TMainForm, except the last, which lets TMainForm::Run create the window
 * and finds it from a zero-delay timer among the top-level widgets. That timer callback waits for
 * the instructions window and for the highlight entries, opens a pinned pop-up, records every
 * component in guarded pointers and triggers Exit. Run must then return 0 with all of those
 * objects destroyed.
 */
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "THelpForm.h"
#include "TMainForm.h"
#include "TMenu.h"
#include "TPopupForm.h"
#include "TSetupSupporter.h"

#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QtTest>

class tst_MainForm : public QObject
{
    Q_OBJECT

private slots:
    // Reads the form and board picture back before anything is shown; the picture's 517x480 size
    // equals its designed bounds, so stretching it scales by one.
    void windowFromItsDesign()
    {
        TMainForm form;
        QCOMPARE(form.objectName(), QString("MainForm"));
        QCOMPARE(form.windowTitle(), QString("Setup"));
        QCOMPARE(form.windowStateValue(), wsMaximized);
        QCOMPARE(form.position(), poScreenCenter);
        QCOMPARE(form.color(), clWhite);
        QCOMPARE(form.clientArea()->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(form.font().pixelSize(), 11);

        auto *board = form.findChild<TBoardImage *>("BoardImage1");
        QVERIFY(board);
        QCOMPARE(board->parentWidget(), form.clientArea());
        QCOMPARE(board->geometry(), QRect(70, 26, 517, 480));
        QVERIFY(!board->autoSize());
        QVERIFY(board->stretch());
        QCOMPARE(board->picture().size(), QSize(517, 480));
        // The board picture reports the form's main menu component as its menu instead of a menu
        // of its own.
        QCOMPARE(board->menu(), form.findChild<TMainMenu *>("MainMenu1"));
    }

    void designedMenu()
    {
        TMainForm form;
        auto *menu = form.findChild<TMainMenu *>("MainMenu1");
        QVERIFY(menu);
        QCOMPARE(form.menu(), menu);
        // The form's menu bar is the very bar the menu component reports, not a second one.
        QCOMPARE(form.menuBar(), menu->menuBar());

        // Top-level items and their entries, by component name and caption.
        QStringList shown;
        // Each entry is written as objectName=caption and each top item lists its entries in
        // brackets, so one comparison checks names, captions, nesting and order; & marks the
        // mnemonic letter.
        for (int i = 0; i < menu->Count(); ++i) {
            TMenuItem *top = menu->Items(i);
            QStringList entries;
            for (int j = 0; j < top->Count(); ++j)
                entries << top->Items(j)->objectName() + "=" + top->Items(j)->text();
            shown << top->objectName() + "=" + top->text() + " [" + entries.join(", ") + "]";
        }
        QCOMPARE(shown, QStringList({
                            "File1=&File [Exit2=&Exit]",
                            "Help1=&Help [Howtousethisprogram1=H&ow to use this program, "
                            "TechnicalSupport1=&Technical Support]",
                        }));
        // The bar shows the same items in the same order.
        const QList<QAction *> bar = form.menuBar()->actions();
        QCOMPARE(bar.size(), 2);
        QCOMPARE(bar[0]->text(), QString("&File"));
        QCOMPARE(bar[1]->text(), QString("&Help"));
        // Exit needs an assigned click handler, since the last test ends the run by triggering it.
        QVERIFY(menu->Items(0)->Items(0)->onClick().assigned());
    }

    void shownMaximisedWithThePictureCentred()
    {
        TMainForm form;
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.isMaximized());
        auto *board = form.findChild<TBoardImage *>("BoardImage1");
        // Position is read only after the first paint and with retries, because centring may land
        // after the window is first exposed.
        QTRY_VERIFY(board->firstPaintDone());
        const QSize outer = form.frameGeometry().size();
        // Centring uses the frame's outer size, not the client area: a 1920x1080 frame puts the
        // picture at ((1920-517)/2, (1080-480)/2) = (701, 300), integer division dropping the half
        // pixel.
        QTRY_COMPARE(board->pos(), QPoint((outer.width() - 517) / 2, (outer.height() - 480) / 2));
        QCOMPARE(board->size(), QSize(517, 480));
        // Moving the picture to the centre leaves the design coordinates it remembers unchanged.
        QCOMPARE(QPoint(board->designLeft(), board->designTop()), QPoint(70, 26));

        // The photograph is what the board shows.
        const QImage shot = board->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage photo = board->picture().convertToFormat(QImage::Format_RGB32);
        // Top-left, centre and bottom-right pixels are compared after both images are converted to
        // RGB32, so the grab's own format does not matter.
        for (const QPoint p : {QPoint(0, 0), QPoint(258, 240), QPoint(516, 479)})
            QCOMPARE(shot.pixel(p), photo.pixel(p));
    }

    // The program's own run: File > Exit closes the main window, the event
    // loop ends although a pinned pop-up and the instructions window are
    // still open, and when the run returns the window and every component of
    // its design are gone.
    void exitEndsTheRunAndDestroysEveryComponent()
    {
        QList<QPointer<QObject>> components;
        bool popupShown = false;
        bool instructionsShown = false;
        // A zero-delay timer fires only after Run has entered its event loop, so the window Run
        // created exists by then.
        QTimer::singleShot(0, [&] {
            TMainForm *form = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *f = qobject_cast<TMainForm *>(w); f && f->isVisible())
                    form = f;
            }
            // Without a visible form the loop is ended with code 1, so the QCOMPARE on Run fails
            // instead of the test hanging.
            if (!form || !QTest::qWaitForWindowExposed(form)) {
                QCoreApplication::exit(1);
                return;
            }
            TSetupSupporter *sup = form->SetSup();
            // qWaitFor spins the event loop until the condition holds or its timeout passes; the
            // result is kept and checked after Run returns, because a QVERIFY inside this lambda
            // would only leave the lambda.
            instructionsShown = QTest::qWaitFor(
                [&] { return sup && sup->helpForm() && sup->helpForm()->isVisible(); });
            // The entry is there once the highlights have painted.
            TMenuItem *entry = nullptr;
            // The assignment inside the condition keeps the entry that was found, so it can be
            // used once the wait succeeds.
            if (QTest::qWaitFor(
                    [&] { return entry = form->findChild<TMenuItem *>("BufferEnabling1"); })) {
                entry->trigger();
                auto *ben = form->findChild<TBoardHighlight *>("BENHighlight");
                // Triggering the entry must leave the BEN highlight's pop-up visible and pinned,
                // so it is still open when Exit is chosen.
                popupShown = ben->popup() && ben->popup()->isVisible() && ben->pinned();
            }
            // QPointer entries turn null when their object is deleted, which is how the checks
            // after Run see that each component was destroyed.
            components << form;
            for (QObject *c : form->findChildren<QObject *>())
                components << c;
            form->findChild<TMenuItem *>("Exit2")->trigger();
        });

        // Run returns only when the event loop ends; 0 means Exit ended it, not the exit(1) path
        // in the callback.
        QCOMPARE(TMainForm::Run(), 0);
        QVERIFY(instructionsShown);
        QVERIFY(popupShown);
        // At least one child must have been recorded, or the null checks below would only cover
        // the form itself.
        QVERIFY(components.size() > 1);
        for (const QPointer<QObject> &c : std::as_const(components))
            QVERIFY(!c);
        // Neither the pinned pop-up nor the instructions window may outlive the run.
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }
};

QTEST_MAIN(tst_MainForm)
#include "tst_mainform.moc"
