// A long run of random pointer, keyboard and menu actions on each product
// window, checking after every action the rules that must always hold.
//
// SOAK_SEED=n replays a run (the seed is printed), SOAK_ACTIONS=n sets the
// number of actions per window, SOAK_RESTARTS=0 keeps the program from ending
// and starting again (for the memory figures of one life), and SOAK_TRACE=1
// prints each action and the state it left. The supporter's timer never fires
// by itself here: its ticks are actions, so a replay sees them where the
// first run did.
//
// Memory is measured after the first tenth of the run (the warm-up, in which
// Qt fills its caches) and at the end. Measured on Qt 6.4 offscreen: the live
// objects stay the same and nothing grows that survives the program's end;
// what the heap gains after the warm-up (about 20 bytes per action) is
// Qt's offscreen platform keeping a record of every platform window ever made
// (Qt 6 makes a new one each time a closed window is shown again; a bare Qt
// window shown and closed 40,000 times grows the same way there and not under
// X11). Resident memory grows further because the allocator keeps freed
// pages for reuse; malloc_trim gives most of them back.

#include "Application.h"
#include "MessageBox.h"
#include "OffscreenMain.h"
#include "ProductLife.h"
#include "TButton.h"
#include "TComboBox.h"
#include "TDemoForm.h"
#include "TMainForm.h"
#include "TRadioPanel.h"
#include "TThreeJumper.h"
#include "TTwoJumper.h"

#include <QElapsedTimer>
#include <QPixmapCache>
#include <QPlatformSurfaceEvent>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimerEvent>
#include <functional>
#include <malloc.h>
#include <memory>
#include <random>
#include <tuple>
#include <unistd.h>

using namespace ProductLife;

// AddressSanitizer holds freed memory back in quarantine, so resident memory
// tells nothing there; it finds leaks itself.
#if defined(__SANITIZE_ADDRESS__)
#define SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_UNDER_ASAN 1
#endif
#endif
#ifdef SOAK_UNDER_ASAN
constexpr bool kMemoryMeaningful = false;
#else
constexpr bool kMemoryMeaningful = true;
#endif

namespace {

const int kDefaultActions = 2500;
const int kHistory = 20;
const char kFailureCaption[] = "Total A/D failure";

// Memory at one moment. Qt's pixmap cache is emptied first: the style caches
// its drawings there by palette, every window's palettes are new, and the
// cache only stops growing at its limit (10 MiB).
struct Footprint
{
    qint64 heapInUse = 0; // allocated and not freed (large blocks included)
    qint64 heapHeld = 0;  // what the allocator holds, free blocks included
    qint64 resident = 0;  // resident memory as the allocator left it
    qint64 trimmed = 0;   // resident memory once malloc_trim gave free pages back

    static qint64 residentBytes()
    {
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            return 0;
        const QList<QByteArray> fields = statm.readAll().split(' ');
        return fields.value(1).toLongLong() * sysconf(_SC_PAGESIZE);
    }

    static Footprint now()
    {
        QPixmapCache::clear();
        Footprint f;
        const struct mallinfo2 info = mallinfo2();
        f.heapInUse = qint64(info.uordblks + info.hblkhd);
        f.heapHeld = qint64(info.arena + info.hblkhd);
        f.resident = residentBytes();
        malloc_trim(0);
        f.trimmed = residentBytes();
        return f;
    }
};

// How much each figure grew from `from` to `to`, in MiB.
struct Growth
{
    double heapInUse = 0;
    double heapHeld = 0;
    double resident = 0;
    double trimmed = 0;

    Growth() = default;
    Growth(const Footprint &from, const Footprint &to)
        : heapInUse(mib(to.heapInUse - from.heapInUse)), heapHeld(mib(to.heapHeld - from.heapHeld)),
          resident(mib(to.resident - from.resident)), trimmed(mib(to.trimmed - from.trimmed))
    {
    }
    static double mib(qint64 bytes) { return double(bytes) / (1024.0 * 1024.0); }
};

// Counts the platform windows made: each show after a close makes one.
class PlatformWindowCounter : public QObject
{
public:
    PlatformWindowCounter() { qApp->installEventFilter(this); }
    int made = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::PlatformSurface &&
            static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceCreated)
            ++made;
        return false;
    }
};

quint64 envNumber(const char *name, quint64 fallback)
{
    bool ok = false;
    const quint64 n = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? n : fallback;
}

