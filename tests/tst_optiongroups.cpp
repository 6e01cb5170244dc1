/*
 * Checks the four option groups of the real main window, BEN, Int, IRQT and IRQD, first against
 * their stored design and then live, each inside the pop-up its highlight opens. A fresh TMainForm
 * is built before each test and destroyed after it. host finds a group's radio panel, its list and
 * the highlight that owns the panel, shows the form, hides the instructions window and opens the
 * highlight's pinned pop-up, after which the panel lives in the pop-up's window and holds the
 * focus. The behaviour tests then change the selection by key presses, jumper clicks or direct
 * calls and check that list and jumper follow each other both ways.
 */
#include "TBoardHighlight.h"
#include "TComboBox.h"
#include "THelpForm.h"
#include "TLabel.h"
#include "TMainForm.h"
#include "TPopupForm.h"
#include "TRadioPanel.h"
#include "TSetupSupporter.h"
#include "TThreeJumper.h"
#include "TTwoJumper.h"

#include <QPushButton>
#include <QtTest>
#include <memory>

// The option groups of the real main window, each in the pop-up window its
// highlight opens for it.
class tst_OptionGroups : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMainForm> form;
    // The pop-up's Done button, focused by tests to take the focus off the list before returning
    // to it.
    QPushButton *done = nullptr;
    // The current row's radio panel and its list, both looked up by host.
    TRadioPanel *panel = nullptr;
    TComboBox *box = nullptr;

    // Opens the pop-up of the highlight showing the panel, as choosing its
    // menu entry does. Opening focuses the panel, so the list shows its
    // first entry.
    void host(const QString &panelName)
    {
        panel = form->findChild<TRadioPanel *>(panelName);
        QVERIFY(panel);
        box = panel->findChild<TComboBox *>();
        QVERIFY(box);
        TBoardHighlight *owner = nullptr;
        // The highlight is found by the panel it shows, not by its name; QVERIFY below fails the
        // test if no highlight shows this panel.
        for (TBoardHighlight *h : form->findChildren<TBoardHighlight *>()) {
            if (h->radioPanel() == panel)
                owner = h;
        }
        QVERIFY(owner);
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The instructions come up at the supporter's first tick and take the
        // focus; out of the way first, so that a slow run cannot hand them the
        // focus after the pop-up got it.
        TSetupSupporter *sup = form->SetSup();
        QVERIFY(sup);
        QTRY_VERIFY(sup->helpForm() && sup->helpForm()->isVisible());
        sup->helpForm()->hide();
        // Opening pinned is what the group's menu entry does; afterwards the panel must belong to
        // the pop-up's window.
        owner->OpenPinned();
        TPopupForm *popup = owner->popup();
        QVERIFY(popup);
        QCOMPARE(panel->window(), popup);
        done = popup->findChild<QPushButton *>(QStringLiteral("DoneButton"));
        QVERIFY(done);
        // Waits for the pop-up to become active and then, with retries, for the focus to land
        // inside the panel; a failure names the widget that holds the focus instead.
        QVERIFY(QTest::qWaitForWindowActive(popup));
        QTRY_VERIFY2(
            panel->isAncestorOf(QApplication::focusWidget()),
            qPrintable(QStringLiteral("the focus is on ") +
                       (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                    : QStringLiteral("nothing"))));
        QCOMPARE(box->itemIndex(), 0);
    }

    // The user picks the entry below or above in the list.
    void choose(int key) { QTest::keyClick(box, Qt::Key(key)); }

    // Data columns shared by the behaviour tests: three-pin groups pair a panel with a
    // TThreeJumper, two-pin groups with a TTwoJumper.
    static void groups(bool threePins)
    {
        QTest::addColumn<QString>("panelName");
        QTest::addColumn<QString>("jumperName");
        if (threePins) {
            QTest::newRow("BEN") << "BENPanel"
                                 << "ClockJumper";
            QTest::newRow("Int") << "IntPanel"
                                 << "IntJumper";
        } else {
            QTest::newRow("IRQT") << "IRQTPanel"
                                  << "IRQTJumper";
            QTest::newRow("IRQD") << "IRQDPanel"
                                  << "IRQDJumper";
        }
    }

