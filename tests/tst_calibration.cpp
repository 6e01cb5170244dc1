// The supporter's calibration passes: channel groups, scripted readings, the
// failure and missing-handler boxes, and the buttons' Start/Stop relabelling.

#include "MessageBox.h"
#include "OffscreenMain.h"
#include "TButton.h"
#include "TComboBox.h"
#include "TSetupSupporter.h"

#include <QLabel>

namespace {

// The failure box's text, matched word for word wherever all channels read bad, including when
// there are no channels to read.
const QString kFailureText =
    QStringLiteral("Total A/D failure. The card may not be installed, or it may be installed at "
                   "a different base address.");

// One scripted channel reading: the text the reading handler returns, and whether that handler
// clears allBad for it.
struct Reading
{
    QString text;
    // Defaults to false, so pass.value(channel) past the end of a pass gives an empty, bad
    // reading.
    bool good = false;
};

// Only good readings clear allBad, so one good channel is enough to spare a pass the failure box,
// as pass 2 of failureRetryThenCancel shows.
Reading good(const QString &text)
{
    return {text, true};
}

Reading bad(const QString &text)
{
    return {text, false};
}

// A message box as the supporter asked for it, and the cycle's state then.
struct Box
{
    QString text;
    QString caption;
    // Compared as a raw number against the expected flags word.
    unsigned flags = 0;
    // The value of Rig::passes when the box was asked for, which ties each box to the pass that
    // raised it.
    int pass = 0;
    // Read from the supporter at the moment the box opens, so a test can check that nothing ticks
    // behind a box.
    bool calibrating = false;
    bool timerActive = false;
};

// One channel group on a panel that is never shown (a list, its start/stop
// button, a caption hidden during passes) and a supporter whose readings come
// from a script, one list of readings per pass; the last pass repeats.
// Message boxes take the scripted answers in turn, then Cancel.
struct Rig
{
    // Declared before the widgets because members are built in declaration order and each widget
    // is created with &panel as its parent; the panel deletes them when the Rig goes.
    QWidget panel;
    TComboBox *list = new TComboBox(&panel);
    TButton *button = new TButton(&panel);
    QLabel *caption = new QLabel(QStringLiteral("Reading"), &panel);
    // Declared after the widgets, so the language destroys it before the panel and its children.
    TSetupSupporter sup;

    // Indexed by passes - 1 and clamped to the last entry, so the last pass's readings repeat for
    // every later pass.
    QList<QList<Reading>> script;
    // Taken from the front by the message-box answerer; once it is empty, every box is answered
    // IDCANCEL.
    QList<int> answers;
    int passes = 0;
    int readings = 0;
    int startClicks = 0;
    int stopClicks = 0;
    QList<Box> boxes;
    // Per pass: the list as the pass found it, whether the caption was hidden
    // while reading, and ItsAllBad as the first channel received it.
    QList<QStringList> linesBeforePass;
    // Appended only when channel 0 is read, so there is one entry for each pass that reaches its
    // first reading.
    QList<bool> captionHidden;
    QList<bool> allBadOnEntry;

    explicit Rig(int channels)
    {
        // The supporter reads Channels channels per pass; the list starts with one bare "Channel
        // i" line for each.
        sup.setChannels(quint8(channels));
        for (int i = 0; i < channels; ++i)
            list->addItem(QStringLiteral("Channel %1").arg(i));
        // The button starts with the Start text and handler, the state the supporter must give
        // back after Cancel or Stop.
        button->setText(QStringLiteral("Start"));
        // The same Start event goes to the supporter and to the button, so the supporter can
        // restore it after relabelling the button to Stop.
        TNotifyEvent start([this](QObject *) {
            ++startClicks;
            sup.StartCalibration();
        });
        // Handler names let the tests check which handler the button holds, for example
        // onClick().handlerName() == "StartClick" after a restore.
        start.setHandlerName("StartClick");
        TNotifyEvent stop([this](QObject *) {
            ++stopClicks;
            sup.StopCalibration();
        });
        stop.setHandlerName("StopClick");
        sup.setOnStartButtonClick(start);
        sup.setOnStopButtonClick(stop);
        button->setOnClick(start);
        // Registers this list, button and caption as a group the supporter writes readings into,
        // relabels and hides during passes.
        sup.AddChannelGroup(list, button, caption);
        // Runs as each pass begins, before any reading, so linesBeforePass holds the list as the
        // previous pass left it.
        sup.setOnBeginCalib(TNotifyEvent([this](QObject *) {
            ++passes;
            linesBeforePass << list->items();
        }));
        sup.setOnGetCalibString(TCalibEvent([this](QObject *, quint8 channel, bool &allBad) {
            ++readings;
            // Channel 0 is the first reading of a pass, so both logs gain one entry per pass.
            if (channel == 0) {
                allBadOnEntry << allBad;
                captionHidden << caption->isHidden();
            }
            // With a three-pass script, pass 5 reads index min(5, 3) - 1 = 2. With an empty script
            // the index is -1, and value() returns an empty list, so every reading is empty and
            // bad.
            const auto &pass = script.value(std::min<int>(passes, int(script.size())) - 1);
            const Reading r = pass.value(channel);
            // The handler only ever clears allBad; whether it is set on entry is the supporter's
            // doing, which allBadOnEntry records.
            if (r.good)
                allBad = false;
            return r.text;
        }));
        SetMessageBoxAnswerer([this](const QString &text, const QString &title, unsigned flags) {
            // Records the box together with the pass count and the supporter's state at that
            // moment, before the answer is chosen.
            boxes.append({text, title, flags, passes, sup.calibrating(), sup.timerActive()});
            return answers.isEmpty() ? IDCANCEL : answers.takeFirst();
        });
    }