QString pointText(const QPoint &p)
{
    return QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
}

QString nameOf(const QObject *o)
{
    return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                     : o->objectName();
}

// What last set an option group's list or jumper, and so what the two must show.
enum class Sync { None, Enter, List, Jumper };

// One option group: its list and jumper, watched through their handlers.
struct Group
{
    QString name;
    QPointer<TComboBox> list;
    QPointer<TTwoJumper> two;
    QPointer<TThreeJumper> three;
    Sync last = Sync::None;

    // The rule of the handler that ran last.
    QString disagreement() const
    {
        const int index = list->itemIndex();
        switch (last) {
        case Sync::None:
            return {};
        case Sync::Enter:
            if (index != 0)
                return QStringLiteral("%1 shows entry %2 after the focus came in")
                    .arg(name)
                    .arg(index);
            return {};
        case Sync::List:
        case Sync::Jumper:
            break;
        }
        const bool agree = two ? two->closed() == ((index & 1) != 0)
                               : three->jumperState() == (index == 0 ? jsRight : jsLeft);
        if (agree)
            return {};
        return QStringLiteral("%1: list at %2 but jumper %3")
            .arg(name)
            .arg(index)
            .arg(two ? (two->closed() ? "closed" : "open")
                     : QString::number(int(three->jumperState())));
    }
};

// Runs handler, then records what it set.
TNotifyEvent watched(const TNotifyEvent &handler, Group *group, Sync sync)
{
    return TNotifyEvent([handler, group, sync](QObject *sender) {
        if (handler)
            handler(sender);
        group->last = sync;
    });
}

class Soak
{
public:
    using Factory = std::function<TForm *()>;

    Soak(Factory make, quint64 seed) : m_make(std::move(make)), m_seed(seed), m_readingsRng(seed) {}

    ~Soak()
    {
        SetMessageBoxAnswerer({});
        SetTimerStarter({});
    }

    // Empty on success, else what went wrong and how to replay it.
    QString run(int actions)
    {
        SetMessageBoxAnswerer([this](const QString &text, const QString &caption, unsigned) {
            return answerBox(text, caption);
        });
        // The supporter's timer runs a day between ticks: tick() stands in
        // for its ticks.
        SetTimerStarter([this](QObject *window, int) {
            m_timerReceiver = window;
            m_timerId = window->startTimer(24 * 60 * 60 * 1000);
            return m_timerId;
        });
        if (!build())
            return QStringLiteral("the window did not come up");
        m_warmUp = actions / 10;
        m_start = Footprint::now();
        QElapsedTimer clock;
        clock.start();
        for (m_index = 0; m_index < actions; ++m_index) {
            // Each action draws from its own stream, so an action's choices
            // do not depend on how much earlier actions drew.
            std::seed_seq stream{quint32(m_seed), quint32(m_seed >> 32), quint32(m_index)};
            m_rng.seed(stream);
            const QString done = act();
            settle();
            m_history << QString::number(m_index) + QLatin1String(": ") + done;
            if (m_history.size() > kHistory)
                m_history.removeFirst();
            if (m_trace)
                qInfo("%s\n  %s", qPrintable(m_history.last()),
                      qPrintable(state().join(QLatin1String("\n  "))));
            if (m_index == m_warmUp) {
                m_steady = Footprint::now();
                m_windowsAtSteady = m_windows.made;
            }
            const QString broken = violation();
            if (!broken.isEmpty())
                return broken + QStringLiteral("\nlast actions:\n  ") +
                       m_history.join(QLatin1String("\n  ")) + QStringLiteral("\nstate:\n  ") +
                       state().join(QLatin1String("\n  "));
        }
        m_seconds = clock.elapsed() / 1000.0;
        m_end = Footprint::now();
        return {};
    }

    double seconds() const { return m_seconds; }
    // The footprint's growth over the whole run, and after the warm-up.
    Growth wholeRun() const { return Growth(m_start, m_end); }
    Growth afterWarmUp() const { return Growth(m_steady, m_end); }
    int warmUp() const { return m_warmUp; }
    int windowsMadeAfterWarmUp() const { return m_windows.made - m_windowsAtSteady; }
    int restarts() const { return m_restarts; }
    int boxes() const { return m_boxes; }
    int passes() const { return m_passes; }

private:
    // --- the window -------------------------------------------------------

