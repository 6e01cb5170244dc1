// The whole life of each product window, from start-up to the close that ends
// the program: every object the design, the supporter and the highlights make
// on the way is gone once its owner is. DemoBoard lives against the stand-in
// driver, so loading it, listing the board and the window's own calibration
// handlers are counted too.

#include "Application.h"
#include "LLPELLDRV.h"
#include "MessageBox.h"
#include "OffscreenMain.h"
#include "ProductLife.h"
#include "TButton.h"
#include "TComboBox.h"
#include "TDemoForm.h"
#include "TLabel.h"
#include "TMainForm.h"
#include "TMemo.h"
#include "TPCIForm.h"
#include "TTechForm.h"

#include <QHash>
#include <QMutex>
#include <QProcess>
#include <QPushButton>
#include <QSet>

// Qt's hooks for object-tracking tools: called for every QObject made and
// destroyed. Indices as Qt's private qhooks_p.h defines them.
extern Q_DECL_IMPORT quintptr qtHookData[];

using namespace ProductLife;

namespace {

enum HookIndex { HookQtVersion = 2, HookAddQObject = 3, HookRemoveQObject = 4 };
using ObjectHook = void (*)(QObject *);

// Every QObject that comes into being while the census runs and is not yet
// gone, with the period it was made in.
class ObjectCensus
{
public:
    static bool hooksAsExpected() { return qtHookData[HookQtVersion] == QT_VERSION; }

    ObjectCensus()
    {
        s_current = this;
        m_previousAdd = qtHookData[HookAddQObject];
        m_previousRemove = qtHookData[HookRemoveQObject];
        qtHookData[HookAddQObject] = reinterpret_cast<quintptr>(&added);
        qtHookData[HookRemoveQObject] = reinterpret_cast<quintptr>(&removed);
    }
    ~ObjectCensus()
    {
        qtHookData[HookAddQObject] = m_previousAdd;
        qtHookData[HookRemoveQObject] = m_previousRemove;
        s_current = nullptr;
    }
    ObjectCensus(const ObjectCensus &) = delete;
    ObjectCensus &operator=(const ObjectCensus &) = delete;

    void setPeriod(int period)
    {
        QMutexLocker lock(&m_mutex);
        m_period = period;
    }
    // "Class name" of each object made in the period and still alive.
    QStringList alive(int period)
    {
        QMutexLocker lock(&m_mutex);
        QStringList names;
        for (auto it = m_live.cbegin(); it != m_live.cend(); ++it) {
            if (it.value() == period)
                names << QString::fromLatin1(it.key()->metaObject()->className()) +
                             QLatin1Char(' ') + it.key()->objectName();
        }
        names.sort();
        return names;
    }

private:
    static void added(QObject *o)
    {
        ObjectCensus *c = s_current;
        {
            QMutexLocker lock(&c->m_mutex);
            c->m_live.insert(o, c->m_period);
        }
        if (c->m_previousAdd)
            reinterpret_cast<ObjectHook>(c->m_previousAdd)(o);
    }
    static void removed(QObject *o)
    {
        ObjectCensus *c = s_current;
        {
            QMutexLocker lock(&c->m_mutex);
            c->m_live.remove(o);
        }
        if (c->m_previousRemove)
            reinterpret_cast<ObjectHook>(c->m_previousRemove)(o);
    }

    static inline ObjectCensus *s_current = nullptr;
    QMutex m_mutex;
    QHash<QObject *, int> m_live;
    int m_period = 0;
    quintptr m_previousAdd = 0;
    quintptr m_previousRemove = 0;
};

QPushButton *popupButton(const TPopupForm *popup, const char *name)
{
    return popup->findChild<QPushButton *>(QLatin1String(name));
}

// The stand-in driver is found through LD_LIBRARY_PATH as it was when the
// process started.
bool driverInPath()
{
    return qEnvironmentVariable("LD_LIBRARY_PATH")
        .split(u':')
        .contains(QString::fromLocal8Bit(PELLDRV_FULL_DIR));
}

// The highlight of the set whose pop-up is the one open, or null unless
// exactly one is open.
TBoardHighlight *onlyOpenSet()
{
    const QList<TPopupForm *> open = visiblePopups();
    return open.size() == 1 ? open.first()->highlight() : nullptr;
}

} // namespace

class tst_Lifecycle : public QObject
{
    Q_OBJECT

    BoxLog m_boxes;

