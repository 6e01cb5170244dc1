/*
 * Tests the pop-up windows of board highlights under an offscreen main: a highlight's state as
 * pointer moves, clicks and its menu entry act on it, the pop-up's layout and its placement on the
 * screen, linked sets sharing one window, the start of a tour, the rules for assigning radio
 * panels, and the fonts and status bars of the product's own pop-ups. Most cases load a fixture
 * form from a resource through showFixture, while the product cases build the default main form
 * through openProductPopup. Each test starts with the pointer parked in the screen's far corner
 * and ends by dropping the form and clearing the message-box answerer and any pretended screen
 * size, so no row leaks state into the next. Message boxes are answered by a lambda installed with
 * SetMessageBoxAnswerer, which also records what was asked.
 */
#include "Fonts.h"
#include "MessageBox.h"
#include "OffscreenMain.h"
#include "Screen.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TComboBox.h"
#include "TComponent.h"
#include "TMainForm.h"
#include "TMenu.h"
#include "TPopupForm.h"
#include "TRadioPanel.h"

#include <QPlainTextEdit>
#include <QPushButton>

// The fixture's board picture (400 x 300, designed at 10, 10) centres itself in
// the maximised 1280 x 1024 window at 440, 362.
class tst_Popup : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMainForm> form;

    // Each lookup searches the whole current form by object name and gives null when nothing
    // matches.
    TBoardHighlight *h(const char *name) const { return form->findChild<TBoardHighlight *>(name); }
    TBoardImage *board() const { return form->findChild<TBoardImage *>("BoardImage1"); }
    TRadioPanel *panel(const char *name) const { return form->findChild<TRadioPanel *>(name); }
    TMenuItem *entry(const char *name) const { return form->findChild<TMenuItem *>(name); }

    // Shows the fixture and waits until every highlight in view has painted
    // (and so registered its menu entry).
    bool showFixture(TWindowState state = wsMaximized, QSize size = QSize())
    {
        // Each call replaces the previous form, which the unique_ptr then deletes.
        form = std::make_unique<TMainForm>(":/fixtures/popups.json");
        // The state and the designed position are set before Show, so the first layout already
        // uses them.
        form->setWindowStateValue(state);
        form->setPosition(poDesigned);
        // The default, invalid size keeps the fixture's own geometry.
        if (size.isValid())
            form->setGeometry(QRect(QPoint(0, 0), size));
        form->Show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            return false;
        QList<TBoardHighlight *> all;
        for (TBoardHighlight *x : form->findChildren<TBoardHighlight *>()) {
            // Only highlights with a visible region are awaited, since a ring out of view never
            // paints and the wait would time out.
            if (!x->visibleRegion().isEmpty())
                all << x;
        }
        // qWaitFor keeps processing events until every awaited ring is built or its timeout
        // passes, and that outcome is the helper's result.
        return QTest::qWaitFor([&] {
            return std::all_of(all.begin(), all.end(), [](auto *x) { return x->ringsBuilt(); });
        });
    }

    // Board point 350, 250 serves as the spot on no ring, so moving there leaves every highlight.
    void pointAtNothing() { QTest::mouseMove(board(), QPoint(350, 250)); }

    // The product's four highlights, one row each.
    static void productHighlights()
    {
        // Both product _data functions share this, so both run over the same four highlights.
        QTest::addColumn<QString>("highlight");
        QTest::newRow("IRQD") << "IRQDHighlight1";
        QTest::newRow("BEN") << "BENHighlight";
        QTest::newRow("IRQT") << "IRQTHighlight";
        QTest::newRow("Int") << "IntHighLight";
    }

    // The product window shown and the highlight's pop-up opened as its menu
    // entry opens it; null when either did not come up.
    TPopupForm *openProductPopup(const QString &highlight)
    {
        // Without a fixture path the main form is the product window.
        form = std::make_unique<TMainForm>();
        form->Show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            return nullptr;
        auto *x = form->findChild<TBoardHighlight *>(highlight);
        if (!x)
            return nullptr;
        // The pop-up is opened pinned directly, with no pointer movement involved.
        x->OpenPinned();
        TPopupForm *popup = x->popup();
        // The pop-up is returned only once exposed, so callers can grab and inspect what it
        // paints.
        return popup && QTest::qWaitForWindowExposed(popup) ? popup : nullptr;
    }