    // Clears the answerer, whose lambda captures this, so no later box reaches a destroyed Rig.
    ~Rig() { SetMessageBoxAnswerer({}); }
};

// The list contents expected after a pass, in the supporter's line format; for example, reading
// "2.50 V" on channel 1 gives "Channel 1\t2.50 V".
QStringList lines(const QList<Reading> &pass)
{
    QStringList out;
    for (int i = 0; i < pass.size(); ++i)
        out << QStringLiteral("Channel %1\t%2").arg(i).arg(pass[i].text);
    return out;
}

} // namespace

class tst_Calibration : public QObject
{
    Q_OBJECT

private slots:
    // All bad -> box, Retry -> one good channel keeps the cycle running -> all
    // bad -> box, Cancel -> "Start" again.
    void failureRetryThenCancel()
    {
        // Pass 1 reads all bad and gets a box, answered Retry. Pass 2 has one good channel and
        // gets no box. Pass 3 reads lost and gets a box, answered Cancel.
        Rig rig(3);
        const QList<Reading> allBad = {bad("no signal"), bad("no signal"), bad("no signal")};
        const QList<Reading> oneGood = {bad("no signal"), good("2.50 V"), bad("no signal")};
        const QList<Reading> lost = {bad("lost"), bad("lost"), bad("lost")};
        rig.script = {allBad, oneGood, lost};
        rig.answers = {IDRETRY, IDCANCEL};

        rig.button->click();
        QCOMPARE(rig.startClicks, 1);
        QCOMPARE(rig.button->text(), QString("Stop"));
        QVERIFY(rig.sup.calibrating() && rig.sup.timerActive());

        // QTRY_COMPARE runs the event loop while it polls, which lets the timer-driven passes
        // happen until the second box has been asked.
        QTRY_COMPARE(rig.boxes.size(), 2);
        QVERIFY(!rig.sup.calibrating());
        QVERIFY(!rig.sup.timerActive());
        // Boxes after passes 1 and 3; pass 2 read a good channel and asked nothing.
        QCOMPARE(rig.passes, 3);
        QCOMPARE(rig.boxes[0].pass, 1);
        QCOMPARE(rig.boxes[1].pass, 3);
        for (const Box &box : std::as_const(rig.boxes)) {
            QCOMPARE(box.text, kFailureText);
            QCOMPARE(box.caption, QString("Total A/D failure"));
            QCOMPARE(box.flags, 0x50135u);
            // While a box is open nothing ticks.
            QVERIFY(!box.calibrating);
            QVERIFY(!box.timerActive);
        }
        // Index 1 is the list as pass 2 found it, so it shows pass 1's readings. Each pass writes
        // its lines even when all of them are bad.
        QCOMPARE(rig.linesBeforePass[1], lines(allBad));
        QCOMPARE(rig.linesBeforePass[2], lines(oneGood));
        QCOMPARE(rig.list->items(), lines(lost));
        QCOMPARE(rig.captionHidden, QList<bool>({true, true, true}));
        // allBad enters as true at the start of every pass, whatever the previous pass left.
        QCOMPARE(rig.allBadOnEntry, QList<bool>({true, true, true}));
        // 3 passes × 3 channels = 9 readings.
        QCOMPARE(rig.readings, 9);

        // Cancel gave the button back its Start text and handler; the caption returns.
        QCOMPARE(rig.button->text(), QString("Start"));
        QCOMPARE(rig.button->onClick().handlerName(), QByteArray("StartClick"));
        QVERIFY(!rig.caption->isHidden());
        rig.button->click();
        QCOMPARE(rig.startClicks, 2);
        QVERIFY(rig.sup.calibrating());
        // After the first click the button holds the supporter's Stop handler, so this click
        // counts as a stop.
        rig.button->click();
        QCOMPARE(rig.stopClicks, 1);
        QCOMPARE(rig.button->text(), QString("Start"));
        QVERIFY(!rig.sup.calibrating() && !rig.sup.timerActive());
    }

