/*
 * Exercises the two-pin and three-pin jumper widgets with Qt Test. It covers their published
 * properties and defaults, how clicks, Space and accessibility actions move their state, the
 * dotted focus frame, the exact pixels of their drawings, and how a turned drawing maps every
 * pixel. Helpers in the anonymous namespace build either kind of jumper, set its state the same
 * way for both, capture it as RGB32 and map a pixel role to the colour expected there.
 * AccessibleEvents installs itself as the SetupAccessible update handler while it lives and
 * records chosen accessibility events as text; the handler reaches it through a static pointer, so
 * the tests create one at a time. Most slots are data-driven: a _data slot adds rows whose columns
 * QFETCH reads back by name.
 */
#include "SetupAccessible.h"
#include "TControl.h"
#include "TRadioPanel.h"
#include "TThreeJumper.h"
#include "TTwoJumper.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMetaProperty>
#include <QPushButton>
#include <QToolTip>
#include <QtTest>
#include <memory>

namespace {

// Pixel roles used by the pixel tests. Outline is last and has no case in roleColor, so it falls
// through to the default black.
enum Role { Background, Body, Pin, Cap, Outline };

// Takes an int so a role read from a QFETCH'd int column can be passed straight in; each role
// gives the exact colour a rendered jumper uses for it.
QColor roleColor(int role)
{
    switch (role) {
    case Background:
        // Going through rgb() and fromRgb drops any alpha or colour-spec differences in clBtnFace,
        // so the result compares equal to what pixelAt builds from an image pixel.
        return QColor::fromRgb(clBtnFace.toQColor().rgb());
    case Body:
        return QColor(0x80, 0x80, 0x80);
    case Pin:
        return QColor(0xFF, 0xFF, 0x00);
    case Cap:
        return QColor(0x80, 0x00, 0x00);
    // Outline and any unknown value give black.
    default:
        return QColor(0, 0, 0);
    }
}

// Any pin count other than 2 gives a three-pin jumper. The unique_ptr owns the widget even when a
// parent is given, so callers declare it after the parent; it is then destroyed first and leaves
// the parent's child list before the parent deletes its children.
std::unique_ptr<TJumper> makeJumper(int pins, QWidget *parent = nullptr)
{
    if (pins == 2)
        return std::make_unique<TTwoJumper>(parent);
    return std::make_unique<TThreeJumper>(parent);
}

// Wraps the raw ARGB pixel the same way roleColor builds its colours, so the two compare directly.
QColor pixelAt(const QImage &image, QPoint p)
{
    return QColor::fromRgb(image.pixel(p));
}

// A jumper whose OnClick notes the state it sees, as a design spells it.
std::unique_ptr<TJumper> watchedJumper(int pins, bool allowOpen, QWidget *parent, QStringList &seen)
{
    // With a parent, this jumper still belongs to the returned unique_ptr, not to the parent.
    auto jumper = makeJumper(pins, parent);
    // Only the three-pin kind has AllowOpen; for two pins the allowOpen argument is ignored.
    if (auto *three = qobject_cast<TThreeJumper *>(jumper.get()))
        three->setAllowOpen(allowOpen);
    // Names the property that holds the state, so propertyText yields texts like "true" or
    // "jsLeft" exactly as the clicks_data rows spell them.
    const char *state = pins == 2 ? "Closed" : "JumperState";
    TJumper *watched = jumper.get();
    // The lambda keeps a reference to seen, so the caller's list must outlive every click. If the
    // QCOMPARE fails, it records the failure and leaves only the lambda, not the test slot.
    jumper->setOnClick(TNotifyEvent([watched, state, &seen](QObject *sender) {
        QCOMPARE(sender, watched);
        seen << propertyText(watched, state);
    }));
    return jumper;
}

// Both sides of every image comparison are converted to RGB32, so a mismatch means different
// pixels and never just a different format.
QImage shot(QWidget *w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A state of 0 means open and anything else means closed for two pins; for three pins the value is
// a TJumperState. The static_cast relies on makeJumper producing only these two kinds.
void setState(TJumper *jumper, int state)
{
    if (auto *two = qobject_cast<TTwoJumper *>(jumper))
        two->setClosed(state != 0);
    else
        static_cast<TThreeJumper *>(jumper)->setJumperState(TJumperState(state));
}

// The accessibility events the jumpers send while it lives, in words.
class AccessibleEvents
{
public:
    // The pointer is set before the handler is installed, so record never sees it unset while this
    // object lives.
    AccessibleEvents()
    {
        current = this;
        SetupAccessible::setUpdateHandler(&AccessibleEvents::record);
    }
    // The handler is removed before the pointer is cleared, so record cannot run with a null
    // current.
    ~AccessibleEvents()
    {
        SetupAccessible::setUpdateHandler(nullptr);
        current = nullptr;
    }
    // One line per recorded event, in the order the events arrive; tests compare it as a whole.
    QStringList log;

private:
    // Static because the update handler is a plain function with no object to call on.
    static inline AccessibleEvents *current = nullptr;
    // Turns one accessibility event into text, or drops it. Only three shapes are kept, so the
    // logs the tests compare contain nothing else.
    static void record(QAccessibleEvent *event)
    {
        QAccessibleInterface *iface = event->accessibleInterface();
        // For anything but a three-pin jumper, the event is named by its object's accessible name,
        // or empty if there is no interface. For a three-pin jumper it is named by child index:
        // child 1 gives "place 1", and a negative child, meaning the jumper itself, gives "whole".
        const QString where = !qobject_cast<TThreeJumper *>(event->object())
                                  ? (iface ? iface->text(QAccessible::Name) : QString())
                              : event->child() >= 0 ? QStringLiteral("place %1").arg(event->child())
                                                    : QStringLiteral("whole");
        switch (event->type()) {
        // Logged only when the checked flag is among the changed states; other state changes are
        // dropped.
        case QAccessible::StateChanged:
            if (static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().checked)
                current->log << QStringLiteral("checked changed on ") + where;
            break;
        // Only shows of notification objects are logged, for example the spoken "IRQT jumper,
        // closed".
        case QAccessible::ObjectShow:
            if (iface && iface->role() == QAccessible::Notification)
                current->log << QStringLiteral("notification shown: ") + where;
            break;
        // Focus is logged only for jumpers, so focus moving to the button before a Tab leaves no
        // line.
        case QAccessible::Focus:
            if (qobject_cast<TJumper *>(event->object()))
                current->log << QStringLiteral("focus on ") + where;
            break;
        default:
            break;
        }
    }
};

} // namespace

// Qt Test runs each private slot, and for each slot with a _data companion it runs the slot once
// per row.
class tst_Jumpers : public QObject
{
    Q_OBJECT

private slots:
    void defaults_data()
    {
        // ownProperties lists the properties the concrete class itself declares, in declaration
        // order; values holds their text from propertyText, in the same order.
        QTest::addColumn<int>("pins");
        QTest::addColumn<QStringList>("ownProperties");
        QTest::addColumn<QStringList>("values");
        // Six own properties for two pins. The three-pin class has seven, with AllowOpen last.
        QTest::newRow("two pins") << 2 << QStringList{"Closed",      "BaseColor",   "PinColor",
                                                      "JumperColor", "Orientation", "BorderStyle"}
                                  << QStringList{"false",    "clGray", "clYellow",
                                                 "clMaroon", "otUp",   "bsSingle"};
        QTest::newRow("three pins")
            << 3 << QStringList{"JumperState", "BaseColor",   "PinColor", "JumperColor",
                                "Orientation", "BorderStyle", "AllowOpen"}
            << QStringList{"jsOpen", "clGray", "clYellow", "clMaroon", "otUp", "bsSingle", "true"};
    }

