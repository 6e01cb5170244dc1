// Bad input of every kind the program meets, in one table with what the user
// gets: a broken design stops with a message naming the problem (where no one
// can see a message box, as on the offscreen platform, the program prints it
// and ends with status 2 at once); a bad board
// photograph, odd titles, odd sizes and places, small and huge screens,
// handlers that fail, and driver libraries that lack names, report absurd
// board counts or never answer leave a program that starts, works and says
// what is wrong. A negative board count is no fault: it means no board is
// installed, and none is listed without a word.
//
// A driver's GetNumCards runs inside the program's process, on a thread of its
// own: a call that hangs is given up after a few seconds and left hanging, and
// the program goes on without boards. A crash there (a fault in the library, an
// abort) takes the whole process down and cannot be caught: the window
// vanishes during start-up without a message. Only a separate process asking
// the driver could survive that.

#include "Application.h"
#include "ChildRun.h"
#include "DesignLoader.h"
#include "LLPELLDRV.h"
#include "MessageBox.h"
#include "ProductLife.h"
#include "TDemoForm.h"
#include "TLabel.h"
#include "TMainForm.h"
#include "TMemo.h"
#include "TPCIForm.h"
#include "TRadioPanel.h"
#include "TTechForm.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibrary>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>

#include <sys/resource.h>

using namespace ProductLife;