    void missingReadingHandler()
    {
        Rig rig(3);
        // A default-constructed TCalibEvent has no handler, which is the case this box reports.
        rig.sup.setOnGetCalibString(TCalibEvent());
        const QStringList before = rig.list->items();
        rig.button->click();
        QTRY_COMPARE(rig.boxes.size(), 1);
        const Box box = rig.boxes[0];
        QCOMPARE(box.text,
                 QString("Error: calibration begun, but OnGetCalibString isn't assigned."));
        QCOMPARE(box.caption, QString("OnGetCalibString Not Assigned"));
        QCOMPARE(box.flags, 0x50030u);
        QVERIFY(!box.calibrating && !box.timerActive);
        // OnBeginCalib has already run for the pass before the missing handler stops it.
        QCOMPARE(rig.passes, 1);
        QCOMPARE(rig.button->text(), QString("Start"));
        QCOMPARE(rig.button->onClick().handlerName(), QByteArray("StartClick"));
        QVERIFY(!rig.sup.calibrating() && !rig.sup.timerActive());
        // No reading was taken, so the list keeps its initial lines.
        QCOMPARE(rig.list->items(), before);
        QVERIFY(!rig.caption->isHidden());
    }

    // A reading handler that always throws: its error is reported once, with
    // nothing ticking behind the box, and calibration stops as after Cancel.
    void throwingReadingHandler()
    {
        Rig rig(3);
        rig.sup.setOnGetCalibString(TCalibEvent([&rig](QObject *, quint8, bool &) -> QString {
            ++rig.readings;
            throw std::runtime_error("The A/D converter does not answer.");
        }));
        rig.button->click();
        QCOMPARE(rig.button->text(), QString("Stop"));
        QTRY_VERIFY(!rig.sup.calibrating());
        QCOMPARE(rig.boxes.size(), 1);
        const Box box = rig.boxes[0];
        QCOMPARE(box.text, QString("The A/D converter does not answer."));
        QCOMPARE(box.flags, unsigned(MB_OK | MB_ICONERROR));
        QVERIFY(!box.calibrating && !box.timerActive);
        QCOMPARE(rig.passes, 1);
        // The first throw ends the pass, so channels 1 and 2 are never read.
        QCOMPARE(rig.readings, 1);
        QVERIFY(!rig.sup.timerActive());
        QCOMPARE(rig.button->text(), QString("Start"));
        QCOMPARE(rig.button->onClick().handlerName(), QByteArray("StartClick"));
        QVERIFY(!rig.caption->isHidden());

        // Start begins anew, and stops again after one report.
        rig.button->click();
        QCOMPARE(rig.startClicks, 2);
        QTRY_COMPARE(rig.boxes.size(), 2);
        QVERIFY(!rig.sup.calibrating() && !rig.sup.timerActive());
        QCOMPARE(rig.passes, 2);
        QCOMPARE(rig.button->text(), QString("Start"));
    }

    void zeroChannelsIsAFailure()
    {
        Rig rig(2);
        // The list still holds two lines, but no channel is read.
        rig.sup.setChannels(0);
        rig.script = {{good("would be good"), good("would be good")}};
        const QStringList before = rig.list->items();
        rig.sup.StartCalibration();
        QTRY_COMPARE(rig.boxes.size(), 1);
        QCOMPARE(rig.boxes[0].text, kFailureText);
        QCOMPARE(rig.boxes[0].flags, 0x50135u);
        // With no reading, nothing clears allBad, so the pass counts as a total failure.
        QCOMPARE(rig.readings, 0);
        QCOMPARE(rig.list->items(), before);
        QVERIFY(!rig.sup.calibrating());
    }