    // Every pop-up opened by pointing at its ring and pinned by a click; all
    // stay open together.
    void openEveryPopup(TForm *form)
    {
        QSet<TPopupForm *> opened;
        for (TBoardHighlight *h : highlightsOf(form)) {
            const QPoint centre = h->rect().center();
            QTest::mouseMove(h, centre);
            QVERIFY2(h->linkedPopup() && h->linkedPopup()->isVisible(), qPrintable(h->title()));
            QTest::mouseClick(h, Qt::LeftButton, {}, centre);
            QVERIFY(h->linkedPopup()->isVisible());
            QVERIFY2(menuEntryOf(h)->checked(), qPrintable(h->title()));
            opened << h->linkedPopup();
        }
        QCOMPARE(visiblePopups().size(), opened.size());
        for (TPopupForm *p : std::as_const(opened))
            QTest::mouseClick(popupButton(p, "DoneButton"), Qt::LeftButton);
        QVERIFY(visiblePopups().isEmpty());
        for (TBoardHighlight *h : highlightsOf(form))
            QVERIFY(!h->hot() && !menuEntryOf(h)->checked());
    }

    // The instructions' Start opens the First highlight's pop-up pinned.
    void tour(TForm *form)
    {
        TSetupSupporter *sup = supporterOf(form);
        TBoardHighlight *first = form->findChild<TBoardImage *>()->first();
        QVERIFY(sup->helpForm()->isVisible());
        QTest::mouseClick(sup->helpForm()->startButton(), Qt::LeftButton);
        QVERIFY(!sup->helpForm()->isVisible());
        QCOMPARE(onlyOpenSet(), first);
        QVERIFY(first->pinned() && menuEntryOf(first)->checked());
    }

    // Next twice round the open pop-up's group, then Previous twice round:
    // each step closes the pop-up and opens its neighbour's pinned.
    void walkTheGroup()
    {
        TBoardHighlight *start = onlyOpenSet();
        QVERIFY(start);
        TMenuItem *entry = menuEntryOf(start);
        auto *group = qobject_cast<TMenuItem *>(entry->parentItem());
        QVERIFY(group);
        const int n = group->Count();
        QVERIFY(n > 1);
        for (const int step : {1, -1}) {
            int k = group->IndexOf(entry);
            for (int i = 0; i < 2 * n; ++i) {
                TPopupForm *popup = onlyOpenSet()->linkedPopup();
                QTest::mouseClick(popupButton(popup, step > 0 ? "NextButton" : "PreviousButton"),
                                  Qt::LeftButton);
                k = (k + step + n) % n;
                TBoardHighlight *now = onlyOpenSet();
                QVERIFY(now);
                QCOMPARE(now->title(), group->Items(k)->text());
                QVERIFY(now->pinned());
                for (int j = 0; j < n; ++j)
                    QCOMPARE(group->Items(j)->checked(), j == k);
            }
            QCOMPARE(onlyOpenSet(), start);
        }
    }

    // Both Help entries, the support window's Close, and the instructions
    // left open for the end.
    void helpWindows(TForm *form)
    {
        TSetupSupporter *sup = supporterOf(form);
        auto *help = form->findChild<TMenuItem *>(QStringLiteral("Howtousethisprogram1"));
        auto *support = form->findChild<TMenuItem *>(QStringLiteral("TechnicalSupport1"));
        support->trigger();
        QVERIFY(sup->techForm()->isVisible());
        QTest::mouseClick(sup->techForm()->closeButton(), Qt::LeftButton);
        QVERIFY(!sup->techForm()->isVisible());
        support->trigger();
        help->trigger();
        QVERIFY(sup->helpForm()->isVisible() && sup->techForm()->isVisible());
    }

    // Everything up to the close, run from the window's event loop.
    void live(TForm *form)
    {
        QVERIFY(bringUp(form));
        openEveryPopup(form);
        if (!QTest::currentTestFailed())
            tour(form);
        if (!QTest::currentTestFailed())
            walkTheGroup();
        if (!QTest::currentTestFailed())
            helpWindows(form);
    }