namespace {

const char ChildArgument[] = "--child";

enum Kind {
    Design,       // input: the design file's content (null: no file)
    Program,      // input: the platform a program whose design is cut short starts on
    Photograph,   // input: the board photograph's content (null: no file)
    DesignPatch,  // input: {"Component": {"Property": value}} applied to the real design
    Screen,       // input: "WIDTHxHEIGHT", run in a child on such a screen
    CardHandler,  // the installed-boards handler fails for the second of three boards
    CalibHandler, // the calibration reading handler fails on every pass
    Driver,       // input: {"driver": "full" or "partial", "cards": PELLDRV_TEST_CARDS,
                  //   "mode": PELLDRV_TEST_MODE} and what DemoBoard's start-up then shows:
                  //   {"exit", "title", "memo" (first|last line), "lines", "calls"}
};

// Writes content to path; null content leaves no file there.
bool putFile(const QString &path, const QByteArray &content)
{
    if (content.isNull())
        return true;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray realDesign()
{
    QFile file(QStringLiteral(SOURCE_DIR "/template/MainForm.json"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The real design with the patch's properties set, written into dir.
QString patchedDesign(const QTemporaryDir &dir, const QJsonObject &patch)
{
    QJsonObject design = QJsonDocument::fromJson(realDesign()).object();
    QJsonArray components = design.value(QLatin1String("components")).toArray();
    for (QJsonValueRef entry : components) {
        QJsonObject c = entry.toObject();
        const QJsonObject changes =
            patch.value(c.value(QLatin1String("name")).toString()).toObject();
        QJsonObject props = c.value(QLatin1String("properties")).toObject();
        for (auto it = changes.begin(); it != changes.end(); ++it)
            props.insert(it.key(), it.value());
        c.insert(QLatin1String("properties"), props);
        entry = c;
    }
    design.insert(QLatin1String("components"), components);
    const QString path = dir.filePath(QStringLiteral("design.json"));
    putFile(path, QJsonDocument(design).toJson());
    return path;
}

QByteArray patch(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

bool isIdentifier(const QString &name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(name).hasMatch();
}

// The first thing the window gets wrong, empty when it is all right: every
// window on its screen; every option opens its pop-up pinned, with its panel,
// its caption shown as written and its menu entry checked; every ring that
// painted has an entry of a valid and unique name, one that did not (of no
// size, or outside the board) has none.
QString windowProblems(const TForm &form)
{
    const QRect screen = form.screen()->geometry();
    QSet<QString> names;
    for (TBoardHighlight *h : highlightsOf(&form)) {
        const QString name = h->objectName();
        TMenuItem *entry = menuEntryOf(h);
        if (h->ringsBuilt() && !h->title().isEmpty()) {
            if (!entry)
                return name + QStringLiteral(" has no menu entry");
            if (!isIdentifier(entry->objectName()) || names.contains(entry->objectName()))
                return name + QStringLiteral("'s entry is named ") + entry->objectName();
            names.insert(entry->objectName());
        } else if (entry && !h->ringsBuilt()) {
            return name + QStringLiteral(" has an entry but no ring");
        }
        h->OpenPinned();
        TPopupForm *popup = h->linkedPopup();
        if (!popup || !popup->isVisible())
            return name + QStringLiteral("'s pop-up does not open");
        if (!screen.contains(popup->frameGeometry()))
            return name + QStringLiteral("'s pop-up lies off the screen");
        const QString shown = popup->windowHandle()->title();
        if (shown != h->popupCaption())
            return name + QStringLiteral("'s pop-up is captioned \"%1\", not \"%2\"")
                              .arg(shown, h->popupCaption());
        if (h->radioPanel() &&
            (h->radioPanel()->window() != popup || !h->radioPanel()->isVisible()))
            return name + QStringLiteral("'s panel is not in its pop-up");
        if (entry && !entry->checked())
            return name + QStringLiteral("'s entry is not checked");
        popup->close();
    }
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !screen.contains(w->frameGeometry()))
            return w->windowTitle() + QStringLiteral(" lies off the screen");
    }
    return {};
}

// Every ring's centre lies where the window shows it, so the pointer can reach it.
QString unreachableRings(const TForm &form)
{
    const QRect shown(form.clientArea()->mapToGlobal(QPoint(0, 0)), form.clientArea()->size());
    for (TBoardHighlight *h : highlightsOf(&form)) {
        if (!shown.contains(h->mapToGlobal(h->rect().center())))
            return h->objectName() + QStringLiteral(" is out of reach");
    }
    return {};
}

// The product on the screen the child was started with: its windows and rings.
int screenChild()
{
    TMainForm form;
    if (!bringUp(&form))
        return 3;
    TSetupSupporter *sup = form.SetSup();
    sup->techForm()->Show();
    ReportToParent("problems", windowProblems(form) + unreachableRings(form));
    return 0;
}

// The installed-boards start-up against the stand-in driver with three boards,
// the handler failing for the second.
int cardsChild()
{
    QStringList boxes;
    SetMessageBoxAnswerer([&boxes](const QString &text, const QString &, unsigned) {
        boxes << text;
        return IDOK;
    });
    TForm form;
    auto *sup = new TSetupSupporter(&form);
    sup->setCardNameA(QStringLiteral("VX-7310"));
    sup->setOnGetCardString(TPCIEvent([](QObject *, int board) -> QString {
        if (board == 1)
            throw std::runtime_error("Board 2 does not answer.");
        return QStringLiteral("VX-7310 #%1").arg(board + 1);
    }));
    form.Show();
    // As the first activation runs it.
    Guarded([sup] { sup->Start(); });
    const bool instructions = QTest::qWaitFor([sup] { return sup->helpForm()->isVisible(); });
    ReportToParent("says", boxes.join(u'|'));
    ReportToParent("title", sup->headerLabel() ? sup->headerLabel()->caption() : QString());
    ReportToParent("memo", sup->pciForm()->pciMemo()->lines().join(u'|'));
    ReportToParent("instructions", instructions ? "shown" : "not shown");
    return 0;
}

// How often the stand-in driver's GetNumCards was called.
int driverCalls()
{
    QLibrary driver(QStringLiteral("libPELLDRV.so"));
    using Calls = int32_t (*)();
    const auto calls = reinterpret_cast<Calls>(driver.resolve("PelldrvTestCalls"));
    return calls ? calls() : -1;
}

// DemoBoard's start-up as the program runs it, against the stand-in driver its
// environment names. Each line goes out as soon as it is known, so a child
// that dies part-way has told how far it got.
int driverChild()
{
    // A driver that crashes leaves no core file behind.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    QStringList boxes;
    SetMessageBoxAnswerer([&boxes](const QString &text, const QString &, unsigned flags) {
        boxes << text + QStringLiteral(" /0x") + QString::number(flags, 16);
        return IDOK;
    });
    TDemoForm form;
    form.Show();
    ReportToParent("shown", QStringLiteral("yes"));
    TSetupSupporter *sup = form.SetSup();
    // Start-up waits for a silent driver before it goes on.
    if (!QTest::qWaitFor([sup] { return sup->helpForm() && sup->helpForm()->isVisible(); },
                         4 * DriverAnswerTimeoutMs))
        return 3;
    ReportToParent("says", boxes.join(u'|'));
    ReportToParent("title", sup->headerLabel()->caption());
    const QStringList lines = sup->pciForm()->pciMemo()->lines();
    ReportToParent("memo",
                   lines.size() > 1 ? lines.first() + u'|' + lines.last() : lines.join(u'|'));
    ReportToParent("lines", QString::number(lines.size()));
    ReportToParent("pciVisible", sup->pciForm()->isVisible() ? "1" : "0");
    ReportToParent("caption", sup->pciForm()->windowTitle());
    auto *entry = form.findChild<TMenuItem *>(QStringLiteral("DisplayPCI"));
    ReportToParent("entry", entry ? entry->text() : QString());
    ReportToParent("menu", menuShapeOf(form).join(u' '));
    // Asked again, as a calibration pass asks: a driver that did not answer is
    // left alone.
    DriverCardCount();
    ReportToParent("calls", QString::number(driverCalls()));
    return 0;
}

} // namespace

class tst_BadInput : public QObject
{
    Q_OBJECT

    BoxLog m_boxes;

    void design(const QByteArray &input, const QString &says)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("design.json"));
        QVERIFY(putFile(path, input));
        try {
            TMainForm form(path);
            QFAIL("the design loaded");
        } catch (const EDesignError &e) {
            QVERIFY2(e.message().startsWith(path + QStringLiteral(": ")), qPrintable(e.message()));
            QVERIFY2(e.message().contains(says), qPrintable(e.message()));
        }
        // Nothing is left behind.
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
        QVERIFY(!ApplicationMainForm());
    }

    // The whole program, started as the installed one is, on a platform without
    // a screen: it prints what is wrong and ends, instead of waiting on a box.
    void program(const QByteArray &platform, const QString &says)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("design.json"));
        const QByteArray real = realDesign();
        QVERIFY(putFile(path, real.left(real.size() / 2)));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(platform));
        env.insert(QStringLiteral("BADINPUT_DESIGN"), path);
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(ChildArgument), QStringLiteral("program")});
        const bool ended = child.waitForFinished(20000);
        if (!ended) {
            child.kill();
            child.waitForFinished();
        }
        const QString printed = QString::fromLocal8Bit(child.readAllStandardError());
        QVERIFY2(ended, qPrintable(QStringLiteral("still waiting after printing: ") + printed));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 2);
        QVERIFY2(
            printed.contains(QStringLiteral("Settings: ") + path + QStringLiteral(": ") + says),
            qPrintable(printed));
    }

    void photograph(const QByteArray &input, const QString &says)
    {
        QTemporaryDir dir;
        const QString photo = dir.filePath(QStringLiteral("board.jpg"));
        QVERIFY(putFile(photo, input));
        TMainForm form(patchedDesign(dir, {{"BoardImage1", QJsonObject{{"Picture", photo}}}}));
        QVERIFY(bringUp(&form));
        // The window is up and says which picture it could not show.
        QCOMPARE(m_boxes.texts.size(), 1);
        const QString told = m_boxes.texts.first();
        QVERIFY2(told.contains(says) && told.contains(photo) &&
                     told.contains(QStringLiteral("\"Picture\"")),
                 qPrintable(told));
        QCOMPARE(m_boxes.flags.first(), unsigned(MB_OK | MB_ICONWARNING));
        QVERIFY(form.findChild<TBoardImage *>()->picture().isNull());
        QCOMPARE(windowProblems(form), QString());
    }

    void designPatch(const QByteArray &input, const QString &says)
    {
        QTemporaryDir dir;
        TMainForm form(patchedDesign(dir, QJsonDocument::fromJson(input).object()));
        QVERIFY(bringUp(&form));
        // Rings are rendered from the pixels beneath, whatever their size.
        for (TBoardHighlight *h : highlightsOf(&form))
            h->RebuildRingBitmaps();
        QCOMPARE(windowProblems(form), says);
        QCOMPARE(m_boxes.texts, QStringList());
    }

    void screen(const QByteArray &input)
    {
        const QList<QByteArray> size = input.split('x');
        QTemporaryDir dir;
        const QString config = dir.filePath(QStringLiteral("screen.json"));
        const QJsonObject s0{{"name", "s0"},
                             {"x", 0},
                             {"y", 0},
                             {"width", size.value(0).toInt()},
                             {"height", size.value(1).toInt()}};
        QVERIFY(
            putFile(config, patch({{"windowFrameMargins", false}, {"screens", QJsonArray{s0}}})));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   QStringLiteral("offscreen:configfile=") + config);
        const QHash<QString, QString> r =
            RunChild({QString::fromLatin1(ChildArgument), QStringLiteral("screen")}, env);
        QCOMPARE(r.value(QStringLiteral("exit")), QStringLiteral("0"));
        QCOMPARE(r.value(QStringLiteral("problems"), QStringLiteral("(none reported)")), QString());
    }

    void cardHandler(const QString &says)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral(PELLDRV_FULL_DIR));
        env.insert(QStringLiteral("PELLDRV_TEST_CARDS"), QStringLiteral("3"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const QHash<QString, QString> r =
            RunChild({QString::fromLatin1(ChildArgument), QStringLiteral("cards")}, env);
        QCOMPARE(r.value(QStringLiteral("exit")), QStringLiteral("0"));
        QCOMPARE(r.value(QStringLiteral("says")), says);
        // Start-up went on with the board described before the failure.
        QCOMPARE(r.value(QStringLiteral("title")),
                 QStringLiteral("VX-7310 Series Settings Program"));
        QCOMPARE(r.value(QStringLiteral("memo")), QStringLiteral("VX-7310 #1"));
        QCOMPARE(r.value(QStringLiteral("instructions")), QStringLiteral("shown"));
    }

    // The failing pass is reported once and calibration stops; nothing ticks
    // any more that could report it again.
    void calibHandler(const QString &says)
    {
        TForm form;
        auto *sup = new TSetupSupporter(&form);
        sup->setChannels(2);
        sup->setOnGetCalibString(TCalibEvent([&says](QObject *, quint8, bool &) -> QString {
            throw std::runtime_error(says.toStdString());
        }));
        int passes = 0;
        sup->setOnBeginCalib(TNotifyEvent([&passes](QObject *) { ++passes; }));
        SetMessageBoxAnswerer([&](const QString &text, const QString &, unsigned) {
            m_boxes.texts << text;
            return IDOK;
        });
        sup->StartCalibration();
        QTRY_VERIFY(!sup->calibrating());
        QVERIFY(!sup->timerActive());
        QCOMPARE(m_boxes.texts, QStringList{says});
        QCOMPARE(passes, 1);

        // The user can start again: with a working handler the passes read.
        sup->setOnGetCalibString(TCalibEvent([](QObject *, quint8 channel, bool &allBad) {
            allBad = false;
            return QStringLiteral("%1 V").arg(channel);
        }));
        sup->StartCalibration();
        QTRY_VERIFY(passes >= 3);
        QCOMPARE(m_boxes.texts.size(), 1);
        sup->StopCalibration();
        QVERIFY(!sup->timerActive());
    }

    void driver(const QByteArray &input, const QString &says)
    {
        const QJsonObject row = QJsonDocument::fromJson(input).object();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(
            QStringLiteral("LD_LIBRARY_PATH"),
            QString::fromLocal8Bit(row.value(QLatin1String("driver")) == QLatin1String("full")
                                       ? PELLDRV_FULL_DIR
                                       : PELLDRV_PARTIAL_DIR));
        env.insert(QStringLiteral("PELLDRV_TEST_CARDS"),
                   row.value(QLatin1String("cards")).toString());
        env.insert(QStringLiteral("PELLDRV_TEST_MODE"),
                   row.value(QLatin1String("mode")).toString());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // A sanitizer build would turn the driver's segmentation fault into a
        // report and an exit code; the user of a plain build gets the signal.
        QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("handle_segv=0"));
        const QHash<QString, QString> r =
            RunChild({QString::fromLatin1(ChildArgument), QStringLiteral("driver")}, env);
        QCOMPARE(r.value(QStringLiteral("exit")), row.value(QLatin1String("exit")).toString());
        // The main window came up before the driver was asked.
        QCOMPARE(r.value(QStringLiteral("shown")), QStringLiteral("yes"));
        if (r.value(QStringLiteral("exit")) != QLatin1String("0")) {
            // Died inside the driver: nothing more was shown, nothing said.
            QVERIFY2(!r.contains(QStringLiteral("says")),
                     qPrintable(r.value(QStringLiteral("says"))));
            return;
        }
        // Told once, in a warning box, or not at all.
        const QString told = r.value(QStringLiteral("says"));
        if (says.isEmpty()) {
            QCOMPARE(told, QString());
        } else {
            QVERIFY2(told.contains(says) && !told.contains(u'|'), qPrintable(told));
            QVERIFY2(
                told.endsWith(QStringLiteral(" /0x") + QString::number(MB_OK | MB_ICONWARNING, 16)),
                qPrintable(told));
        }
        QCOMPARE(r.value(QStringLiteral("title")), row.value(QLatin1String("title")).toString());
        QCOMPARE(r.value(QStringLiteral("memo")), row.value(QLatin1String("memo")).toString());
        QCOMPARE(r.value(QStringLiteral("lines")).toInt(),
                 row.value(QLatin1String("lines")).toInt());
        QCOMPARE(r.value(QStringLiteral("calls")).toInt(),
                 row.value(QLatin1String("calls")).toInt());
        // The installed-boards window and its menu entry are there all the same.
        QCOMPARE(r.value(QStringLiteral("pciVisible")), QStringLiteral("1"));
        QCOMPARE(r.value(QStringLiteral("caption")), QStringLiteral("AX-1608E Cards installed"));
        QCOMPARE(r.value(QStringLiteral("entry")),
                 QStringLiteral("Display AX-1608E Cards Installed"));
        QCOMPARE(r.value(QStringLiteral("menu")),
                 QStringLiteral("&File>DisplayPCI &Settings>InputRange1 "
                                "&Calibration>CalibrateInputs1 &Options>VoltageReference1 "
                                "&Help>Howtousethisprogram1"));
    }