    void defaults()
    {
        QFETCH(int, pins);
        QFETCH(QStringList, ownProperties);
        QFETCH(QStringList, values);
        const auto jumper = makeJumper(pins);
        // These default sizes, 34 x 18 and 43 x 18, are the ones the pixel coordinates in
        // pixels_data assume.
        QCOMPARE(jumper->size(), pins == 2 ? QSize(34, 18) : QSize(43, 18));
        QCOMPARE(QLatin1String(jumper->metaObject()->className()),
                 QLatin1String(pins == 2 ? "TTwoJumper" : "TThreeJumper"));
        const QMetaObject *mo = jumper->metaObject();
        QStringList declared;
        // Starting at propertyOffset skips inherited properties, so only those the concrete class
        // declares are collected, in declaration order.
        for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i)
            declared << QLatin1String(mo->property(i).name());
        QCOMPARE(declared, ownProperties);
        QStringList read;
        for (const QString &name : ownProperties)
            read << propertyText(jumper.get(), name.toLatin1().constData());
        QCOMPARE(read, values);
        // A new jumper has no size swap pending and has never painted; sizeExchange depends on
        // this starting point.
        QVERIFY(!jumper->swapPending());
        QVERIFY(!jumper->paintedOnce());
    }

    // The hint shows as a tooltip only while ShowHint is set, on a jumper (a
    // button) as on a plain control; both publish Hint and ShowHint.
    void hintShowsOnlyWhileShowHintIsSet_data()
    {
        // 0 builds a plain TControl instead of a jumper, to show both behave alike.
        QTest::addColumn<int>("pins"); // 0: a plain control
        QTest::newRow("control") << 0;
        QTest::newRow("two pins") << 2;
        QTest::newRow("three pins") << 3;
    }

    void hintShowsOnlyWhileShowHintIsSet()
    {
        QFETCH(int, pins);
        // Both branches produce a unique_ptr<QWidget>; the jumper pointer converts to it
        // implicitly.
        const std::unique_ptr<QWidget> control =
            pins ? std::unique_ptr<QWidget>(makeJumper(pins)) : std::make_unique<TControl>();
        control->resize(40, 20);
        // setProperty returns true only for a declared property and false after creating a dynamic
        // one, so this checks that Hint is published.
        QVERIFY(control->setProperty("Hint", QStringLiteral("Closed: IRQ 5 enabled")));
        control->show();
        QVERIFY(QTest::qWaitForWindowExposed(control.get()));
        // Sends the same ToolTip help event a mouse hover would, at (5, 5) in local coordinates
        // and the matching global point.
        const auto askForHint = [&control] {
            QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), control->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(control.get(), &help);
        };
        askForHint();
        // With ShowHint still at its default, asking for the hint must show nothing.
        QVERIFY(!QToolTip::isVisible());
        QVERIFY(control->setProperty("ShowHint", true));
        askForHint();
        // QTRY polls because the tooltip may appear only after the event loop runs.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("Closed: IRQ 5 enabled"));
        // Hides the tooltip and waits for it to go, so the next row does not start with one
        // showing.
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void jumperStateWrites_data()
    {
        QTest::addColumn<bool>("allowOpen");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("write");
        QTest::addColumn<int>("expected");
        // Each row starts in some state, sets AllowOpen, then writes. With AllowOpen false, a
        // write of jsOpen is refused and the previous state stays.
        QTest::newRow("open allowed") << true << int(jsLeft) << int(jsOpen) << int(jsOpen);
        QTest::newRow("open refused") << false << int(jsLeft) << int(jsOpen) << int(jsLeft);
        QTest::newRow("right without open") << false << int(jsLeft) << int(jsRight) << int(jsRight);
    }

    void jumperStateWrites()
    {
        QFETCH(bool, allowOpen);
        QFETCH(int, start);
        QFETCH(int, write);
        QFETCH(int, expected);
        TThreeJumper jumper;
        // The start state is set before AllowOpen, so starting at jsLeft is unaffected when open
        // is forbidden.
        jumper.setJumperState(TJumperState(start));
        jumper.setAllowOpen(allowOpen);
        jumper.setJumperState(TJumperState(write));
        QCOMPARE(int(jumper.jumperState()), expected);
    }