    bool build()
    {
        m_form.reset(m_make());
        TForm *form = m_form.get();
        m_sup = supporterOf(form);
        m_board = form->findChild<TBoardImage *>();
        m_highlights = highlightsOf(form);
        watchGroups();
        // Calibration readings from a stand-in board that now and then reads nothing.
        m_sup->setOnGetCalibString(TCalibEvent([this](QObject *, quint8 channel, bool &allBad) {
            if (channel == 0) {
                ++m_passes;
                m_passReads = std::bernoulli_distribution(0.8)(m_readingsRng);
            }
            if (!m_passReads)
                return QString();
            allBad = false;
            return TDemoForm::SimulatedReading(m_passes, channel);
        }));
        form->Show();
        // Start-up runs at the first activation and leaves the instructions
        // to the first tick.
        if (!QTest::qWaitFor([this] { return m_sup->helpPending(); }))
            return false;
        tick();
        return bringUp(form);
    }

    // One tick of the supporter's timer, as the window system would deliver it.
    void tick()
    {
        if (!m_sup->timerActive() || !m_timerReceiver)
            return;
        QTimerEvent event(m_timerId);
        QCoreApplication::sendEvent(m_timerReceiver, &event);
    }

    void watchGroups()
    {
        m_groups.clear();
        for (TRadioPanel *panel : m_form->findChildren<TRadioPanel *>()) {
            auto group = std::make_unique<Group>();
            group->name = panel->objectName();
            group->list = panel->findChild<TComboBox *>();
            group->two = panel->findChild<TTwoJumper *>();
            group->three = panel->findChild<TThreeJumper *>();
            if (!group->list || (!group->two && !group->three))
                continue;
            TJumper *jumper = group->two ? static_cast<TJumper *>(group->two)
                                         : static_cast<TJumper *>(group->three);
            panel->setOnEnter(watched(panel->onEnter(), group.get(), Sync::Enter));
            group->list->setOnChange(watched(group->list->onChange(), group.get(), Sync::List));
            jumper->setOnClick(watched(jumper->onClick(), group.get(), Sync::Jumper));
            m_groups.push_back(std::move(group));
        }
    }

    int answerBox(const QString &text, const QString &caption)
    {
        ++m_boxes;
        if (caption != QLatin1String(kFailureCaption))
            m_unexpectedBox = caption + QStringLiteral(": ") + text;
        return chance(0.5) ? IDRETRY : IDCANCEL;
    }

    // A window system takes the activation from a window it hides and gives
    // it to another; the offscreen platform leaves a hidden window active.
    static void settle()
    {
        QWidget *active = QApplication::activeWindow();
        if (active && !active->isVisible()) {
            if (QWidget *main = ApplicationMainForm(); main && main->isVisible())
                main->activateWindow();
            QCoreApplication::processEvents();
        }
    }

    // --- random choices ---------------------------------------------------