private slots:
    void initTestCase() { quietenRaiseWarnings(); }

    void init()
    {
        QCursor::setPos(1279, 1023);
        m_boxes.install();
    }
    void cleanup() { SetMessageBoxAnswerer({}); }

    void badInput_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("says"); // what the user is told; empty: nothing

        const QByteArray real = realDesign();
        QFile photo(QStringLiteral(SOURCE_DIR "/assets/board.jpg"));
        QVERIFY(photo.open(QIODevice::ReadOnly));
        const QByteArray jpeg = photo.readAll();

        QTest::newRow("design cut short")
            << int(Design) << real.left(real.size() / 2) << "malformed JSON";
        QTest::newRow("design empty") << int(Design) << QByteArray("") << "malformed JSON";
        QTest::newRow("design missing") << int(Design) << QByteArray() << "cannot be read";
        QTest::newRow("design of another window")
            << int(Design) << patch({{"class", "TDemoForm"}, {"name", "DemoForm"}})
            << "not of TMainForm";
        QTest::newRow("design refers to nothing")
            << int(Design)
            << QByteArray(real).replace("\"First\": \"BENHighlight\"", "\"First\": \"Nobody\"")
            << "property \"First\": ";

        QTest::newRow("design broken, offscreen")
            << int(Program) << QByteArray("offscreen") << "malformed JSON";
        QTest::newRow("design broken, minimal platform")
            << int(Program) << QByteArray("minimal") << "malformed JSON";

        QTest::newRow("photograph missing")
            << int(Photograph) << QByteArray() << "no picture could be read";
        QTest::newRow("photograph not a picture")
            << int(Photograph) << QByteArray("GIF89a and then nothing")
            << "no picture could be read";
        QTest::newRow("photograph cut short")
            << int(Photograph) << jpeg.left(jpeg.size() * 2 / 3) << "is cut short";

        QTest::newRow("titles with odd characters")
            << int(DesignPatch)
            << patch({{"IRQDHighlight1", QJsonObject{{"Title", ""}}},
                      {"BENHighlight",
                       QJsonObject{
                           {"Title", QStringLiteral(
                                         "\u00dcn\u00efc\u00f6d\u00e9 \u2713 <b>bold</b> \"q\"")}}},
                      {"IRQTHighlight", QJsonObject{{"Title", "100% && [*] more"}}},
                      {"IntHighLight", QJsonObject{{"Title", "#1 - 2 / 3"}}}})
            << QString();
        QTest::newRow("a very long title")
            << int(DesignPatch)
            << patch({{"BENHighlight", QJsonObject{{"Title", QString(400, u'W')}}}}) << QString();
        QTest::newRow("a ring of no size")
            << int(DesignPatch)
            << patch({{"IRQTHighlight", QJsonObject{{"Width", 0}, {"Height", 0}}}}) << QString();
        QTest::newRow("a ring outside the board")
            << int(DesignPatch)
            << patch({{"IRQTHighlight", QJsonObject{{"Left", 3000}, {"Top", -3000}}}}) << QString();
        QTest::newRow("a ring half off the board")
            << int(DesignPatch)
            << patch({{"IntHighLight", QJsonObject{{"Left", 500}, {"Top", 470}}}}) << QString();
        QTest::newRow("a panel of no size")
            << int(DesignPatch) << patch({{"IRQTPanel", QJsonObject{{"Width", 0}, {"Height", 0}}}})
            << QString();
        QTest::newRow("a panel designed off the screen")
            << int(DesignPatch)
            << patch({{"BENPanel", QJsonObject{{"Left", -4000}, {"Top", 6000}}}}) << QString();

        QTest::newRow("a 640 x 480 screen") << int(Screen) << QByteArray("640x480") << QString();
        QTest::newRow("a 7680 x 4320 screen")
            << int(Screen) << QByteArray("7680x4320") << QString();

        QTest::newRow("a card handler that fails")
            << int(CardHandler) << QByteArray() << "Board 2 does not answer.";
        QTest::newRow("a calibration handler that fails")
            << int(CalibHandler) << QByteArray() << "The A/D converter does not answer.";

        const QJsonObject none{
            {"exit", "0"}, {"title", "No AX-1608E Found"}, {"memo", "No Card Found"}, {"lines", 1}};
        auto driver = [](const char *library, const char *cards, const char *mode,
                         QJsonObject shows) {
            shows.insert(QStringLiteral("driver"), library);
            shows.insert(QStringLiteral("cards"), cards);
            shows.insert(QStringLiteral("mode"), mode);
            return patch(shows);
        };
        auto asked = [](QJsonObject shows, int calls) {
            shows.insert(QStringLiteral("calls"), calls);
            return shows;
        };
        QTest::newRow("a driver missing an entry point")
            << int(Driver) << driver("partial", "3", "", asked(none, 0))
            << "The driver library libPELLDRV.so lacks the entry point WDGPet, so the installed "
               "AX-1608E boards cannot be listed.";
        // A count of zero or below is how a driver says there are no boards.
        QTest::newRow("a driver that counts -5 boards")
            << int(Driver) << driver("full", "-5", "", asked(none, 2)) << QString();
        // A driver that claims every board there could be is asked for a bounded number.
        QTest::newRow("a driver that counts 2147483647 boards")
            << int(Driver)
            << driver("full", "2147483647", "",
                      {{"exit", "0"},
                       {"title", "AX-1608E Settings Program"},
                       {"memo", "AX-1608E #1|AX-1608E #256"},
                       {"lines", 256},
                       {"calls", 2}})
            << "reported 2147483647 installed AX-1608E boards, more than a computer can hold; "
               "only the first 256 are listed.";
        QTest::newRow("a driver that hangs in GetNumCards")
            << int(Driver) << driver("full", "3", "hang", asked(none, 1))
            << QStringLiteral("The driver library libPELLDRV.so did not answer within %1 seconds "
                              "when asked how many AX-1608E boards are installed, so none are "
                              "listed.")
                   .arg(DriverAnswerTimeoutMs / 1000);
        QTest::newRow("a driver that crashes in GetNumCards")
            << int(Driver) << driver("full", "3", "crash", {{"exit", "signal 11"}}) << QString();
        QTest::newRow("a driver that aborts in GetNumCards")
            << int(Driver) << driver("full", "3", "abort", {{"exit", "signal 6"}}) << QString();
    }

    void badInput()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, input);
        QFETCH(QString, says);
        switch (Kind(kind)) {
        case Design:
            design(input, says);
            break;
        case Program:
            program(input, says);
            break;
        case Photograph:
            photograph(input, says);
            break;
        case DesignPatch:
            designPatch(input, says);
            break;
        case Screen:
            screen(input);
            break;
        case CardHandler:
            cardHandler(says);
            break;
        case CalibHandler:
            calibHandler(says);
            break;
        case Driver:
            driver(input, says);
            break;
        }
    }
};

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], ChildArgument) == 0 && qstrcmp(argv[2], "program") == 0)
        return RunProgram(argc, argv, "Settings", [] {
            TMainForm form(qEnvironmentVariable("BADINPUT_DESIGN"));
            return 0;
        });
    if (argc == 3 && qstrcmp(argv[1], ChildArgument) == 0) {
        QApplication app(argc, argv);
        app.setAttribute(Qt::AA_Use96Dpi, true);
        if (qstrcmp(argv[2], "driver") == 0)
            return driverChild();
        return qstrcmp(argv[2], "screen") == 0 ? screenChild() : cardsChild();
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" SOURCE_DIR "/tests/offscreen.json");
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_BadInput tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_badinput.moc"