    // One life: script runs inside the event loop that `run` starts and ends
    // with File > Exit. Once `run` returns, every object that existed before
    // the close must be gone.
    template <typename Run> void oneLife(Run run, const std::function<void()> &script)
    {
        QCursor::setPos(1279, 1023);
        m_boxes.install();
        QList<QPointer<QObject>> objects;
        bool scriptDone = false;
        // Ends a loop that the close did not end.
        QTimer stuck;
        stuck.setSingleShot(true);
        connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        QTimer::singleShot(0, [&] {
            stuck.start(60000);
            if (TForm *form = ApplicationMainForm()) {
                script();
                scriptDone = !QTest::currentTestFailed();
                objects = everyObject(form);
                form->findChild<TMenuItem *>(QStringLiteral("Exit2"))->trigger();
            }
        });
        QCOMPARE(run(), 0);
        QVERIFY(scriptDone);
        QVERIFY(objects.size() > 100);
        const QStringList survivors = survivorsOf(objects);
        QVERIFY2(survivors.isEmpty(),
                 qPrintable(QStringLiteral("not destroyed: ") + survivors.join(u',')));
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // Three whole lives, each checked as above. The first also makes what Qt
    // builds once per process (plugins, caches, the animation timer); Qt
    // frees some objects of a life only during the next (the gestures of
    // destroyed text boxes), so nothing made in the second life may be alive
    // after the third.
    template <typename Run> void checkWholeLife(Run run, const std::function<void()> &script)
    {
        QVERIFY(ObjectCensus::hooksAsExpected());
        ObjectCensus census;
        for (int life = 1; life <= 3 && !QTest::currentTestFailed(); ++life) {
            census.setPeriod(life);
            oneLife(run, script);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QStringList alive = census.alive(2);
        QVERIFY2(alive.isEmpty(), qPrintable(QStringLiteral("still alive: ") + alive.join(u',')));
    }

private slots:
    void initTestCase() { quietenRaiseWarnings(); }
    void cleanup() { SetMessageBoxAnswerer({}); }

    void mainWindow()
    {
        checkWholeLife(&TMainForm::Run, [this] { live(ApplicationMainForm()); });
        QCOMPARE(m_boxes.texts, QStringList());
    }

    // The second product against the stand-in driver with one board, all its
    // handlers its own: the board is listed, and the calibration cycle runs
    // while the driver reports the board and fails while it reports none:
    // two good passes, a failed one answered with Retry, one more good pass, a
    // failed one answered with Cancel; then a second run stopped with the
    // button. Without the driver in its library path the test runs itself
    // again in a child that has it.
    void demoBoard()
    {
        if (!driverInPath()) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("LD_LIBRARY_PATH"), QString::fromLocal8Bit(PELLDRV_FULL_DIR));
            QProcess child;
            child.setProcessEnvironment(env);
            child.setProcessChannelMode(QProcess::ForwardedChannels);
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("demoBoard")});
            QVERIFY(child.waitForFinished(300000));
            QCOMPARE(child.exitStatus(), QProcess::NormalExit);
            QCOMPARE(child.exitCode(), 0);
            return;
        }
        int pass = 0;       // passes of the test, the first one 0
        int sinceStart = 0; // passes since the last Start, as the window counts them
        // Whether the driver reports the board during each pass.
        const QList<bool> script = {true, true, false, true, false};
        auto calibrate = [&] {
            auto *form = qobject_cast<TDemoForm *>(ApplicationMainForm());
            live(form);
            if (QTest::currentTestFailed())
                return;
            TSetupSupporter *sup = form->SetSup();
            QVERIFY(DriverLoaded);
            QVERIFY(sup->pciForm() && sup->pciForm()->isVisible());
            QCOMPARE(sup->pciForm()->pciMemo()->lines(), QStringList{"AX-1608E #1"});
            QCOMPARE(sup->headerLabel()->caption(), QStringLiteral("AX-1608E Settings Program"));
            const TNotifyEvent begin = sup->onBeginCalib();
            QVERIFY(begin && sup->onGetCalibString());
            sup->setOnBeginCalib(TNotifyEvent([&, begin](QObject *sender) {
                begin(sender);
                ++pass;
                ++sinceStart;
                qputenv("PELLDRV_TEST_CARDS", script.value(pass, true) ? "1" : "0");
            }));
            pass = -1;
            sinceStart = 0;
            m_boxes.answers = {IDRETRY, IDCANCEL};

            auto *cal = form->findChild<TBoardHighlight *>(QStringLiteral("CalHighlight"));
            menuEntryOf(cal)->trigger();
            auto *button = form->findChild<TButton *>(QStringLiteral("CalButton"));
            auto *list = form->findChild<TComboBox *>(QStringLiteral("CalList"));
            QVERIFY(button->isVisible());
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(button->text(), QStringLiteral("Stop"));
            QTRY_VERIFY(!sup->calibrating());
            QCOMPARE(pass, 4);
            QCOMPARE(m_boxes.texts.size(), 2);
            QCOMPARE(button->text(), QStringLiteral("Start"));
            // The failed pass read nothing.
            QCOMPARE(list->itemText(7), QStringLiteral("Channel 7\t"));

            sinceStart = 0;
            QTest::mouseClick(button, Qt::LeftButton);
            QTRY_VERIFY(pass >= 6);
            QCOMPARE(list->itemText(7),
                     QStringLiteral("Channel 7\t") + TDemoForm::SimulatedReading(sinceStart, 7));
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY(!sup->calibrating() && !sup->timerActive());
            QCOMPARE(button->text(), QStringLiteral("Start"));
        };
        // As the program's own start runs it, with one board.
        auto run = [] {
            qputenv("PELLDRV_TEST_CARDS", "1");
            TDemoForm form;
            form.Show();
            return QApplication::exec();
        };
        checkWholeLife(run, calibrate);
        QCOMPARE(m_boxes.captions, QStringList(2, QStringLiteral("Total A/D failure")));
        QCOMPARE(m_boxes.texts, QStringList(2, QStringLiteral("Total A/D failure. The card may not "
                                                              "be installed, or it may be "
                                                              "installed at a different base "
                                                              "address.")));
    }
};

OFFSCREEN_TEST_MAIN(tst_Lifecycle)
#include "tst_lifecycle.moc"