    // Lines past Channels are left alone; a short list grows to hold every
    // channel and no further.
    void channelLines_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("as long as Channels")
            << QStringList{"a", "b"} << 2 << QStringList{"Channel 0\tr0", "Channel 1\tr1"};
        QTest::newRow("longer") << QStringList{"a", "b", "c", "d"} << 2
                                << QStringList{"Channel 0\tr0", "Channel 1\tr1", "c", "d"};
        QTest::newRow("shorter") << QStringList{"a"} << 3
                                 << QStringList{"Channel 0\tr0", "Channel 1\tr1", "Channel 2\tr2"};
        QTest::newRow("empty") << QStringList{} << 2
                               << QStringList{"Channel 0\tr0", "Channel 1\tr1"};
        QTest::newRow("channel numbers past 9")
            << QStringList{} << 11
            << QStringList{"Channel 0\tr0", "Channel 1\tr1", "Channel 2\tr2",  "Channel 3\tr3",
                           "Channel 4\tr4", "Channel 5\tr5", "Channel 6\tr6",  "Channel 7\tr7",
                           "Channel 8\tr8", "Channel 9\tr9", "Channel 10\tr10"};
    }

    void channelLines()
    {
        QFETCH(QStringList, list);
        QFETCH(int, channels);
        QFETCH(QStringList, expected);
        // Starts with no channels, then replaces the list's lines with the row's lines and sets
        // the row's channel count.
        Rig rig(0);
        rig.list->setItems(list);
        rig.sup.setChannels(quint8(channels));
        QList<Reading> pass;
        for (int i = 0; i < channels; ++i)
            pass << good(QStringLiteral("r%1").arg(i));
        rig.script = {pass};
        rig.sup.StartCalibration();
        // Waits for the first pass, then stops. The list must keep what that pass wrote.
        QTRY_VERIFY(rig.passes >= 1);
        rig.sup.StopCalibration();
        QCOMPARE(rig.list->items(), expected);
        // Every reading is good, so no failure box is asked for.
        QVERIFY(rig.boxes.isEmpty());
    }

    // Every group shows the lines; parts left out or already destroyed are skipped.
    void everyGroupShowsTheLines()
    {
        Rig rig(2);
        rig.script = {{good("1.0"), bad("--")}};
        TComboBox second;
        auto *gone = new TComboBox;
        // A group with only a list still receives the lines.
        rig.sup.AddChannelGroup(&second, nullptr, nullptr);
        rig.sup.AddChannelGroup(nullptr, nullptr, nullptr);
        rig.sup.AddChannelGroup(gone, nullptr, nullptr);
        // Deleted after being registered and before the pass, so the supporter must skip it.
        delete gone;
        rig.sup.StartCalibration();
        QTRY_VERIFY(rig.passes >= 1);
        rig.sup.StopCalibration();
        // The bad reading on channel 1 is written with its text like a good one.
        const QStringList expected = {"Channel 0\t1.0", "Channel 1\t--"};
        QCOMPARE(rig.list->items(), expected);
        QCOMPARE(second.items(), expected);
    }

    // Without a channel group a pass only calls the handlers, and stopping
    // only clears Calibrating.
    void noChannelGroup()
    {
        TSetupSupporter sup;
        sup.setChannels(2);
        int passes = 0;
        int readings = 0;
        sup.setOnBeginCalib(TNotifyEvent([&passes](QObject *) { ++passes; }));
        sup.setOnGetCalibString(TCalibEvent([&readings](QObject *, quint8 channel, bool &allBad) {
            ++readings;
            // Channel 1 reads good, so the cycle keeps running without a box.
            if (channel == 1)
                allBad = false;
            return QString("ok");
        }));
        sup.StartCalibration();
        // At least two passes show that the cycle repeats on its own.
        QTRY_VERIFY(passes >= 2);
        // Every pass reads both channels.
        QCOMPARE(readings, passes * 2);
        sup.RestoreButtons();
        QVERIFY(!sup.calibrating() && !sup.timerActive());
    }

    void startCalibrationButtons_data()
    {
        QTest::addColumn<bool>("changeButtons");
        QTest::newRow("relabelled") << true;
        QTest::newRow("left alone") << false;
    }

    void startCalibrationButtons()
    {
        QFETCH(bool, changeButtons);
        Rig rig(1);
        rig.script = {{good("ok")}};
        // Decides whether StartCalibration swaps the group button's text and handler.
        rig.sup.setChangeButtons(changeButtons);
        int ownClicks = 0;
        rig.button->setText("Go");
        // Replaces the Rig's Start handler, so the test can tell which handler a click reaches.
        rig.button->setOnClick(TNotifyEvent([&ownClicks](QObject *) { ++ownClicks; }));

        rig.sup.StartCalibration();
        QVERIFY(rig.sup.calibrating() && rig.sup.timerActive());
        QCOMPARE(rig.button->text(), QString(changeButtons ? "Stop" : "Go"));
        // When relabelled, the click reaches the supporter's Stop handler. When left alone, it
        // reaches only the button's own handler, and calibration goes on.
        rig.button->click();
        QCOMPARE(rig.stopClicks, changeButtons ? 1 : 0);
        QCOMPARE(ownClicks, changeButtons ? 0 : 1);

        rig.sup.StopCalibration();
        QVERIFY(!rig.sup.calibrating() && !rig.sup.timerActive());
        QCOMPARE(rig.button->text(), QString(changeButtons ? "Start" : "Go"));
    }
};

OFFSCREEN_TEST_MAIN(tst_Calibration)
#include "tst_calibration.moc"