private slots:
    // Parking the pointer in the far corner of the 1280 x 1024 screen keeps it off every highlight
    // when a fixture appears, so no hover starts before a test acts.
    void init() { QCursor::setPos(1279, 1023); }
    void cleanup()
    {
        // Dropping the form takes its highlights and pop-ups with it; the answerer and the screen
        // override are global, so they are reset here too.
        form.reset();
        SetMessageBoxAnswerer({});
        SetScreenSizeOverride(std::nullopt);
    }

    // One highlight through sequences of pointer and menu actions.
    void stateMachine_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("pinned");
        QTest::addColumn<bool>("hot");
        QTest::addColumn<bool>("checked");
        // Y and N keep the rows readable; the columns are visible, pinned, hot and checked, in
        // that order.
        const bool Y = true, N = false;
        QTest::newRow("hover opens") << QStringList{"enter"} << Y << N << Y << N;
        QTest::newRow("leaving elsewhere closes")
            << QStringList{"enter", "out"} << N << N << N << N;
        QTest::newRow("click pins") << QStringList{"enter", "click"} << Y << Y << Y << Y;
        QTest::newRow("pinned stays when leaving")
            << QStringList{"enter", "click", "out"} << Y << Y << Y << Y;
        QTest::newRow("into the pop-up pins")
            << QStringList{"enter", "intoPopup"} << Y << Y << Y << Y;
        // A pin from moving into the pop-up lasts only while the pointer is there, so a Leave
        // closes the window even though pinned still reads true.
        QTest::newRow("then leaving the pop-up closes")
            << QStringList{"enter", "intoPopup", "leavePopup"} << N << Y << N << N;
        // A pin from a click is not undone by leaving the pop-up.
        QTest::newRow("leaving a click-pinned pop-up keeps it")
            << QStringList{"enter", "click", "out", "leavePopup"} << Y << Y << Y << Y;
        QTest::newRow("entering again while pinned changes nothing")
            << QStringList{"enter", "click", "out", "enter"} << Y << Y << Y << Y;
        // Done hides the window and unlights the ring but leaves pinned set; the next row shows
        // that a fresh hover clears it.
        QTest::newRow("done closes") << QStringList{"enter", "click", "done"} << N << Y << N << N;
        QTest::newRow("re-shown unpinned")
            << QStringList{"enter", "click", "done", "enter"} << Y << N << Y << N;
        QTest::newRow("menu entry opens pinned") << QStringList{"menu"} << Y << Y << Y << Y;
        // The menu entry toggles, so a second trigger closes the window and unchecks the entry.
        QTest::newRow("menu entry again closes") << QStringList{"menu", "menu"} << N << Y << N << N;
        QTest::newRow("close box closes")
            << QStringList{"enter", "click", "closeBox"} << N << Y << N << N;
        // The pointer stayed on the ring while the menu closed its window, so
        // no new arrival opens it: the click must.
        QTest::newRow("click after the menu closed it under the pointer")
            << QStringList{"enter", "menu", "menu", "click"} << Y << Y << Y << Y;
    }

    void stateMachine()
    {
        QFETCH(QStringList, actions);
        QFETCH(bool, visible);
        QFETCH(bool, pinned);
        QFETCH(bool, hot);
        QFETCH(bool, checked);
        QVERIFY(showFixture());
        TBoardHighlight *b = h("B");
        for (const QString &a : actions) {
            if (a == "enter") {
                // Point 15, 15 lies inside each ring in the fixture and is the hover and click
                // point throughout.
                QTest::mouseMove(b, QPoint(15, 15));
            } else if (a == "out") {
                pointAtNothing();
            } else if (a == "click") {
                QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(15, 15));
            } else if (a == "intoPopup") {
                // The pointer lands near the top centre of the pop-up, inside its client area.
                QTest::mouseMove(b->popup(), QPoint(b->popup()->width() / 2, 5));
            } else if (a == "leavePopup") {
                // The pointer moves away first and Leave is then sent by hand, so the pop-up sees
                // the departure even if the move alone does not deliver one.
                pointAtNothing();
                QEvent leave(QEvent::Leave);
                QCoreApplication::sendEvent(b->popup(), &leave);
            } else if (a == "done") {
                QTest::mouseClick(b->popup()->findChild<QPushButton *>("DoneButton"),
                                  Qt::LeftButton);
            } else if (a == "closeBox") {
                // Closing the window directly stands for the title-bar close box.
                b->popup()->close();
            } else if (a == "menu") {
                entry("Beta1")->trigger();
            }
        }
        // Every row opens the pop-up at some point, so it must exist even when hidden.
        QVERIFY(b->popup());
        QCOMPARE(b->popup()->isVisible(), visible);
        QCOMPARE(b->pinned(), pinned);
        QCOMPARE(b->hot(), hot);
        QCOMPARE(entry("Beta1")->checked(), checked);
    }

    // Panel of height 99 with MemoHeight 58: client 194 x 208, the text box
    // from 100 to 158, the buttons from 164 to 189, the status bar from 189.
    void layoutWithAPanel()
    {
        QVERIFY(showFixture());
        TBoardHighlight *a1 = h("A1");
        TRadioPanel *p = panel("PanelA");
        QTest::mouseMove(a1, QPoint(15, 15));
        TPopupForm *popup = a1->popup();
        QVERIFY(popup && popup->isVisible());
        QCOMPARE(popup->windowTitle(), QString("Alpha"));
        // The tag carries the highlight type, and the pop-up is a stay-on-top tool window tied to
        // the highlight that opened it.
        QCOMPARE(popup->tag(), int(htSettings));
        QVERIFY(popup->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(popup->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        QCOMPARE(popup->highlight(), a1);
        QCOMPARE(QSize(popup->clientWidth(), popup->clientHeight()), QSize(194, 208));
        // The client size is also the minimum, so the window can only grow.
        QCOMPARE(popup->minimumSize(), QSize(194, 208));

        QCOMPARE(p->parentWidget(), popup->clientArea());
        QCOMPARE(p->geometry(), QRect(0, 0, 194, 99));
        QVERIFY(p->hosted() && p->isVisible());
        // By the time the panel is hosted, it has already switched to its final anchors.
        QCOMPARE(p->anchors(), p->finalAnchors());

        auto *memo = popup->findChild<QPlainTextEdit *>("StatusMemo");
        QVERIFY(memo);
        // The memo spans the client width less 6 pixels at each side, 194 - 12 = 182, and starts
        // one pixel below the panel, at 100.
        QCOMPARE(memo->geometry(), QRect(6, 100, 182, 58));
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->toPlainText(), QString("one\ntwo"));
        QCOMPARE(p->popupMemo(), memo);
        // Three buttons 58 wide with 4-pixel gaps start at 6, 68 and 130, so the last ends at 188,
        // on the memo's right edge.
        const QList<std::pair<const char *, QRect>> buttons = {
            {"PreviousButton", QRect(6, 164, 58, 25)},
            {"NextButton", QRect(68, 164, 58, 25)},
            {"DoneButton", QRect(130, 164, 58, 25)},
        };
        for (const auto &[name, rect] : buttons) {
            auto *button = popup->findChild<QPushButton *>(name);
            QVERIFY2(button, name);
            QCOMPARE(button->geometry(), rect);
        }
        QCOMPARE(popup->popupStatus()->objectName(), QString("PopupStatus"));
        // The status bar fills the last 19 rows, 189 + 19 = 208, across the full client width.
        QCOMPARE(popup->popupStatus()->geometry(), QRect(0, 189, 194, 19));
        // One empty panel without a bevel.
        const QList<TStatusPanel> onePanel = {TStatusPanel{"", pbNone}};
        QCOMPARE(popup->popupStatus()->panels(), onePanel);
        // The panel has the focus, so its enter handler runs.
        QTRY_VERIFY(p->isAncestorOf(QApplication::focusWidget()) ||
                    QApplication::focusWidget() == p);

        // Anchored parts follow when the window grows.
        popup->resize(300, 260);
        // The window grows by 106 x 52 over 194 x 208, so Done moves to 130 + 106, 164 + 52 and
        // the memo grows to 182 + 106 by 58 + 52, while the panel keeps its place and size.
        QTRY_COMPARE(popup->findChild<QPushButton *>("DoneButton")->geometry(),
                     QRect(236, 216, 58, 25));
        QCOMPARE(memo->geometry(), QRect(6, 100, 288, 110));
        QCOMPARE(p->geometry(), QRect(0, 0, 194, 99));
    }

    void placement_data()
    {
        QTest::addColumn<QByteArray>("highlight");
        QTest::addColumn<TWindowState>("state");
        QTest::addColumn<QSize>("windowSize");
        QTest::addColumn<QPoint>("topLeft");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("screen"); // a pretended screen size, if valid
        // Designed place plus the board's shift (430, 352 when maximised).
        QTest::newRow("panel where designed") << QByteArray("A1") << wsMaximized << QSize()
                                              << QPoint(930, 752) << QSize(194, 208) << QSize();
        // 1060 + 220 = 1280, so the window's right edge is pulled back onto the screen's right
        // edge.
        QTest::newRow("pulled back from the right edge")
            << QByteArray("B") << wsMaximized << QSize() << QPoint(1060, 752) << QSize(220, 211)
            << QSize();
        QTest::newRow("panel designed off the screen, board shifted")
            << QByteArray("D") << wsMaximized << QSize() << QPoint(348, 424) << QSize(195, 202)
            << QSize();
        // In a window just as wide as the board, the board barely moves and the
        // designed Left of -82 would put the window off the screen.
        QTest::newRow("panel designed off the screen, pulled back to 0")
            << QByteArray("D") << wsNormal << QSize(420, 330) << QPoint(0, 77) << QSize(195, 202)
            << QSize();
        // 440 is the board's left edge, and 700 is its top of 362 plus its height of 300 plus 38.
        QTest::newRow("no panel: 38 below the board")
            << QByteArray("N") << wsMaximized << QSize() << QPoint(440, 700) << QSize(194, 141)
            << QSize();
        // A window larger than the screen: pulled back past the screen's start
        // unless it began before it.
        QTest::newRow("larger than the screen")
            << QByteArray("A1") << wsMaximized << QSize() << QPoint(-44, -58) << QSize(194, 208)
            << QSize(150, 150);
        // Here y = 150 - 202 = -52 in the same way, while x stays at 0.
        QTest::newRow("larger than the screen, begun before it")
            << QByteArray("D") << wsNormal << QSize(420, 330) << QPoint(0, -52) << QSize(195, 202)
            << QSize(150, 150);
    }

    void placement()
    {
        QFETCH(QByteArray, highlight);
        QFETCH(TWindowState, state);
        QFETCH(QSize, windowSize);
        QFETCH(QPoint, topLeft);
        QFETCH(QSize, size);
        QFETCH(QSize, screen);
        QVERIFY(showFixture(state, windowSize));
        // The pretended size is set after the main window is up, so only the pop-up's placement
        // sees it.
        if (screen.isValid())
            SetScreenSizeOverride(screen);
        TBoardHighlight *x = h(highlight.constData());
        QTest::mouseMove(x, QPoint(15, 15));
        QVERIFY(x->popup() && x->popup()->isVisible());
        // The frame geometry is compared, so the expected points and sizes include the frame
        // around the pop-up.
        QCOMPARE(x->popup()->frameGeometry().topLeft(), topLeft);
        QCOMPARE(x->popup()->frameGeometry().size(), size);
    }

    void linkedSetActsAsOne()
    {
        QVERIFY(showFixture());
        TBoardHighlight *a1 = h("A1");
        TBoardHighlight *a2 = h("A2");
        // A1 and A2 form one linked set, so entering either lights both.
        QCOMPARE(a1->LinkedSet(), QList<TBoardHighlight *>({a1, a2}));
        QTest::mouseMove(a2, QPoint(15, 15));
        QVERIFY(a1->hot() && a2->hot());
        // The member entered first builds the one window; the other finds it.
        QVERIFY(a2->popup());
        QVERIFY(!a1->popup());
        QCOMPARE(a1->linkedPopup(), a2->popup());
        // Counting the top-level windows titled "Alpha" confirms that the set has only one window.
        int windows = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            windows += w->windowTitle() == "Alpha";
        QCOMPARE(windows, 1);
        // Active pop-up and pointer over it: both rings flare.
        QTRY_VERIFY(a1->popupActive() && a2->popupActive());
        // Images are compared by address, so stateImage must return the very flare image object,
        // not a copy with equal pixels.
        QCOMPARE(&a1->stateImage(), &a1->flareImage());
        QCOMPARE(&a2->stateImage(), &a2->flareImage());

        QEvent deactivate(QEvent::WindowDeactivate);
        // Deactivation stops the flare on both rings, and they fall back to the lit image while
        // still hot.
        QCoreApplication::sendEvent(a2->popup(), &deactivate);
        QVERIFY(!a1->popupActive() && !a2->popupActive());
        QCOMPARE(&a1->stateImage(), &a1->litImage());

        // Leaving hides the shared window and returns both rings to idle.
        pointAtNothing();
        QVERIFY(!a2->popup()->isVisible());
        QVERIFY(!a1->hot() && !a2->hot());
        QCOMPARE(&a1->stateImage(), &a1->idleImage());
        // A highlight of another set is not part of it.
        QVERIFY(!h("B")->hot());
    }

    // The set is the rings of equal Title and HighlightType when the pointer
    // comes: a ring renamed leaves it, and renamed back shares its window again.
    void linkedSetIsTakenWhenThePointerComes()
    {
        QVERIFY(showFixture());
        TBoardHighlight *a1 = h("A1");
        TBoardHighlight *a2 = h("A2");
        // A different title takes A2 out of A1's set for the next hover.
        a2->setTitle("&Apart");
        QTest::mouseMove(a1, QPoint(15, 15));
        QVERIFY(a1->hot() && !a2->hot());
        QVERIFY(a1->popup() && a1->popup()->isVisible());
        pointAtNothing();
        QVERIFY(!a1->popup()->isVisible());

        // With the title restored, A2 rejoins the set and finds A1's existing window instead of
        // building its own.
        a2->setTitle(a1->title());
        QTest::mouseMove(a2, QPoint(15, 15));
        QVERIFY(a1->hot() && a2->hot());
        QVERIFY(!a2->popup());
        QCOMPARE(a2->linkedPopup(), a1->popup());
        QVERIFY(a1->popup()->isVisible());
    }

    void startTourOpensFirstPinned()
    {
        QVERIFY(showFixture());
        // A tour starts with an event of a custom type sent to a board picture.
        QEvent tour(StartTourEventType());
        QCoreApplication::sendEvent(board(), &tour);
        TBoardHighlight *a1 = h("A1");
        QVERIFY(a1->popup() && a1->popup()->isVisible());
        QVERIFY(a1->pinned());
        QVERIFY(entry("Alpha1")->checked());
        // The pinned pop-up also becomes the active window, and QTRY waits for the activation.
        QTRY_COMPARE(QApplication::activeWindow(), a1->popup());

        // A board picture without First does nothing.
        auto *second = form->findChild<TBoardImage *>("BoardImage2");
        QCoreApplication::sendEvent(second, &tour);
        QVERIFY(!h("G")->hot() && !h("G")->popup());
    }

    void radioPanelOfAnotherSetIsRefused_data()
    {
        QTest::addColumn<bool>("designing");
        QTest::addColumn<QString>("message");
        QTest::newRow("running: silently") << false << QString();
        QTest::newRow("designing: with a message")
            << true << QString("PanelA has already been assigned to A1.");
    }

    void radioPanelOfAnotherSetIsRefused()
    {
        QFETCH(bool, designing);
        QFETCH(QString, message);
        QVERIFY(showFixture());
        QString shown;
        // The answerer records the text and returns IDOK, so any box shown is dismissed without
        // blocking.
        SetMessageBoxAnswerer([&](const QString &text, const QString &, unsigned) {
            shown = text;
            return IDOK;
        });
        TBoardHighlight *b = h("B");
        // Marking B as designing makes the refusal show a message; while running it is refused
        // silently.
        if (designing)
            SetComponentState(b, csDesigning);
        b->setRadioPanel(panel("PanelA"));
        // The assignment is refused, and B keeps the panel it had.
        QCOMPARE(b->radioPanel(), panel("PanelB"));
        QCOMPARE(shown, message);
        // Clearing is always allowed.
        b->setRadioPanel(nullptr);
        QVERIFY(!b->radioPanel());
    }

    void linkedMembersAreOfferedTheNewPanel_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("synchronized");
        QTest::newRow("yes") << int(IDYES) << true;
        QTest::newRow("no") << int(IDNO) << false;
    }

    void linkedMembersAreOfferedTheNewPanel()
    {
        QFETCH(int, answer);
        QFETCH(bool, synchronized);
        QVERIFY(showFixture());
        QStringList asked;
        SetMessageBoxAnswerer([&](const QString &text, const QString &, unsigned flags) {
            asked << text;
            // Only yes/no boxes, where the low four bits of the flags equal MB_YESNO, get the
            // row's answer; any other box gets IDOK.
            return (flags & 0xF) == MB_YESNO ? answer : IDOK;
        });
        TBoardHighlight *a1 = h("A1");
        TBoardHighlight *a2 = h("A2");
        // A new panel that no highlight holds can be assigned to A1, unlike one already held by
        // another set.
        auto *fresh = new TRadioPanel(form->clientArea());
        fresh->setObjectName("PanelC");
        SetComponentState(a1, csDesigning);
        a1->setRadioPanel(fresh);
        QCOMPARE(a1->radioPanel(), fresh);
        // Exactly one question is asked, naming the linked member.
        QCOMPARE(asked,
                 QStringList{"A1's RadioPanel property changed. Synchronize linked component A2?"});
        QCOMPARE(a2->radioPanel() == fresh, synchronized);
    }

    // Whether a window exists already is asked of every window: one that
    // bears the caption and the tag stops the building, set member or not.
    void windowOfTheSameCaptionAndTagIsTheSetsWindow_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("tag");
        QTest::addColumn<bool>("built");
        QTest::newRow("same caption and tag") << "Beta" << int(htSettings) << false;
        QTest::newRow("another tag") << "Beta" << int(htOptions) << true;
        QTest::newRow("another caption") << "&Beta" << int(htSettings) << true;
    }

    void windowOfTheSameCaptionAndTagIsTheSetsWindow()
    {
        QFETCH(QString, caption);
        QFETCH(int, tag);
        QFETCH(bool, built);
        QVERIFY(showFixture());
        TForm other;
        // The form belongs to no board, and each row sets its title and tag.
        other.setWindowTitle(caption);
        other.setTag(tag);
        TBoardHighlight *b = h("B");
        QTest::mouseMove(b, QPoint(15, 15));
        QVERIFY(b->hot());
        QCOMPARE(b->popup() != nullptr, built);
        // When an existing window stops the building, B's panel is not moved into any window
        // either.
        QCOMPARE(panel("PanelB")->hosted(), built);
        // With or without a window of its own, the ring unlights as the
        // pointer leaves it.
        pointAtNothing();
        QVERIFY(!b->hot());
    }

    // The status bar is one empty panel without a bevel: as the window shows
    // it, nothing but the button face, no frame lines around an empty box.
    void productStatusBarsArePlainFace_data() { productHighlights(); }

    void productStatusBarsArePlainFace()
    {
        QFETCH(QString, highlight);
        TPopupForm *popup = openProductPopup(highlight);
        QVERIFY(popup);
        auto *status = popup->findChild<TStatusBar *>("PopupStatus");
        QVERIFY(status && status->isVisible());
        // The status bar's rectangle in the pop-up's coordinates, so grab captures what the window
        // shows at that place.
        const QRect onWindow(status->mapTo(popup, QPoint(0, 0)), status->size());
        QCOMPARE(onWindow.height(), 19);
        QCOMPARE(onWindow.width(), popup->clientWidth());
        const QImage shot = popup->grab(onWindow).toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.size(), onWindow.size());
        // Each pixel is compared with the button-face colour, and the count and the first
        // differing pixel go into the failure message.
        const QRgb face = clBtnFace.toQColor().rgb();
        int others = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                if (shot.pixel(x, y) == face)
                    continue;
                // The post-increment tests the old count, so first is set only for the first
                // mismatch.
                if (!others++)
                    first = QPoint(x, y);
            }
        }
        QVERIFY2(others == 0, qPrintable(QStringLiteral("%1 pixels differ from the face, the "
                                                        "first at %2, %3: %4")
                                             .arg(others)
                                             .arg(first.x())
                                             .arg(first.y())
                                             .arg(QColor(shot.pixel(first)).name())));
    }

    // A panel takes the font of the window it moves into. In each product
    // pop-up every control without a font of its own shows the main window's.
    void productPopupsShowTheWindowFont_data() { productHighlights(); }

    void productPopupsShowTheWindowFont()
    {
        QFETCH(QString, highlight);
        TPopupForm *popup = openProductPopup(highlight);
        QVERIFY(popup);
        TRadioPanel *panel = form->findChild<TBoardHighlight *>(highlight)->radioPanel();
        QVERIFY(panel);
        const QFont expected = form->font();
        QCOMPARE(FontName(expected), QString("MS Sans Serif"));
        QCOMPARE(expected.pixelSize(), 11);
        QStringList checked;
        for (QWidget *w : popup->findChildren<QWidget *>()) {
            // Widgets with a font of their own are skipped, and every other one must inherit the
            // main window's family and pixel size.
            if (w->testAttribute(Qt::WA_SetFont))
                continue;
            const QString where = w->objectName() + " " + w->metaObject()->className();
            QVERIFY2(w->font().family() == expected.family(), qPrintable(where));
            QVERIFY2(w->font().pixelSize() == expected.pixelSize(), qPrintable(where));
            // The checked names are collected so the loop below can confirm that the expected
            // parts were not among the skipped.
            checked << w->objectName();
        }
        // The panel, its list and the window's own parts are among them.
        const QStringList parts = {panel->objectName(),
                                   panel->findChild<TComboBox *>()->objectName(), "StatusMemo",
                                   "DoneButton", "PopupStatus"};
        for (const QString &part : parts)
            QVERIFY2(checked.contains(part), qPrintable(part));
    }

    // Without a pop-up nothing would ever unlight the ring; leaving does.
    void highlightWithoutPopupUnlightsOnLeave()
    {
        QVERIFY(showFixture());
        TBoardHighlight *n = h("N");
        // Turning off pop-up creation leaves the ring with no window whose closing would unlight
        // it.
        n->setCreatePopup(false);
        QTest::mouseMove(n, QPoint(15, 15));
        QVERIFY(n->hot());
        QVERIFY(!n->popup());
        pointAtNothing();
        QVERIFY(!n->hot());
    }
};

OFFSCREEN_TEST_MAIN(tst_Popup)
#include "tst_popup.moc"