    int below(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(m_rng)); }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_rng); }
    template <typename T> T *any(const QList<T *> &list)
    {
        return list.isEmpty() ? nullptr : list.at(below(int(list.size())));
    }
    QPoint pointIn(const QRect &r)
    {
        return {r.left() + below(r.width()), r.top() + below(r.height())};
    }

    // In an order that does not depend on where they were allocated, as
    // QApplication's own list does.
    static QList<QWidget *> shownWindows()
    {
        QList<QWidget *> shown;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible())
                shown << w;
        }
        std::sort(shown.begin(), shown.end(), [](const QWidget *a, const QWidget *b) {
            return std::make_tuple(QString::fromLatin1(a->metaObject()->className()),
                                   a->windowTitle(), a->objectName()) <
                   std::make_tuple(QString::fromLatin1(b->metaObject()->className()),
                                   b->windowTitle(), b->objectName());
        });
        return shown;
    }

    template <typename T> QList<T *> shownControls() const
    {
        QList<T *> shown;
        for (QWidget *w : shownWindows()) {
            for (T *c : w->findChildren<T *>()) {
                if (c->isVisible() && c->width() > 0 && c->height() > 0)
                    shown << c;
            }
        }
        return shown;
    }

    QList<TMenuItem *> highlightEntries() const
    {
        QList<TMenuItem *> entries;
        for (TBoardHighlight *h : m_highlights) {
            if (TMenuItem *e = menuEntryOf(h); e && !entries.contains(e))
                entries << e;
        }
        return entries;
    }

    // --- actions ----------------------------------------------------------

    // The pointer to p on widget, as QTest::mouseMove moves it. A window
    // system tells a pop-up that the pointer left it before anything beneath
    // hears of the pointer's arrival; the offscreen platform, which hit-tests
    // the main window first, never tells it, so it is told here.
    void pointTo(QWidget *widget, const QPoint &p)
    {
        const QPoint before = QCursor::pos();
        const QPoint now = widget->mapToGlobal(p);
        QCursor::setPos(now);
        for (TPopupForm *popup : visiblePopups()) {
            const QRect r = popup->frameGeometry();
            if (r.contains(before) && !r.contains(now)) {
                QEvent leave(QEvent::Leave);
                QCoreApplication::sendEvent(popup, &leave);
            }
        }
        QCoreApplication::processEvents();
    }

    // The pointer to p on w, then a click on whatever is uppermost there in
    // w's window, as the window system would deliver it.
    QString clickOn(QWidget *w, const QPoint &p)
    {
        pointTo(w, p);
        QWidget *window = w->window();
        const QPoint global = w->mapToGlobal(p);
        QWidget *target = window->childAt(window->mapFromGlobal(global));
        if (!target)
            target = window;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFromGlobal(global));
        return nameOf(target) + QLatin1Char(' ') + pointText(p);
    }

    QString act()
    {
        struct Choice
        {
            int weight;
            QString (Soak::*action)();
        };
        static const Choice choices[] = {
            {14, &Soak::pointAtRing},   {8, &Soak::pointOnBoard}, {4, &Soak::pointOff},
            {6, &Soak::pointIntoPopup}, {10, &Soak::clickRing},   {8, &Soak::clickJumper},
            {10, &Soak::clickButton},   {8, &Soak::chooseInList}, {8, &Soak::menuEntry},
            {3, &Soak::helpMenu},       {4, &Soak::closeWindow},  {2, &Soak::tour},
            {4, &Soak::activate},       {5, &Soak::key},          {4, &Soak::calibrate},
            {4, &Soak::ticks},
        };
        // A restart now and then: the program ends and starts again.
        if (chance(0.001) && m_restartsOn)
            return restart();
        int total = 0;
        for (const Choice &c : choices)
            total += c.weight;
        int roll = below(total);
        for (const Choice &c : choices) {
            if (roll < c.weight) {
                const QString done = (this->*c.action)();
                if (!done.isEmpty())
                    return done;
                break;
            }
            roll -= c.weight;
        }
        QCoreApplication::processEvents();
        return QStringLiteral("nothing to do: events");
    }

    QString pointAt(QWidget *w, const QString &what)
    {
        const QPoint p = pointIn(w->rect());
        pointTo(w, p);
        return QStringLiteral("point at ") + what + pointText(p);
    }

    QString pointAtRing()
    {
        TBoardHighlight *h = any(m_highlights);
        return pointAt(h, h->objectName());
    }
    QString pointOnBoard() { return pointAt(m_board, QStringLiteral("board")); }
    QString pointOff() { return pointAt(m_form->clientArea(), QStringLiteral("window")); }

    QString pointIntoPopup()
    {
        QList<TPopupForm *> popups = visiblePopups();
        std::sort(popups.begin(), popups.end(), [](const TPopupForm *a, const TPopupForm *b) {
            return a->windowTitle() < b->windowTitle();
        });
        TPopupForm *popup = any(popups);
        if (!popup)
            return {};
        return pointAt(popup, QStringLiteral("pop-up ") + popup->windowTitle());
    }

    QString clickRing()
    {
        TBoardHighlight *h = any(m_highlights);
        return QStringLiteral("click ring ") + clickOn(h, pointIn(h->rect()));
    }

    // A click anywhere on one of the shown controls of this kind.
    template <typename T> QString clickShown(const QString &what)
    {
        T *c = any(shownControls<T>());
        if (!c)
            return {};
        return what + clickOn(c, pointIn(c->rect()));
    }
    QString clickJumper() { return clickShown<TJumper>(QStringLiteral("click jumper ")); }
    QString clickButton() { return clickShown<QAbstractButton>(QStringLiteral("click button ")); }

    QString chooseInList()
    {
        TComboBox *list = any(shownControls<TComboBox>());
        if (!list)
            return {};
        const bool down = chance(0.5);
        QTest::keyClick(list, down ? Qt::Key_Down : Qt::Key_Up);
        return QStringLiteral("list ") + nameOf(list) + (down ? " down" : " up");
    }

    QString menuEntry()
    {
        TMenuItem *entry = any(highlightEntries());
        if (!entry)
            return {};
        entry->trigger();
        return QStringLiteral("menu ") + entry->text();
    }

    QString helpMenu()
    {
        static const char *const names[] = {"Howtousethisprogram1", "TechnicalSupport1",
                                            "DisplayPCI"};
        auto *item = m_form->findChild<TMenuItem *>(QLatin1String(names[below(3)]));
        if (!item)
            return {};
        item->trigger();
        return QStringLiteral("menu ") + item->text();
    }

    QString closeWindow()
    {
        QList<QWidget *> windows = shownWindows();
        windows.removeAll(m_form.get());
        QWidget *w = any(windows);
        if (!w)
            return {};
        const QString title = w->windowTitle();
        w->close();
        return QStringLiteral("close ") + title;
    }

    QString tour()
    {
        QEvent message(StartTourEventType());
        QCoreApplication::sendEvent(m_board, &message);
        return QStringLiteral("start-tour message");
    }

    QString activate()
    {
        QWidget *w = any(shownWindows());
        w->activateWindow();
        QCoreApplication::processEvents();
        return QStringLiteral("activate ") + w->windowTitle();
    }

    QString key()
    {
        static const Qt::Key keys[] = {Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Space,
                                       Qt::Key_Return, Qt::Key_Escape,  Qt::Key_Up,
                                       Qt::Key_Down};
        QWidget *target = QApplication::focusWidget();
        if (!target)
            target = QApplication::activeWindow();
        if (!target)
            return {};
        const Qt::Key k = keys[below(int(std::size(keys)))];
        QTest::keyClick(target, k);
        return QStringLiteral("key %1 to ").arg(int(k), 0, 16) + nameOf(target);
    }

    // Start or stop calibration with the calibration group's button, opening
    // its pop-up from the menu first when it is not shown.
    QString calibrate()
    {
        auto *button = m_form->findChild<TButton *>(QStringLiteral("CalButton"));
        if (!button)
            return {};
        if (!button->isVisible()) {
            auto *cal = m_form->findChild<TBoardHighlight *>(QStringLiteral("CalHighlight"));
            menuEntryOf(cal)->trigger();
        }
        const QString caption = button->text();
        return QStringLiteral("calibration button ") + caption + QLatin1Char(' ') +
               clickOn(button, button->rect().center());
    }

    // As if 100 to 300 ms passed with nothing else happening.
    QString ticks()
    {
        const int n = 1 + below(3);
        for (int i = 0; i < n; ++i) {
            tick();
            QCoreApplication::processEvents();
        }
        return QStringLiteral("%1 timer ticks").arg(n);
    }

    // File > Exit, then the program starts again. Whatever the window held is
    // gone with it.
    QString restart()
    {
        const QList<QPointer<QObject>> held = everyObject(m_form.get());
        m_form->findChild<TMenuItem *>(QStringLiteral("Exit2"))->trigger();
        const bool closed = !m_form->isVisible();
        m_form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_restartProblem.clear();
        if (!closed)
            m_restartProblem = QStringLiteral("File > Exit left the window open");
        const QStringList left = survivorsOf(held);
        if (!left.isEmpty())
            m_restartProblem = QStringLiteral("left after the close: ") + left.join(u',');
        ++m_restarts;
        if (!build() && m_restartProblem.isEmpty())
            m_restartProblem = QStringLiteral("the window did not come up again");
        return QStringLiteral("exit and start again");
    }

    // What the rings, pop-ups and windows show, for the failure report.
    QStringList state() const
    {
        QStringList lines;
        for (TBoardHighlight *h : m_highlights) {
            lines << QStringLiteral("%1: hot %2, pop-up active %3, pinned %4, pop-up %5")
                         .arg(h->objectName())
                         .arg(h->hot())
                         .arg(h->popupActive())
                         .arg(h->pinned())
                         .arg(!h->popup()               ? QStringLiteral("none")
                              : h->popup()->isVisible() ? QStringLiteral("shown")
                                                        : QStringLiteral("hidden"));
        }
        const QWidget *active = QApplication::activeWindow();
        lines << QStringLiteral("active window: ") +
                     (active ? active->windowTitle() : QStringLiteral("none"));
        return lines;
    }

    // --- invariants ---------------------------------------------------------

    QString violation() const
    {
        QString broken = firstViolation();
        if (broken.isEmpty())
            return {};
        return QStringLiteral("invariant broken after action %1: %2").arg(m_index).arg(broken);
    }

    QString firstViolation() const
    {
        if (!m_unexpectedBox.isEmpty())
            return QStringLiteral("an error was reported: ") + m_unexpectedBox;
        if (!m_restartProblem.isEmpty())
            return m_restartProblem;
        if (!m_form->isVisible())
            return QStringLiteral("the main window is gone");
        using Check = QString (Soak::*)() const;
        for (const Check check : {&Soak::linkedSets, &Soak::panels, &Soak::lists,
                                  &Soak::windowsOnScreen, &Soak::timer}) {
            const QString broken = (this->*check)();
            if (!broken.isEmpty())
                return broken;
        }
        return {};
    }

    // One pop-up per set; its entry checked exactly while it is pinned and
    // shown; a set whose pop-up is not shown is not lit.
    QString linkedSets() const
    {
        QSet<QPair<QString, int>> windows;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *p = qobject_cast<TPopupForm *>(w)) {
                const QPair<QString, int> key(p->windowTitle(), p->tag());
                if (windows.contains(key))
                    return QStringLiteral("two pop-ups for ") + key.first;
                windows.insert(key);
            }
        }
        for (TBoardHighlight *h : m_highlights) {
            const QList<TBoardHighlight *> set = h->LinkedSet();
            TBoardHighlight *owner = nullptr;
            for (TBoardHighlight *m : set) {
                if (m->popup() && owner)
                    return QStringLiteral("two pop-ups in the set of ") + h->objectName();
                if (m->popup())
                    owner = m;
            }
            const bool shown = owner && owner->popup()->isVisible();
            const bool pinnedAndShown = shown && owner->pinned();
            if (TMenuItem *entry = menuEntryOf(h); entry && entry->checked() != pinnedAndShown)
                return QStringLiteral("entry %1 is %2 while its pop-up is %3")
                    .arg(entry->text(), entry->checked() ? "checked" : "unchecked",
                         pinnedAndShown ? "pinned and shown" : "not pinned and shown");
            if (!shown && (h->hot() || h->popupActive()))
                return h->objectName() +
                       QStringLiteral(" is lit (hot %1, pop-up active %2) without its pop-up")
                           .arg(h->hot())
                           .arg(h->popupActive());
        }
        return {};
    }

    // Each panel is on its design window, hidden, or in the pop-up of its own set.
    QString panels() const
    {
        for (TRadioPanel *panel : m_form->findChildren<TRadioPanel *>()) {
            QWidget *window = panel->window();
            if (window == m_form.get()) {
                if (panel->isVisibleTo(window))
                    return panel->objectName() + QStringLiteral(" shows on the main window");
                continue;
            }
            auto *popup = qobject_cast<TPopupForm *>(window);
            if (!popup || !popup->highlight() || popup->highlight()->radioPanel() != panel)
                return panel->objectName() + QStringLiteral(" sits in ") + nameOf(window);
        }
        for (TPopupForm *popup : m_form->findChildren<TPopupForm *>()) {
            TRadioPanel *panel = popup->highlight() ? popup->highlight()->radioPanel() : nullptr;
            if (panel && panel->window() != popup)
                return popup->windowTitle() + QStringLiteral(" lost its panel");
        }
        return {};
    }

    QString lists() const
    {
        for (const auto &group : m_groups) {
            const QString broken = group->disagreement();
            if (!broken.isEmpty())
                return broken;
        }
        return {};
    }

    QString windowsOnScreen() const
    {
        for (QWidget *w : shownWindows()) {
            const QRect screen = w->screen()->geometry();
            if (!screen.contains(w->frameGeometry()))
                return QStringLiteral("%1 at %2,%3 %4x%5 is off the screen")
                    .arg(nameOf(w))
                    .arg(w->frameGeometry().x())
                    .arg(w->frameGeometry().y())
                    .arg(w->frameGeometry().width())
                    .arg(w->frameGeometry().height());
        }
        return {};
    }

    QString timer() const
    {
        const bool wanted = m_sup->helpPending() || m_sup->calibrating();
        if (m_sup->timerActive() != wanted)
            return QStringLiteral("the timer is %1 with instructions %2 and calibration %3")
                .arg(m_sup->timerActive() ? "running" : "stopped",
                     m_sup->helpPending() ? "pending" : "shown",
                     m_sup->calibrating() ? "on" : "off");
        return {};
    }

    Factory m_make;
    quint64 m_seed;
    std::mt19937_64 m_rng;
    std::mt19937_64 m_readingsRng;
    std::unique_ptr<TForm> m_form;
    TSetupSupporter *m_sup = nullptr;
    TBoardImage *m_board = nullptr;
    QList<TBoardHighlight *> m_highlights;
    std::vector<std::unique_ptr<Group>> m_groups;
    QStringList m_history;
    QString m_unexpectedBox;
    QString m_restartProblem;
    int m_index = 0;
    // SOAK_TRACE=1 prints every action with the state it left.
    const bool m_trace = qEnvironmentVariableIsSet("SOAK_TRACE");
    const bool m_restartsOn = qEnvironmentVariable("SOAK_RESTARTS") != QLatin1String("0");
    int m_restarts = 0;
    int m_boxes = 0;
    int m_passes = 0;
    bool m_passReads = true;
    QPointer<QObject> m_timerReceiver;
    int m_timerId = 0;
    PlatformWindowCounter m_windows;
    int m_windowsAtSteady = 0;
    int m_warmUp = 0;
    Footprint m_start;
    Footprint m_steady;
    Footprint m_end;
    double m_seconds = 0;
};

} // namespace