private slots:
    void init()
    {
        // Before each test the pointer goes to the same fixed spot, so where the previous test
        // left it cannot affect this one.
        QCursor::setPos(0, 799);
        form = std::make_unique<TMainForm>();
    }

    // Resetting destroys the form, so the next init starts from a freshly built window.
    void cleanup() { form.reset(); }

    // The design as it is stored: positions, captions, lists and jumper settings.
    void design_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("parentName");
        QTest::addColumn<QRect>("bounds"); // labels: position only
        // Panel's Lines (one per line), label caption, list items or jumper state.
        QTest::addColumn<QString>("text");
        // Each row's name serves both as the data tag and as the object name of the widget looked
        // up.
        auto row = [](const char *name, const char *cls, const char *parent, QRect r,
                      const char *text) {
            QTest::newRow(name) << name << cls << parent << r << text;
        };
        // An empty parent means a direct child of the form's client area; the IRQD panel's
        // negative left is part of the stored design and is compared as is.
        row("BENPanel", "TRadioPanel", "", {589, 22, 204, 99},
            "A means of enabling or disabling (tristating) the 74LS245 input/output buffers "
            "under program control is provided at the jumper position labeled TST/BEN.  When "
            "the jumper is in the BEN (Buffer Enable) position, the I/O buffers are always "
            "enabled.  When the jumper is in the TST (Tristate) position, enabled/disabled "
            "state is controlled by a control register");
        row("ClockBox", "TComboBox", "BENPanel", {15, 35, 130, 21},
            "Always Enabled|Software Enabled");
        // Jumper text is the state followed by the orientation; for two-pin jumpers the state is
        // open or closed.
        row("ClockJumper", "TThreeJumper", "BENPanel", {161, 25, 18, 43}, "jsRight otRight");
        row("Label13", "TLabel", "BENPanel", {160, 9, 0, 0}, "TST");
        row("Label14", "TLabel", "BENPanel", {159, 72, 0, 0}, "BEN");
        row("IRQDPanel", "TRadioPanel", "", {-82, 72, 195, 93},
            "Install the IRQD jumper to enable the Digital I/O or External Input interrupts.");
        row("IRQDBox", "TComboBox", "IRQDPanel", {29, 13, 133, 21}, "Disabled|Enabled");
        row("IRQDJumper", "TTwoJumper", "IRQDPanel", {78, 60, 34, 18}, "open otUp");
        // A second word, bold, means the label's font must be bold.
        row("Label23", "TLabel", "IRQDPanel", {79, 45, 0, 0}, "IRQD bold");
        row("IRQTPanel", "TRadioPanel", "", {128, 176, 194, 89},
            "Install the IRQT jumper to enable the Timer generated interrupt.");
        row("IRQTBox", "TComboBox", "IRQTPanel", {26, 11, 137, 21}, "Disabled|Enabled");
        row("IRQTJumper", "TTwoJumper", "IRQTPanel", {80, 56, 34, 18}, "open otUp");
        row("Label1", "TLabel", "IRQTPanel", {82, 38, 0, 0}, "IRQT bold");
        row("IntPanel", "TRadioPanel", "", {160, 424, 194, 100},
            "Place the INTSEL0 jumper in the INT position to select the Digital I/O interrupt.\n"
            "Place the INTSEL0 jumper in the EXT position to select the External Input "
            "interrupt.");
        row("IntBox", "TComboBox", "IntPanel", {24, 16, 145, 21},
            "Select External|Select Internal");
        row("IntJumper", "TThreeJumper", "IntPanel", {72, 64, 43, 18}, "jsRight otUp");
        row("Label2", "TLabel", "IntPanel", {56, 48, 0, 0}, "INT bold");
        row("Label3", "TLabel", "IntPanel", {104, 48, 0, 0}, "EXT bold");
    }

    void design()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, parentName);
        QFETCH(QRect, bounds);
        QFETCH(QString, text);
        auto *w = form->findChild<QWidget *>(name);
        QVERIFY(w);
        // The meta-object's class name must match exactly, so a subclass of the expected class
        // would fail.
        QCOMPARE(QLatin1String(w->metaObject()->className()), className);
        if (parentName.isEmpty())
            QCOMPARE(w->parentWidget(), form->clientArea());
        else
            QCOMPARE(w->parentWidget()->objectName(), parentName);
        QCOMPARE(w->pos(), bounds.topLeft());
        // Panels are stored hidden and with no radio choice made, with a 58-pixel text area, left
        // and top anchors and no outer bevel; their text is compared as Lines joined by newlines.
        if (auto *p = qobject_cast<TRadioPanel *>(w)) {
            QCOMPARE(p->size(), bounds.size());
            QVERIFY(!p->visibleFlag());
            QVERIFY(!p->radioEnabled());
            QCOMPARE(p->memoHeight(), 58);
            QCOMPARE(p->finalAnchors(), TAnchors(akLeft | akTop));
            QCOMPARE(p->bevelOuter(), bvNone);
            QCOMPARE(p->lines().join(QLatin1Char('\n')), text);
            QVERIFY(p->onEnter());
        } else if (auto *b = qobject_cast<TComboBox *>(w)) {
            QCOMPARE(b->size(), bounds.size());
            QCOMPARE(b->items().join(QLatin1Char('|')), text);
            // Lists are stored with no selection, -1; the first entry shown on opening therefore
            // comes from entering the panel, not from the design.
            QCOMPARE(b->itemIndex(), -1);
            QVERIFY(!b->isEditable());
            QCOMPARE(b->itemHeight(), 13);
            QCOMPARE(b->tabOrder(), 0);
            QVERIFY(b->onChange());
        } else if (auto *l = qobject_cast<TLabel *>(w)) {
            const QStringList parts = text.split(QLatin1Char(' '));
            QCOMPARE(l->caption(), parts[0]);
            QCOMPARE(l->font().bold(), parts.size() > 1);
            // A label's size must equal its caption's extent in the label's own font, which is why
            // the table gives labels no width or height.
            QCOMPARE(l->size(), l->fontMetrics().size(0, l->caption()));
        } else {
            // Anything that is not a panel, list or label is taken to be a jumper; the cast is
            // static, so the table may hold only these four kinds of widget.
            auto *j = static_cast<TJumper *>(w);
            QCOMPARE(j->size(), bounds.size());
            QVERIFY(j->onClick());
            const QStringList parts = text.split(QLatin1Char(' '));
            if (auto *two = qobject_cast<TTwoJumper *>(j))
                QCOMPARE(two->closed(), parts[0] == QLatin1String("closed"));
            else
                QCOMPARE(QLatin1String(QMetaEnum::fromType<TJumperState>().valueToKey(
                             static_cast<TThreeJumper *>(j)->jumperState())),
                         parts[0]);
            QCOMPARE(
                QLatin1String(QMetaEnum::fromType<TOrientationType>().valueToKey(j->orientation())),
                parts[1]);
            // A design stores vertical jumpers in their turned size: painting keeps it.
            j->grab();
            QCOMPARE(j->size(), bounds.size());
        }
    }

    void twoPinEnterResetsListOnly_data() { groups(false); }
    void twoPinEnterResetsListOnly()
    {
        QFETCH(QString, panelName);
        QFETCH(QString, jumperName);
        host(panelName);
        auto *jumper = panel->findChild<TTwoJumper *>(jumperName);
        // The panel already has the focus from host, so focusing its list leaves the selection at
        // 0.
        box->setFocus();
        QCOMPARE(box->itemIndex(), 0);
        QVERIFY(!jumper->closed());
        choose(Qt::Key_Down);
        QCOMPARE(box->currentText(), QStringLiteral("Enabled"));
        QVERIFY(jumper->closed());
        // After Down picked index 1, Enabled, and closed the jumper, leaving for Done and
        // returning shows Disabled again while the jumper stays closed.
        done->setFocus();
        box->setFocus();
        QCOMPARE(box->currentText(), QStringLiteral("Disabled"));
        QVERIFY(jumper->closed());
    }

    void twoPinListSetsJumper_data() { groups(false); }
    void twoPinListSetsJumper()
    {
        QFETCH(QString, panelName);
        QFETCH(QString, jumperName);
        host(panelName);
        auto *jumper = panel->findChild<TTwoJumper *>(jumperName);
        box->setFocus();
        // Down selects index 1 and closes the jumper; Up returns to index 0 and opens it.
        choose(Qt::Key_Down);
        QVERIFY(jumper->closed());
        choose(Qt::Key_Up);
        QVERIFY(!jumper->closed());
        // Code setting the selection is no choice of the user's.
        box->setItemIndex(1);
        QVERIFY(!jumper->closed());
        // No selection: -1 AND 1 is 1, so the change handler closes the jumper.
        box->setItemIndex(-1);
        // The change handler is called by hand, as the setItemIndex call above showed that it does
        // not run the handler.
        box->onChange()(box);
        QVERIFY(jumper->closed());
    }

    void twoPinJumperSetsList_data() { groups(false); }
    void twoPinJumperSetsList()
    {
        QFETCH(QString, panelName);
        QFETCH(QString, jumperName);
        host(panelName);
        auto *jumper = panel->findChild<TTwoJumper *>(jumperName);
        // Opening showed the first entry and left the jumper as designed.
        QCOMPARE(box->itemIndex(), 0);
        QVERIFY(!jumper->closed());
        // Three clicks near the jumper's top-left corner toggle it closed, open, closed; each time
        // the list follows, showing 1 when closed and 0 when open.
        const QList<bool> closed = {true, false, true};
        for (bool c : closed) {
            QTest::mouseClick(jumper, Qt::LeftButton, {}, QPoint(3, 3));
            QCOMPARE(jumper->closed(), c);
            QCOMPARE(box->itemIndex(), c ? 1 : 0);
        }
    }

    void threePinEnterResetsListOnly_data() { groups(true); }
    void threePinEnterResetsListOnly()
    {
        QFETCH(QString, panelName);
        QFETCH(QString, jumperName);
        host(panelName);
        auto *jumper = panel->findChild<TThreeJumper *>(jumperName);
        // Entering shows the first entry, which matches the design's jumper.
        panel->setFocus();
        QCOMPARE(box->itemIndex(), 0);
        QCOMPARE(jumper->jumperState(), jsRight);
        box->setFocus();
        // Down selects index 1, which moves the cap from the right pair to the left.
        choose(Qt::Key_Down);
        QCOMPARE(jumper->jumperState(), jsLeft);
        // Leaving for Done and returning puts the list back at 0, yet the cap stays on the left
        // pair.
        done->setFocus();
        box->setFocus();
        QCOMPARE(box->itemIndex(), 0);
        QCOMPARE(jumper->jumperState(), jsLeft);
    }

    void threePinListSetsJumper_data() { groups(true); }
    void threePinListSetsJumper()
    {
        QFETCH(QString, panelName);
        QFETCH(QString, jumperName);
        host(panelName);
        auto *jumper = panel->findChild<TThreeJumper *>(jumperName);
        box->setFocus();
        choose(Qt::Key_Down);
        QCOMPARE(jumper->jumperState(), jsLeft);
        choose(Qt::Key_Up);
        QCOMPARE(jumper->jumperState(), jsRight);
        // Setting the selection from code leaves the cap where the last user choice put it.
        box->setItemIndex(1);
        QCOMPARE(jumper->jumperState(), jsRight);
        // No selection puts the cap on the left pair.
        box->setItemIndex(-1);
        // Index -1 ends on the same pair as index 1, the left one.
        box->onChange()(box);
        QCOMPARE(jumper->jumperState(), jsLeft);
    }

    // Clicks alternate between the pairs; the open state never stays, although allowed.
    void threePinJumperSetsList_data() { groups(true); }
    void threePinJumperSetsList()
    {
        QFETCH(QString, panelName);
        QFETCH(QString, jumperName);
        host(panelName);
        auto *jumper = panel->findChild<TThreeJumper *>(jumperName);
        QVERIFY(jumper->allowOpen());
        // Starting from jsRight, four clicks give left, right, left, right; the list shows 1 for
        // left and 0 for right, the same mapping the list uses to set the jumper.
        const QList<TJumperState> states = {jsLeft, jsRight, jsLeft, jsRight};
        for (TJumperState s : states) {
            QTest::mouseClick(jumper, Qt::LeftButton, {}, QPoint(3, 3));
            QCOMPARE(jumper->jumperState(), s);
            QCOMPARE(box->itemIndex(), s == jsLeft ? 1 : 0);
        }
    }
};

QTEST_MAIN(tst_OptionGroups)
#include "tst_optiongroups.moc"