    void disallowingOpenMovesCapLeft()
    {
        TThreeJumper jumper;
        // A new three-pin jumper starts open, with no cap. Forbidding open then moves the cap to
        // jsLeft rather than leaving a state that is no longer allowed.
        QCOMPARE(jumper.jumperState(), jsOpen);
        jumper.setAllowOpen(false);
        QCOMPARE(jumper.jumperState(), jsLeft);
    }

    // Each click advances the state; OnClick comes after the change.
    void clicks_data()
    {
        QTest::addColumn<int>("pins");
        QTest::addColumn<bool>("allowOpen");
        // seenByOnClick holds the state text the handler reads after each click; its length is
        // also the number of clicks made.
        QTest::addColumn<QStringList>("seenByOnClick");
        QTest::newRow("two pins toggle") << 2 << true << QStringList{"true", "false", "true"};
        // From the default jsOpen, clicks cycle Left, Right, Open, Left.
        QTest::newRow("three pins cycle through open")
            << 3 << true << QStringList{"jsLeft", "jsRight", "jsOpen", "jsLeft"};
        // Clearing AllowOpen first moves the cap to jsLeft, so the first click already gives
        // jsRight and then the states alternate.
        QTest::newRow("three pins without open alternate")
            << 3 << false << QStringList{"jsRight", "jsLeft", "jsRight"};
    }