class tst_Soak : public QObject
{
    Q_OBJECT

    void soak(const Soak::Factory &make, const char *testName)
    {
        const quint64 seed = envNumber("SOAK_SEED", QRandomGenerator::global()->generate64());
        const int actions = int(envNumber("SOAK_ACTIONS", kDefaultActions));
        qInfo("seed %llu, %d actions (replay: SOAK_SEED=%llu SOAK_ACTIONS=%d tst_soak %s)",
              static_cast<unsigned long long>(seed), actions, static_cast<unsigned long long>(seed),
              actions, testName);
        Soak soak(make, seed);
        const QString failure = soak.run(actions);
        if (!failure.isEmpty())
            QFAIL(qPrintable(QStringLiteral("seed %1: ").arg(seed) + failure));
        qInfo("%d actions in %.1f s, %.0f actions/s; %d restarts, %d calibration passes, %d "
              "failure boxes",
              actions, soak.seconds(), actions / qMax(soak.seconds(), 0.001), soak.restarts(),
              soak.passes(), soak.boxes());
        if (!kMemoryMeaningful) {
            qInfo("memory not measured: AddressSanitizer holds freed memory back");
            return;
        }
        const Growth after = soak.afterWarmUp();
        const Growth whole = soak.wholeRun();
        qInfo("memory growth after the warm-up (actions %d to %d): heap in use %+.2f MiB, heap "
              "held by the allocator %+.2f MiB; resident %+.2f MiB as the allocator left it, "
              "%+.2f MiB once malloc_trim gave free pages back; %d platform windows made",
              soak.warmUp(), actions, after.heapInUse, after.heapHeld, after.resident,
              after.trimmed, soak.windowsMadeAfterWarmUp());
        qInfo("memory growth over the whole run: heap in use %+.2f MiB, heap held %+.2f MiB; "
              "resident %+.2f MiB, %+.2f MiB after malloc_trim",
              whole.heapInUse, whole.heapHeld, whole.resident, whole.trimmed);
        // The goal is under 1 MiB per 20,000 actions. A leak of 500 bytes
        // per action breaks this in the short run, one of 60 bytes in a
        // run of 20,000; the platform's records (about 20 bytes per
        // action) and what happens to be open at either end do not.
        const double allowed = qMax(1.0, (actions - soak.warmUp()) / 18000.0);
        QVERIFY2(
            after.heapInUse < allowed,
            qPrintable(
                QStringLiteral("the heap grew %1 MiB after the warm-up").arg(after.heapInUse)));
        QVERIFY(after.trimmed < 16.0 * allowed);
    }

private slots:
    void initTestCase() { quietenRaiseWarnings(); }
    void init() { QCursor::setPos(1279, 1023); }

    void mainWindow()
    {
        soak([] { return new TMainForm; }, "mainWindow");
    }

    void demoBoard()
    {
        soak([] { return new TDemoForm; }, "demoBoard");
    }
};

OFFSCREEN_TEST_MAIN(tst_Soak)
#include "tst_soak.moc"