    void clicks()
    {
        QFETCH(int, pins);
        QFETCH(bool, allowOpen);
        QFETCH(QStringList, seenByOnClick);
        QWidget window;
        QStringList seen;
        // Declared after window, so the jumper is destroyed first.
        auto jumper = watchedJumper(pins, allowOpen, &window, seen);
        // The window must be exposed before simulated mouse events reach the jumper.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (int i = 0; i < seenByOnClick.size(); ++i)
            QTest::mouseClick(jumper.get(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(seen, seenByOnClick);
    }

    // Space on a drawing Tab has reached does what a click does; a held key
    // switches once, other keys not at all.
    void spaceSwitchesLikeAClick_data() { clicks_data(); }

    void spaceSwitchesLikeAClick()
    {
        QFETCH(int, pins);
        QFETCH(bool, allowOpen);
        QFETCH(QStringList, seenByOnClick);
        QWidget window;
        // The button gives focus a place to start, so the jumper can be reached by Tab as a user
        // would reach it.
        auto *button = new QPushButton(QStringLiteral("Before"), &window);
        QStringList seen;
        auto jumper = watchedJumper(pins, allowOpen, &window, seen);
        // Moved below the button so the two do not overlap.
        jumper->move(0, 40);
        window.show();
        // Keyboard focus needs an active window; being exposed is not enough.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Tab);
        // Tab focus arrives through the event loop, hence QTRY.
        QTRY_VERIFY(jumper->hasFocus());
        for (int i = 0; i < seenByOnClick.size(); ++i)
            QTest::keyClick(jumper.get(), Qt::Key_Space);
        QCOMPARE(seen, seenByOnClick);

        // The last argument marks this press as an autorepeat; with the state already switched by
        // the earlier clicks, the seen list must not grow.
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QApplication::sendEvent(jumper.get(), &held);
        // Return, an ordinary letter and Space with Ctrl must not switch the jumper either.
        QTest::keyClick(jumper.get(), Qt::Key_Return);
        QTest::keyClick(jumper.get(), Qt::Key_A);
        QTest::keyClick(jumper.get(), Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(seen, seenByOnClick);
    }

    // In an option group with the one-of-many rule, Space closes the drawing
    // and opens the others, as a click does.
    void spaceAppliesTheOneOfManyRule()
    {
        TRadioPanel panel;
        // With the one-of-many rule on, closing one two-pin jumper in the panel opens the others.
        panel.setRadioEnabled(true);
        auto *first = new TTwoJumper(&panel);
        auto *second = new TTwoJumper(&panel);
        second->move(0, 30);
        // second starts closed, so Space on first must move the closed state from second to first.
        second->setClosed(true);
        int changes = 0;
        // OnRadioChange must fire once, with the jumper the user switched as sender.
        panel.setOnRadioChange(TNotifyEvent([&](QObject *sender) {
            QCOMPARE(sender, first);
            ++changes;
        }));
        panel.show();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        // TabFocusReason gives the jumper focus the way a Tab would.
        first->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(first->hasFocus());
        QTest::keyClick(first, Qt::Key_Space);
        QVERIFY(first->closed());
        QVERIFY(!second->closed());
        QCOMPARE(changes, 1);
    }

    // Tab reaches a drawing; a click switches it and leaves the focus where
    // it was.
    void clickLeavesTheFocus_data()
    {
        QTest::addColumn<int>("pins");
        QTest::newRow("two pins") << 2;
        QTest::newRow("three pins") << 3;
    }

    void clickLeavesTheFocus()
    {
        QFETCH(int, pins);
        QWidget window;
        auto *button = new QPushButton(QStringLiteral("Before"), &window);
        auto jumper = makeJumper(pins, &window);
        jumper->move(0, 40);
        // The jumper accepts Tab focus, yet a click must not take the focus away from the button.
        QVERIFY(jumper->focusPolicy() & Qt::TabFocus);
        int clicks = 0;
        jumper->setOnClick(TNotifyEvent([&](QObject *) { ++clicks; }));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        button->setFocus();
        QTest::mouseClick(jumper.get(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(clicks, 1);
        // Focus stays on the button that had it before the click.
        QVERIFY(button->hasFocus());
    }

    // The focus shows as a dotted frame: every other pixel of the outermost
    // ring inverted and nothing else changed. Without the focus the drawing
    // is exactly the one it always was.
    void focusFrame_data()
    {
        QTest::addColumn<int>("pins");
        // state is the closed flag (0 or 1) for two pins and a TJumperState value for three.
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("orientation");
        QTest::newRow("two open up") << 2 << 0 << int(otUp);
        QTest::newRow("two closed up") << 2 << 1 << int(otUp);
        QTest::newRow("two open left") << 2 << 0 << int(otLeft);
        QTest::newRow("three right, turned right") << 3 << int(jsRight) << int(otRight);
        QTest::newRow("three left down") << 3 << int(jsLeft) << int(otDown);
    }

    void focusFrame()
    {
        QFETCH(int, pins);
        QFETCH(int, state);
        QFETCH(int, orientation);
        QWidget window;
        auto *button = new QPushButton(QStringLiteral("Before"), &window);
        auto jumper = makeJumper(pins, &window);
        const auto o = TOrientationType(orientation);
        // Vertical orientations get the turned size through setBounds, as a design stores them.
        if (IsVertical(o))
            jumper->setBounds(0, 40, jumper->height(), jumper->width());
        else
            jumper->move(0, 40);
        jumper->setOrientation(o);
        setState(jumper.get(), state);
        // Taken before the window is shown or anything is focused; this is the reference for an
        // unfocused drawing.
        const QImage unfocused = shot(jumper.get());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        button->setFocus();
        // Once shown with focus on the button, the jumper must look exactly as it did before.
        QCOMPARE(shot(jumper.get()), unfocused);

        jumper->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(jumper->hasFocus());
        QImage expected = unfocused;
        const int w = expected.width();
        const int h = expected.height();
        int marked = 0;
        // Builds the expected frame. On the outermost ring, each pixel with even x + y is XORed
        // with 0xFFFFFF, which inverts red, green and blue and leaves the top byte alone.
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool ring = x == 0 || y == 0 || x == w - 1 || y == h - 1;
                if (ring && (x + y) % 2 == 0) {
                    expected.setPixel(x, y, unfocused.pixel(x, y) ^ 0x00FFFFFFu);
                    ++marked;
                }
            }
        }
        // For 34 x 18 the ring has 2·34 + 2·18 − 4 = 100 pixels, and half of them, 50 = 34 + 18 −
        // 2, have an even coordinate sum.
        QCOMPARE(marked, w + h - 2);
        QCOMPARE(shot(jumper.get()), expected);
        // look() describes the drawing as it is now, including focus, and rendering it offscreen
        // must give the same frame the widget paints.
        TJumperLook look = jumper->look();
        QVERIFY(look.focused);
        QCOMPARE(RenderJumper(look).convertToFormat(QImage::Format_RGB32), expected);

        // Once focus moves back to the button, the frame must vanish and leave the original
        // drawing.
        button->setFocus();
        QTRY_VERIFY(!jumper->hasFocus());
        QCOMPARE(shot(jumper.get()), unfocused);
    }

    // A two-pin jumper is a check box named by the label beside it, checked
    // while closed, that says "open" or "closed"; pressing it is a click.
    // Switching it changes its checked state and shows a notification that
    // says the new state in words.
    void twoPinJumperIsACheckBox_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("notice");
        // The notice states the state after one toggle, so the open row announces "closed".
        QTest::newRow("labelled, open") << "IRQT" << false << "IRQT jumper"
                                        << "IRQT jumper, closed";
        // QLabel drops a single & as the mnemonic marker and turns && into a literal &, so
        // "IR&Q&&T" names the jumper "IRQ&T jumper".
        QTest::newRow("labelled, closed") << "IR&Q&&T" << true << "IRQ&T jumper"
                                          << "IRQ&T jumper, open";
        // With no label, the name falls back to "Jumper".
        QTest::newRow("no label") << "" << false << "Jumper"
                                  << "Jumper, closed";
    }

    void twoPinJumperIsACheckBox()
    {
        QFETCH(QString, label);
        QFETCH(bool, closed);
        QFETCH(QString, name);
        QFETCH(QString, notice);
        TRadioPanel panel;
        auto *jumper = new TTwoJumper(&panel);
        // The label, when present, is placed at (82, 38), just above the jumper at (80, 56).
        jumper->move(80, 56);
        if (!label.isEmpty())
            (new QLabel(label, &panel))->move(82, 38);
        jumper->setClosed(closed);
        int clicks = 0;
        jumper->setOnClick(TNotifyEvent([&](QObject *) { ++clicks; }));
        // The interface is fetched before any toggle; the same pointer is reused after the state
        // changes and after the rename.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(jumper);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::CheckBox);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(iface->text(QAccessible::Description), closed ? "closed" : "open");
        QVERIFY(iface->state().checkable);
        QCOMPARE(bool(iface->state().checked), closed);
        QVERIFY(iface->state().focusable);

        // Created only after the static checks, so the log holds just what the toggle causes.
        AccessibleEvents events;
        // The toggle action goes through the same path as a click, so OnClick runs once.
        iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(clicks, 1);
        QCOMPARE(bool(iface->state().checked), !closed);
        QCOMPARE(events.log,
                 (QStringList{"checked changed on " + name, "notification shown: " + notice}));

        // An accessible name set on the widget overrides the one taken from the label.
        jumper->setAccessibleName(QStringLiteral("Own name"));
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Own name"));
    }

    // A three-pin jumper is a grouping of radio buttons, one for each place
    // of the cap, named by the label printed at the end pin the cap joins to
    // the middle one, whichever way the drawing is turned; without labels,
    // by the side the pair lies on.
    void threePinPlacesAreNamedByTheirLabels_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<bool>("labelled");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("places");
        // Labels above the header's ends, as on the Interrupt Source group,
        // or above and below it once it stands upright, as on Buffer Enabling.
        QTest::newRow("up") << int(otUp) << true << "INT/EXT jumper"
                            << QStringList{"cap on INT", "cap on EXT", "no cap"};
        // Turned down, the drawing is rotated by 180 degrees, so place 0 (the left pair in the
        // drawing) ends up beside EXT, and the name reads EXT/INT.
        QTest::newRow("down") << int(otDown) << true << "EXT/INT jumper"
                              << QStringList{"cap on EXT", "cap on INT", "no cap"};
        // Turned right, drawing x becomes screen y (see turnMapsEveryPixel), so place 0 lies at
        // the top beside TST; turned left, it lies at the bottom beside BEN.
        QTest::newRow("right") << int(otRight) << true << "TST/BEN jumper"
                               << QStringList{"cap on TST", "cap on BEN", "no cap"};
        QTest::newRow("left") << int(otLeft) << true << "BEN/TST jumper"
                              << QStringList{"cap on BEN", "cap on TST", "no cap"};
        // Without labels, places are named by the side of the pair: left and right when
        // horizontal, upper and lower when vertical.
        QTest::newRow("up, no labels")
            << int(otUp) << false << "Jumper"
            << QStringList{"cap on left pair", "cap on right pair", "no cap"};
        QTest::newRow("right, no labels")
            << int(otRight) << false << "Jumper"
            << QStringList{"cap on upper pair", "cap on lower pair", "no cap"};
    }

    void threePinPlacesAreNamedByTheirLabels()
    {
        QFETCH(int, orientation);
        QFETCH(bool, labelled);
        QFETCH(QString, name);
        QFETCH(QStringList, places);
        TRadioPanel panel;
        auto *jumper = new TThreeJumper(&panel);
        const auto o = TOrientationType(orientation);
        jumper->setOrientation(o);
        if (IsVertical(o)) {
            // Vertical: an 18 x 43 jumper spanning y 25..67, with TST above it at y 9 and BEN
            // below it at y 72.
            jumper->setBounds(161, 25, 18, 43);
            if (labelled) {
                (new QLabel(QStringLiteral("TST"), &panel))->move(160, 9);
                (new QLabel(QStringLiteral("BEN"), &panel))->move(159, 72);
            }
        } else {
            // Horizontal: a 43 x 18 jumper with both captions in the row above it.
            jumper->setBounds(72, 64, 43, 18);
            if (labelled) {
                // Sized as the design's bold captions are, so each centre
                // lies above its end pin.
                (new QLabel(QStringLiteral("INT"), &panel))->setGeometry(56, 48, 20, 13);
                (new QLabel(QStringLiteral("EXT"), &panel))->setGeometry(104, 48, 20, 13);
            }
        }
        // jsRight checks place 1, so the description is the second entry of places.
        jumper->setJumperState(jsRight);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(jumper);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Grouping);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(iface->text(QAccessible::Description), places.at(1));
        QStringList read;
        QList<bool> checked;
        // Each child is a radio button whose index and parent agree with the grouping in both
        // directions.
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface *place = iface->child(i);
            QVERIFY(place);
            QCOMPARE(place->role(), QAccessible::RadioButton);
            QCOMPARE(iface->indexOfChild(place), i);
            QCOMPARE(place->parent(), iface);
            read << place->text(QAccessible::Name);
            checked << bool(place->state().checked);
        }
        QCOMPARE(read, places);
        // Exactly one place is checked: the one holding the cap.
        QCOMPARE(checked, (QList<bool>{false, true, false}));
    }

    // Pressing a place gets the cap there through clicks, so the click
    // handler runs; the checked place follows and each move is told by a
    // change of the checked state of the place left and the place taken.
    void pressingAPlaceMovesTheCapThere_data()
    {
        QTest::addColumn<bool>("allowOpen");
        QTest::addColumn<int>("place");
        // clicks is how many OnClick calls the press takes; told is the expected log, two lines
        // (place left, place taken) per move.
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QStringList>("told");
        // From jsRight one click reaches no cap.
        QTest::newRow("right to no cap")
            << true << 2 << 1
            << QStringList{"checked changed on place 1", "checked changed on place 2"};
        // Reaching the left place passes through no cap: two clicks and two moves, Right to Open,
        // then Open to Left.
        QTest::newRow("right to left")
            << true << 0 << 2
            << QStringList{"checked changed on place 1", "checked changed on place 2",
                           "checked changed on place 2", "checked changed on place 0"};
        // Without the open state, jsRight goes straight to jsLeft in one click.
        QTest::newRow("right to left, never open")
            << false << 0 << 1
            << QStringList{"checked changed on place 1", "checked changed on place 0"};
        // Pressing the place already checked makes no click and tells nothing.
        QTest::newRow("already there") << true << 1 << 0 << QStringList{};
    }

    void pressingAPlaceMovesTheCapThere()
    {
        QFETCH(bool, allowOpen);
        QFETCH(int, place);
        QFETCH(int, clicks);
        QFETCH(QStringList, told);
        TThreeJumper jumper;
        jumper.setAllowOpen(allowOpen);
        jumper.setJumperState(jsRight);
        int clicked = 0;
        jumper.setOnClick(TNotifyEvent([&](QObject *) { ++clicked; }));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&jumper);
        // Without AllowOpen there is no "no cap" place, so only two children.
        QCOMPARE(iface->childCount(), allowOpen ? 3 : 2);
        QAccessibleInterface *target = iface->child(place);
        QVERIFY(target && target->actionInterface());
        // Started after the interface and target are fetched, so only the press is logged.
        AccessibleEvents events;
        target->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(clicked, clicks);
        QVERIFY(target->state().checked);
        QCOMPARE(events.log, told);
    }

    // A click whose handler moves the cap on at once (as the product's
    // three-pin groups do with a cap taken off) is told once, where the cap
    // ends up, never through the place it only passed.
    void aCapMovedOnByTheClickHandlerIsToldWhereItEnds()
    {
        TThreeJumper jumper;
        jumper.setJumperState(jsRight);
        // Whenever a click leaves the jumper open, the handler moves the cap on to jsLeft straight
        // away.
        jumper.setOnClick(TNotifyEvent([&](QObject *) {
            if (jumper.jumperState() == jsOpen)
                jumper.setJumperState(jsLeft);
        }));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&jumper);
        AccessibleEvents events;
        // One press: the click moves Right to Open and the handler moves Open to Left. The log
        // must show place 1 and then place 0, and nothing about place 2.
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(jumper.jumperState(), jsLeft);
        QCOMPARE(events.log,
                 (QStringList{"checked changed on place 1", "checked changed on place 0"}));
    }

    // The focus on a three-pin drawing is handed on to the place its cap
    // sits on, after Qt's own focus event for the drawing; Space then moves
    // the focus with the cap.
    void focusGoesToThePlaceOfTheCap()
    {
        QWidget window;
        auto *button = new QPushButton(QStringLiteral("Before"), &window);
        auto *jumper = new TThreeJumper(&window);
        jumper->move(0, 40);
        // Two places only, with the cap on the right, so place 1 should take the focus.
        jumper->setAllowOpen(false);
        jumper->setJumperState(jsRight);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        button->setFocus();
        AccessibleEvents events;
        QTest::keyClick(button, Qt::Key_Tab);
        // QTRY because focus arrives through the event loop after the Tab.
        QTRY_COMPARE(events.log, QStringList{"focus on place 1"});
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(jumper);
        QCOMPARE(iface->focusChild(), iface->child(1));
        QVERIFY(iface->child(1)->state().focused);
        events.log.clear();
        // Without open, Space moves the cap from Right to Left. The focus event for place 0 is
        // expected before the two checked changes.
        QTest::keyClick(jumper, Qt::Key_Space);
        QCOMPARE(events.log, (QStringList{"focus on place 0", "checked changed on place 1",
                                          "checked changed on place 0"}));
        QCOMPARE(iface->focusChild(), iface->child(0));
    }

    // Pixels at the worked coordinates, in the orientation's output frame. Vertical
    // jumpers are made with the turned size, as a design stores them.
    void pixels_data()
    {
        QTest::addColumn<int>("pins");
        QTest::addColumn<int>("state"); // closed for two pins, TJumperState for three
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("role");
        // Converts typed arguments to the int columns, so each row fits on one line.
        auto row = [](const char *name, int pins, int state, TOrientationType o, QPoint p,
                      Role role) {
            QTest::newRow(name) << pins << state << int(o) << p << int(role);
        };
        // Two pins, 34 x 18: pins 6 px wide at x 8..13 and 20..25, rows 6..11.
        row("2 open up: corner", 2, 0, otUp, {0, 0}, Background);
        row("2 open up: body outline", 2, 0, otUp, {1, 9}, Outline);
        row("2 open up: last outline column", 2, 0, otUp, {32, 9}, Outline);
        row("2 open up: right of body", 2, 0, otUp, {33, 9}, Background);
        row("2 open up: left pin centre", 2, 0, otUp, {11, 9}, Pin);
        row("2 open up: right pin centre", 2, 0, otUp, {23, 9}, Pin);
        row("2 open up: left pin edge", 2, 0, otUp, {8, 9}, Pin);
        row("2 open up: before left pin", 2, 0, otUp, {7, 9}, Body);
        row("2 open up: between pins", 2, 0, otUp, {17, 9}, Body);
        row("2 open up: above pin", 2, 0, otUp, {11, 5}, Body);
        row("2 open up: pin top", 2, 0, otUp, {11, 6}, Pin);
        row("2 closed up: cap outline corner", 2, 1, otUp, {0, 0}, Outline);
        row("2 closed up: cap outline far corner", 2, 1, otUp, {33, 17}, Outline);
        row("2 closed up: cap", 2, 1, otUp, {17, 9}, Cap);
        row("2 closed up: pin on cap", 2, 1, otUp, {11, 9}, Pin);
        // Down rotates by 180 degrees: the left pin's edge at (8, 9) maps to (33 − 8, 17 − 9) =
        // (25, 8).
        row("2 open down: pin edge", 2, 0, otDown, {25, 8}, Pin);
        row("2 open down: before pin", 2, 0, otDown, {26, 8}, Body);
        row("2 open down: outline", 2, 0, otDown, {32, 8}, Outline);
        row("2 open down: corner", 2, 0, otDown, {33, 8}, Background);
        // Left maps (i, j) to (j, 33 − i): (8, 9) becomes (9, 25).
        row("2 open left: pin edge", 2, 0, otLeft, {9, 25}, Pin);
        row("2 open left: before pin", 2, 0, otLeft, {9, 26}, Body);
        row("2 open left: outline", 2, 0, otLeft, {9, 32}, Outline);
        row("2 open left: end", 2, 0, otLeft, {9, 33}, Background);
        row("2 open left: beside pin", 2, 0, otLeft, {5, 22}, Body);
        row("2 open left: pin side", 2, 0, otLeft, {6, 22}, Pin);
        // Right maps (i, j) to (17 − j, i): (8, 9) becomes (8, 8).
        row("2 open right: pin edge", 2, 0, otRight, {8, 8}, Pin);
        row("2 open right: before pin", 2, 0, otRight, {8, 7}, Body);
        row("2 open right: outline", 2, 0, otRight, {8, 1}, Outline);
        row("2 open right: end", 2, 0, otRight, {8, 0}, Background);
        // Three pins, 43 x 18: pins at 10, 21, 33; left cap x 0..26, right cap x 15..42.
        row("3 right up: cap outline", 3, jsRight, otUp, {15, 9}, Outline);
        row("3 right up: body left of cap", 3, jsRight, otUp, {14, 9}, Body);
        row("3 right up: cap", 3, jsRight, otUp, {20, 2}, Cap);
        row("3 right up: cap far corner", 3, jsRight, otUp, {42, 17}, Outline);
        row("3 right up: left pin", 3, jsRight, otUp, {10, 9}, Pin);
        row("3 right up: middle pin", 3, jsRight, otUp, {21, 9}, Pin);
        row("3 right up: right pin", 3, jsRight, otUp, {33, 9}, Pin);
        // Background, since the right cap only starts at x 15.
        row("3 right up: corner", 3, jsRight, otUp, {0, 0}, Background);
        row("3 left up: cap outline", 3, jsLeft, otUp, {26, 9}, Outline);
        row("3 left up: body right of cap", 3, jsLeft, otUp, {27, 9}, Body);
        row("3 left up: cap corner", 3, jsLeft, otUp, {0, 0}, Outline);
        row("3 left up: far corner", 3, jsLeft, otUp, {42, 0}, Background);
        row("3 open up: corner", 3, jsOpen, otUp, {0, 0}, Background);
        row("3 open up: no cap", 3, jsOpen, otUp, {20, 2}, Body);
        // The right cap's outline at x 15 maps, turned down, to 42 − 15 = 27, and y 9 to 8.
        row("3 right down: cap outline", 3, jsRight, otDown, {27, 8}, Outline);
        row("3 right down: body", 3, jsRight, otDown, {28, 8}, Body);
        row("3 right down: cap", 3, jsRight, otDown, {22, 15}, Cap);
        row("3 right down: corner", 3, jsRight, otDown, {42, 17}, Background);
        row("3 right down: cap corner", 3, jsRight, otDown, {0, 0}, Outline);
        // Turned left, (15, 9) maps to (9, 42 − 15) = (9, 27); turned right, it maps to (17 − 9,
        // 15) = (8, 15).
        row("3 right left: cap outline", 3, jsRight, otLeft, {9, 27}, Outline);
        row("3 right left: body", 3, jsRight, otLeft, {9, 28}, Body);
        row("3 right left: cap", 3, jsRight, otLeft, {2, 22}, Cap);
        row("3 right left: corner", 3, jsRight, otLeft, {0, 42}, Background);
        row("3 right left: cap corner", 3, jsRight, otLeft, {17, 0}, Outline);
        row("3 right right: cap outline", 3, jsRight, otRight, {8, 15}, Outline);
        row("3 right right: body", 3, jsRight, otRight, {8, 14}, Body);
        row("3 right right: middle pin", 3, jsRight, otRight, {8, 21}, Pin);
        row("3 right right: cap", 3, jsRight, otRight, {15, 20}, Cap);
        row("3 right right: corner", 3, jsRight, otRight, {17, 0}, Background);
        row("3 right right: cap corner", 3, jsRight, otRight, {0, 42}, Outline);
    }

    void pixels()
    {
        QFETCH(int, pins);
        QFETCH(int, state);
        QFETCH(int, orientation);
        QFETCH(QPoint, point);
        QFETCH(int, role);
        auto jumper = makeJumper(pins);
        const auto o = TOrientationType(orientation);
        // Vertical rows get the turned size before the orientation is set, so no size swap is
        // needed on the paint.
        if (IsVertical(o))
            jumper->setBounds(0, 0, jumper->height(), jumper->width());
        jumper->setOrientation(o);
        if (auto *two = qobject_cast<TTwoJumper *>(jumper.get()))
            two->setClosed(state != 0);
        else
            static_cast<TThreeJumper *>(jumper.get())->setJumperState(TJumperState(state));
        // This jumper was never painted, so the grab must leave its size alone (compare the "not
        // painted yet" row of sizeExchange).
        const QSize size = jumper->size();
        const QImage image = jumper->grab().toImage();
        QCOMPARE(jumper->size(), size);
        // The image must match the widget's size, so the coordinates in pixels_data stay valid.
        QCOMPARE(image.size(), size);
        QCOMPARE(pixelAt(image, point), roleColor(role));
    }

    // Width and height change places on the paint after a change of axis, and
    // only when the jumper was painted before.
    void sizeExchange_data()
    {
        QTest::addColumn<bool>("paintFirst");
        QTest::addColumn<QList<int>>("orientations");
        QTest::addColumn<QSize>("expected");
        // Up to right or left crosses the axis, so 34 x 18 becomes 18 x 34; up to down keeps the
        // axis and the size.
        QTest::newRow("up to right") << true << QList<int>{otRight} << QSize(18, 34);
        QTest::newRow("up to left") << true << QList<int>{otLeft} << QSize(18, 34);
        QTest::newRow("up to down") << true << QList<int>{otDown} << QSize(34, 18);
        // Several changes before one paint count only by where they end: back on the same axis
        // means no swap.
        QTest::newRow("right and back before a paint")
            << true << QList<int>{otRight, otUp} << QSize(34, 18);
        QTest::newRow("right, left, down before a paint")
            << true << QList<int>{otRight, otLeft, otDown} << QSize(34, 18);
        // Without an earlier paint, no swap happens, even though the orientation is now vertical.
        QTest::newRow("not painted yet") << false << QList<int>{otRight} << QSize(34, 18);
    }

    void sizeExchange()
    {
        QFETCH(bool, paintFirst);
        QFETCH(QList<int>, orientations);
        QFETCH(QSize, expected);
        TTwoJumper jumper;
        // Makes the first paint, so later axis changes leave a swap pending.
        if (paintFirst)
            jumper.grab();
        for (int o : orientations)
            jumper.setOrientation(TOrientationType(o));
        // The first paint after the changes performs any pending swap.
        const QImage firstPaint = jumper.grab().toImage();
        QCOMPARE(jumper.size(), expected);
        QVERIFY(!jumper.swapPending());
        QVERIFY(jumper.paintedOnce());
        // The paint that exchanges the size already draws in the new size.
        if (expected == QSize(18, 34))
            QCOMPARE(pixelAt(firstPaint, {8, 8}), roleColor(Pin));
        const QImage again = jumper.grab().toImage();
        QCOMPARE(jumper.size(), expected);
        // The second paint must agree pixel for pixel with an offscreen render of the same look.
        QCOMPARE(again, RenderJumper(jumper.look()).convertToFormat(again.format()));
    }

    // r = Min(a div 3, Round(H / 4)) with halves to even: 4.5 gives 4, not 5.
    void pinRadiusRoundsHalvesToEven_data()
    {
        QTest::addColumn<int>("pins");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("pinTop"); // first pin's top pixel
        // With H 18, H / 4 is 4.5, which rounds to 4 under half-to-even; with H 20 it is 5.
        QTest::newRow("two pins, H 18") << 2 << QSize(70, 18) << QPoint(21, 5);
        QTest::newRow("three pins, H 20") << 3 << QSize(70, 20) << QPoint(16, 6);
    }

    void pinRadiusRoundsHalvesToEven()
    {
        QFETCH(int, pins);
        QFETCH(QSize, size);
        QFETCH(QPoint, pinTop);
        TJumperLook look;
        look.pins = pins;
        look.width = size.width();
        look.height = size.height();
        // Rendered straight from a look, with no widget involved; fields not set keep the look's
        // defaults.
        const QImage image = RenderJumper(look);
        // The checks read the pixel just above pinTop, pinTop itself, 7 rows below it and 8 rows
        // below it, expecting Body, Pin, Pin and Body.
        QCOMPARE(pixelAt(image, pinTop), roleColor(Pin));
        QCOMPARE(pixelAt(image, pinTop - QPoint(0, 1)), roleColor(Body));
        QCOMPARE(pixelAt(image, pinTop + QPoint(0, 7)), roleColor(Pin));
        QCOMPARE(pixelAt(image, pinTop + QPoint(0, 8)), roleColor(Body));
    }

    // Only an option-group panel lends the jumper its colour.
    void background_data()
    {
        QTest::addColumn<bool>("inPanel");
        QTest::addColumn<QColor>("expected");
        // The panel's white colour reaches the jumper; a plain parent with a white Window palette
        // does not, and the jumper keeps clBtnFace.
        QTest::newRow("option-group panel") << true << QColor(Qt::white);
        QTest::newRow("other parent") << false << QColor::fromRgb(clBtnFace.toQColor().rgb());
    }

    void background()
    {
        QFETCH(bool, inPanel);
        QFETCH(QColor, expected);
        QWidget plain;
        TRadioPanel panel;
        panel.setColor(clWhite);
        auto *other = new QWidget(&plain);
        QPalette pal = other->palette();
        pal.setColor(QPalette::Window, Qt::white);
        other->setPalette(pal);
        // The jumper is declared after both possible parents, so it is destroyed before either of
        // them.
        TThreeJumper jumper(inPanel ? static_cast<QWidget *>(&panel) : other);
        QCOMPARE(pixelAt(jumper.grab().toImage(), {0, 0}), expected);
    }

    // Without a border the outlines take the fill colour, except the three-pin
    // cap's, which stays black.
    void borderNoneOutlinesInFillColour_data()
    {
        QTest::addColumn<int>("pins");
        QTest::addColumn<int>("state");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("role");
        QTest::newRow("open body edge") << 2 << 0 << QPoint(1, 9) << int(Body);
        // On a closed two-pin jumper the cap's corner, an outline pixel with a border, takes the
        // cap colour.
        QTest::newRow("closed cap edge") << 2 << 1 << QPoint(0, 0) << int(Cap);
        QTest::newRow("three-pin body edge") << 3 << int(jsRight) << QPoint(1, 9) << int(Body);
        // The three-pin cap outline stays black even without a border.
        QTest::newRow("three-pin right cap edge")
            << 3 << int(jsRight) << QPoint(15, 9) << int(Outline);
        QTest::newRow("three-pin left cap corner")
            << 3 << int(jsLeft) << QPoint(0, 0) << int(Outline);
    }

    void borderNoneOutlinesInFillColour()
    {
        QFETCH(int, pins);
        QFETCH(int, state);
        QFETCH(QPoint, point);
        QFETCH(int, role);
        TJumperLook look;
        look.pins = pins;
        // Widths match the default sizes; the height is left at the look's default, and the y 9
        // coordinates depend on that.
        look.width = pins == 2 ? 34 : 43;
        // Both fields are set from the one state, so the same row works for either pin count.
        look.closed = state != 0;
        look.state = TJumperState(state);
        look.borderStyle = bsNone;
        QCOMPARE(pixelAt(RenderJumper(look), point), roleColor(role));
    }

    // The turn is exact: every pixel of the drawing lands where the
    // orientation's rule puts it, on an image whose pixels all differ.
    void turnMapsEveryPixel_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("drawing");
        // An oblong shape, a square and the default two-pin size, each under all four
        // orientations.
        for (const QSize size : {QSize(5, 3), QSize(4, 4), QSize(34, 18)}) {
            const QByteArray suffix =
                " " + QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
            QTest::newRow("up" + suffix) << int(otUp) << size;
            QTest::newRow("down" + suffix) << int(otDown) << size;
            QTest::newRow("left" + suffix) << int(otLeft) << size;
            QTest::newRow("right" + suffix) << int(otRight) << size;
        }
    }

    void turnMapsEveryPixel()
    {
        QFETCH(int, orientation);
        QFETCH(QSize, drawing);
        const int W = drawing.width();
        const int H = drawing.height();
        QImage in(drawing, QImage::Format_RGB32);
        for (int j = 0; j < H; ++j)
            for (int i = 0; i < W; ++i)
                in.setPixel(i, j, qRgb(i * 7, j * 13, (i + j * W) % 256));
        const auto o = TOrientationType(orientation);
        // Vertical turns swap width and height, so the 5 x 3 drawing becomes 3 x 5.
        QImage expected(IsVertical(o) ? QSize(H, W) : drawing, QImage::Format_RGB32);
        for (int j = 0; j < H; ++j) {
            for (int i = 0; i < W; ++i) {
                QPoint to(i, j);
                // Down rotates by 180 degrees. Left sends (i, j) to (j, W − 1 − i). Right sends
                // (i, j) to (H − 1 − j, i); for 5 x 3, (0, 0) goes to (2, 0).
                if (o == otDown)
                    to = QPoint(W - 1 - i, H - 1 - j);
                else if (o == otLeft)
                    to = QPoint(j, W - 1 - i);
                else if (o == otRight)
                    to = QPoint(H - 1 - j, i);
                expected.setPixel(to, in.pixel(i, j));
            }
        }
        const QImage out = TurnJumperDrawing(in, o);
        // The turned image must stay RGB32 as well as match pixel for pixel.
        QCOMPARE(out.format(), QImage::Format_RGB32);
        QCOMPARE(out, expected);
    }
};

// QTEST_MAIN creates the QApplication that widgets, tooltips and focus need. The moc include is
// needed because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(tst_Jumpers)
#include "tst_jumpers.moc"
