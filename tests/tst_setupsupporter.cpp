// The setup supporter on the product's main window: the title label, the
// instructions and support windows, the Help menu, the 100 ms timer and its
// errors. A bare host window stands in where the product's design cannot
// show a case (the installed-boards handler, the title rule's variants).

#include "Application.h"
#include "Fonts.h"
#include "MessageBox.h"
#include "OffscreenMain.h"
#include "Screen.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TButton.h"
#include "THelpForm.h"
#include "TLabel.h"
#include "TMainForm.h"
#include "TMemo.h"
#include "TMenu.h"
#include "TPCIForm.h"
#include "TPopupForm.h"
#include "TRichEdit.h"
#include "TSetupSupporter.h"
#include "TTechForm.h"
#include "TestSupport.h"

#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <memory>
#include <optional>

namespace {

// The instructions for Brenmar VX-7310 with MultiPort and a card handler: all
// thirteen pieces, CR LF and trailing spaces as written.
QByteArray fullInstructions()
{
    QFile fixture(QStringLiteral(SOURCE_DIR "/tests/fixtures/instructions.rtf"));
    return fixture.open(QIODevice::ReadOnly) ? fixture.readAll() : QByteArray();
}

// What the product's instructions read as: no RTF code, one paragraph per line.
const QString kProductInstructionsText = QStringLiteral(
    "Brenmar VX-7310 Series Settings Program\n"
    "\n"
    "This program will help you configure the option jumpers and settings associated with this "
    "product. You should have the product in-hand when first using this program.\n"
    "\n"
    "Yellow circles provide information on configuring jumpers and switches.\n"
    "\n"
    "Blue circles are informational only. They provide information on standard and optional "
    "features of the product family.\n"
    "\n"
    "Red circles handle calibration and types of configuration that require actually "
    "controlling the hardware device. Run this settings program again once the card is "
    "installed. Repeat the setup circles (using the same settings) to configure this program, "
    "then perform the calibration circles.\n"
    "\n"
    "Mouse over the highlight circles to see configuration or information popups for setup, "
    "features, and calibration. Click a highlight circle to make its popup remain on-screen. You "
    "can have all or as many of these popups onscreen at the same time as you desire.\n"
    "\n");

const QString kProductSupportText = QStringLiteral(
    "There are several ways to get technical support. First and fastest is to skim the relevant "
    "sections of the manual. However, some questions require personal assistance, and Brenmar "
    "stands ready to provide that help. You can call us Monday through Friday, 8 a.m. to 5 p.m. "
    "Pacific Time, at (858) 555-0147, for any of your product questions.\n"
    "\n"
    "In order to provide the best and fastest support possible, we ask that you be at your "
    "computer when you call, and have the Brenmar product manual and Software Master CD at "
    "hand.");

const QColor kGrey(64, 64, 64);
const QColor kYellow(255, 255, 64);
const QColor kBlue(64, 64, 255);
const QColor kRed(255, 64, 64);

// The fragment of the document whose text is exactly `run`.
std::optional<QTextCharFormat> runFormat(const QTextDocument *document, const QString &run)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().text() == run)
                return it.fragment().charFormat();
    return std::nullopt;
}

// The entry captioned `caption` under the main menu's item captioned `top`.
TMenuItem *menuEntry(const TForm &form, const QString &top, const QString &caption)
{
    for (int i = 0; form.menu() && i < form.menu()->Count(); ++i) {
        TMenuItem *item = form.menu()->Items(i);
        if (item->text() != top)
            continue;
        for (int j = 0; j < item->Count(); ++j) {
            if (item->Items(j)->text() == caption)
                return item->Items(j);
        }
    }
    return nullptr;
}

// How a part looks beyond its bounds: a text box's access, scroll bars and
// background, a label's text colour. Empty for anything else.
QString look(const QWidget *w)
{
    const auto bars = [](const QAbstractScrollArea *box) {
        const bool v = box->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
        const bool h = box->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
        return QString(v && h ? "both" : v ? "vertical" : h ? "horizontal" : "none");
    };
    if (auto *memo = qobject_cast<const QPlainTextEdit *>(w))
        return QString(memo->isReadOnly() ? "read-only" : "editable") + ", scroll bars " +
               bars(memo) + ", background " + memo->palette().color(QPalette::Base).name();
    if (auto *rich = qobject_cast<const QTextEdit *>(w))
        return QString(rich->isReadOnly() ? "read-only" : "editable") + ", scroll bars " +
               bars(rich) + ", background " + rich->palette().color(QPalette::Base).name();
    if (qobject_cast<const QLabel *>(w))
        return "text " + w->palette().color(QPalette::WindowText).name();
    return QString();
}

// A board picture of a class of its own: derived classes start a tour too.
class TDerivedBoardImage : public TBoardImage
{
    Q_OBJECT

public:
    using TBoardImage::TBoardImage;
};

// Counts the start-tour messages a control receives.
class TourCounter : public QObject
{
public:
    explicit TourCounter(QObject *target) : QObject(target) { target->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == StartTourEventType())
            ++count;
        return false;
    }
};

// Counts the timer events an object receives; with `swallow` they go no
// further.
class TimerEventCounter : public QObject
{
public:
    int count = 0;
    bool swallow = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Timer)
            return false;
        ++count;
        return swallow;
    }
};

// Counts the activations of a window.
class ActivationCounter : public QObject
{
public:
    explicit ActivationCounter(QWidget *window) { window->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate)
            ++count;
        return false;
    }
};

} // namespace

class tst_SetupSupporter : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm> form;
    // Message boxes shown, answered with OK.
    BoxLog boxes;

    TMainForm *product() const { return static_cast<TMainForm *>(form.get()); }

    // The product's window, built and started through its activation handler
    // without being shown; with `describesBoards` the product also describes
    // its boards, so the installed-boards window is built (this process finds
    // no driver: it shows "No Card Found").
    TSetupSupporter *startedProduct(bool describesBoards = false)
    {
        form = std::make_unique<TMainForm>();
        if (describesBoards)
            product()->SetSup()->setOnGetCardString(
                TPCIEvent([](QObject *, int i) { return QString("VX-7310 #%1").arg(i + 1); }));
        product()->FormActivate(form.get());
        return product()->SetSup();
    }

    // The product's window shown; its first activation starts the supporter.
    bool showProduct()
    {
        if (!form)
            form = std::make_unique<TMainForm>();
        form->Show();
        return QTest::qWaitForWindowExposed(form.get());
    }

    // A plain window holding a supporter for the board "VX-7310".
    TSetupSupporter *hostedSupporter()
    {
        form = std::make_unique<TForm>();
        auto *sup = new TSetupSupporter(form.get());
        sup->setCompanyName("Brenmar");
        sup->setCardNameA("VX-7310");
        return sup;
    }

private slots:
    void init()
    {
        QCursor::setPos(1279, 1023);
        boxes = BoxLog();
    }

    void cleanup()
    {
        form.reset();
        SetMessageBoxAnswerer({});
        SetTimerStarter({});
        SetScreenSizeOverride(std::nullopt);
    }

    void productTexts()
    {
        TSetupSupporter *sup = startedProduct();
        QVERIFY(sup && sup->headerLabel() && sup->helpForm() && sup->techForm());
        QCOMPARE(sup->headerLabel()->caption(), QString("VX-7310 Series Settings Program"));
        QCOMPARE(sup->helpForm()->helpLabel()->caption(), QString("How to use this program"));
        QCOMPARE(sup->helpForm()->helpRich()->toPlainText(), kProductInstructionsText);
        QCOMPARE(sup->techForm()->techMemo()->toPlainText(), kProductSupportText);
        QVERIFY(!sup->pciForm());
    }

    void instructionRuns_data()
    {
        QTest::addColumn<QString>("run");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<qreal>("points");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("heading") << "Brenmar VX-7310 Series Settings Program" << true << 16.0
                                 << kGrey;
        QTest::newRow("yellow") << "Yellow circles" << true << 12.0 << kYellow;
        QTest::newRow("blue") << "Blue circles" << true << 12.0 << kBlue;
        QTest::newRow("red") << "Red circles" << true << 12.0 << kRed;
        QTest::newRow("body after a coloured run")
            << " provide information on configuring jumpers and switches." << false << 12.0
            << kGrey;
        QTest::newRow("coloured words in a sentence")
            << "calibration circles" << false << 12.0 << kRed;
    }

    void instructionRuns()
    {
        QFETCH(QString, run);
        QFETCH(bool, bold);
        QFETCH(qreal, points);
        QFETCH(QColor, colour);
        TSetupSupporter *sup = startedProduct();
        const auto format = runFormat(sup->helpForm()->helpRich()->document(), run);
        QVERIFY2(format, qPrintable("no run \"" + run + "\""));
        QCOMPARE(format->fontWeight() >= QFont::Bold, bold);
        QCOMPARE(format->fontPointSize(), points);
        QCOMPARE(format->foreground().color(), colour);
    }

    void instructionsTextIsExact()
    {
        TSetupSupporter sup;
        sup.setCompanyName("Brenmar");
        sup.setCardNameA("VX-7310");
        sup.setMultiPort(true);
        sup.setOnGetCardString(TPCIEvent([](QObject *, int) { return QString(); }));
        QCOMPARE(sup.InstructionsText(), fullInstructions());
    }

    void titleRule_data()
    {
        QTest::addColumn<bool>("cardHandler");
        QTest::addColumn<bool>("series");
        QTest::addColumn<bool>("useB");
        QTest::addColumn<QString>("title");
        QTest::newRow("found, series")
            << false << true << false << "VX-7310 Series Settings Program";
        QTest::newRow("found, no series") << false << false << false << "VX-7310 Settings Program";
        QTest::newRow("found, second name")
            << false << true << true << "VX-7310E Series Settings Program";
        QTest::newRow("not found, series")
            << true << true << false << "No VX-7310 Series Card Found";
        QTest::newRow("not found, no series") << true << false << false << "No VX-7310 Found";
    }

    // With a card handler and no board that describes itself the label
    // reports that nothing was found; the handler's empty texts make this hold
    // whether or not a driver library is installed.
    void titleRule()
    {
        QFETCH(bool, cardHandler);
        QFETCH(bool, series);
        QFETCH(bool, useB);
        QFETCH(QString, title);
        TSetupSupporter *sup = hostedSupporter();
        sup->setCardNameB("VX-7310E");
        sup->setUseCardNameB(useB);
        sup->setBSeries(series);
        if (cardHandler)
            sup->setOnGetCardString(TPCIEvent([](QObject *, int) { return QString(); }));
        sup->Start();
        QVERIFY(sup->headerLabel());
        QCOMPARE(sup->headerLabel()->caption(), title);
        QCOMPARE(bool(sup->pciForm()), cardHandler);
    }

    // The properties a design can set, in the order a design lists them, with
    // the values a new supporter has.
    void publishedProperties_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("value"); // handlers: "none" or "assigned"
        const QMetaType text = QMetaType::fromType<QString>();
        const QMetaType flag = QMetaType::fromType<bool>();
        const QMetaType notify = QMetaType::fromType<TNotifyEvent>();
        const struct
        {
            const char *name;
            QMetaType type;
            const char *value;
        } rows[] = {
            {"CompanyName", text, ""},
            {"CardNameA", text, ""},
            {"CardNameB", text, ""},
            {"UseCardNameB", flag, "false"},
            {"CallHow", text, ""},
            {"MultiPort", flag, "false"},
            {"Channels", QMetaType::fromType<quint8>(), "8"},
            {"ChangeButtons", flag, "true"},
            {"bSeries", flag, "true"},
            {"OnBeginCalib", notify, "none"},
            {"OnGetCardString", QMetaType::fromType<TPCIEvent>(), "none"},
            {"OnGetCalibString", QMetaType::fromType<TCalibEvent>(), "none"},
            {"OnStopButtonClick", notify, "none"},
            {"OnStartButtonClick", notify, "none"},
        };
        int position = 0;
        for (const auto &row : rows)
            QTest::newRow(row.name) << position++ << row.type.id() << row.value;
    }

    void publishedProperties()
    {
        QFETCH(int, position);
        QFETCH(int, type);
        QFETCH(QString, value);
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        TSetupSupporter sup;
        const QMetaObject *mo = sup.metaObject();
        QCOMPARE(mo->propertyCount() - mo->propertyOffset(), 14);
        const QMetaProperty p = mo->property(mo->propertyOffset() + position);
        QCOMPARE(QLatin1String(p.name()), name);
        QVERIFY(p.isWritable());
        QCOMPARE(QLatin1String(p.metaType().name()), QLatin1String(QMetaType(type).name()));
        const QVariant v = p.read(&sup);
        QString read;
        if (v.metaType() == QMetaType::fromType<TNotifyEvent>())
            read = v.value<TNotifyEvent>() ? "assigned" : "none";
        else if (v.metaType() == QMetaType::fromType<TPCIEvent>())
            read = v.value<TPCIEvent>() ? "assigned" : "none";
        else if (v.metaType() == QMetaType::fromType<TCalibEvent>())
            read = v.value<TCalibEvent>() ? "assigned" : "none";
        else if (v.metaType() == QMetaType::fromType<quint8>())
            read = QString::number(v.value<quint8>());
        else
            read = v.toString();
        QCOMPARE(read, value);
    }

    // The Start button's tour goes to the first board picture among the main
    // window's own controls, of the board picture's class or one derived from
    // it. Layout: the main window's controls in order; "board" and "derived"
    // are board pictures, "label" another control, and "panel" a panel
    // holding a board picture. Expected: the tours each board picture got, in
    // the order they were made.
    void startTourTarget_data()
    {
        QTest::addColumn<QStringList>("layout");
        QTest::addColumn<QList<int>>("tours");
        QTest::newRow("one board picture") << QStringList{"board"} << QList<int>{1};
        QTest::newRow("a derived class") << QStringList{"derived"} << QList<int>{1};
        QTest::newRow("two: the first only") << QStringList{"board", "board"} << QList<int>{1, 0};
        QTest::newRow("derived before plain")
            << QStringList{"derived", "board"} << QList<int>{1, 0};
        QTest::newRow("after another control") << QStringList{"label", "board"} << QList<int>{1};
        QTest::newRow("not a direct child") << QStringList{"panel"} << QList<int>{0};
        QTest::newRow("a nested one, then a direct one")
            << QStringList{"panel", "derived"} << QList<int>{0, 1};
        QTest::newRow("none") << QStringList{"label"} << QList<int>{};
    }

    void startTourTarget()
    {
        QFETCH(QStringList, layout);
        QFETCH(QList<int>, tours);
        TSetupSupporter *sup = hostedSupporter();
        QCOMPARE(ApplicationMainForm(), form.get());
        QList<TourCounter *> counters;
        for (const QString &kind : layout) {
            QWidget *area = form->clientArea();
            if (kind == "label") {
                new TLabel(area);
            } else if (kind == "panel") {
                counters << new TourCounter(new TBoardImage(new QWidget(area)));
            } else {
                counters << new TourCounter(kind == "derived" ? new TDerivedBoardImage(area)
                                                              : new TBoardImage(area));
            }
        }
        sup->Start();
        THelpForm *help = sup->helpForm();
        help->Show();
        QTest::mouseClick(help->startButton(), Qt::LeftButton);
        QVERIFY(!help->isVisible());
        QList<int> got;
        for (const TourCounter *c : std::as_const(counters))
            got << c->count;
        QCOMPARE(got, tours);
    }

    // The installed-boards window is up after start; its Close button hides
    // it, and the File menu's "DisplayPCI" entry shows it again, as often as
    // the user likes.
    void installedBoardsCloseAndShowAgain()
    {
        TSetupSupporter *sup = startedProduct(true);
        TPCIForm *pci = sup->pciForm();
        QVERIFY(pci);
        QVERIFY(pci->isVisible());
        // The instructions come up on the first tick; let them.
        QTRY_VERIFY(sup->helpForm()->isVisible());
        QCOMPARE(pci->pciMemo()->toPlainText(), QString("No Card Found"));
        TMenuItem *entry = menuEntry(*form, "&File", "Display VX-7310 Cards Installed");
        QVERIFY(entry);
        QCOMPARE(entry->objectName(), QString("DisplayPCI"));
        for (int round = 0; round < 2; ++round) {
            QVERIFY(QTest::qWaitForWindowExposed(pci));
            QTest::mouseClick(pci->closeButton(), Qt::LeftButton);
            QVERIFY(!pci->isVisible());
            QVERIFY(pci->pciMemo() && pci->closeButton()); // hidden, not destroyed
            entry->trigger();
            QVERIFY(pci->isVisible());
        }
        // Esc is its Close as well.
        pci->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), pci);
        QTest::keyClick(pci->pciMemo(), Qt::Key_Escape);
        QVERIFY(!pci->isVisible());
        entry->trigger();
        QVERIFY(pci->isVisible());
    }

    // Main menus of every shape: the entry goes first into the first top-level
    // item captioned exactly "&File" and nowhere else; without one there is
    // no entry, and the window is built and shown all the same.
    void installedBoardsMenuEntry_data()
    {
        QTest::addColumn<bool>("hasMenu");
        QTest::addColumn<QStringList>("tops");
        QTest::addColumn<int>("fileAt"); // -1: no entry anywhere
        QTest::newRow("no main menu") << false << QStringList{} << -1;
        QTest::newRow("an empty main menu") << true << QStringList{} << -1;
        QTest::newRow("no &File item") << true << QStringList{"&Help"} << -1;
        QTest::newRow("File without its ampersand") << true << QStringList{"File", "&Help"} << -1;
        QTest::newRow("&file in lower case") << true << QStringList{"&file"} << -1;
        QTest::newRow("&File first") << true << QStringList{"&File", "&Help"} << 0;
        QTest::newRow("&File after another") << true << QStringList{"&Edit", "&File"} << 1;
        QTest::newRow("two &File items: the first") << true << QStringList{"&File", "&File"} << 0;
    }

    void installedBoardsMenuEntry()
    {
        QFETCH(bool, hasMenu);
        QFETCH(QStringList, tops);
        QFETCH(int, fileAt);
        TSetupSupporter *sup = hostedSupporter();
        if (hasMenu) {
            auto *menu = new TMainMenu(form.get());
            for (const QString &caption : tops) {
                auto *top = new TMenuItem(menu);
                top->setCaption(caption);
                auto *exit = new TMenuItem(top);
                exit->setCaption("E&xit");
                top->Add(exit);
                menu->Add(top);
            }
            form->setMenu(menu);
        }
        sup->setOnGetCardString(TPCIEvent([](QObject *, int) { return QString(); }));
        sup->Start();

        const QList<TMenuItem *> entries = form->findChildren<TMenuItem *>("DisplayPCI");
        QCOMPARE(entries.size(), fileAt >= 0 ? 1 : 0);
        for (int i = 0; i < tops.size(); ++i) {
            TMenuItem *top = form->menu()->Items(i);
            QCOMPARE(top->Count(), i == fileAt ? 2 : 1);
            if (i != fileAt)
                continue;
            TMenuItem *entry = top->Items(0);
            QCOMPARE(entry, entries.first());
            QCOMPARE(entry->parent(), top);
            QCOMPARE(entry->text(), QString("Display VX-7310 Cards Installed"));
            QCOMPARE(top->Items(1)->text(), QString("E&xit"));
        }
        TPCIForm *pci = sup->pciForm();
        QVERIFY(pci);
        QVERIFY(pci->isVisible());
        QCOMPARE(pci->objectName(), QString("PCIForm"));
        QCOMPARE(pci->pciMemo()->toPlainText(), QString("No Card Found"));
        QCOMPARE(sup->headerLabel()->caption(), QString("No VX-7310 Series Card Found"));
    }

    void builtParts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption"); // null: no caption
        QTest::addColumn<QString>("font");    // null: the window's
        QTest::addColumn<QRect>("bounds");    // -1: set by the font or the window
        QTest::addColumn<int>("align");
        QTest::addColumn<int>("anchors"); // -1: placed by its alignment
        QTest::addColumn<bool>("isDefault");
        QTest::addColumn<bool>("isCancel");
        QTest::addColumn<int>("tabOrder"); // -1: not a button
        QTest::addColumn<QString>("look"); // null: not specified
        const int all = akLeft | akTop | akRight | akBottom;
        QTest::newRow("HeaderLabel") << "HeaderLabel"
                                     << "MainForm"
                                     << "VX-7310 Series Settings Program"
                                     << "Tahoma 18 bold" << QRect(0, 0, -1, -1) << int(alTop) << -1
                                     << false << false << -1 << "text #000000";
        QTest::newRow("HelpLabel") << "HelpLabel"
                                   << "HelpForm"
                                   << "How to use this program"
                                   << "Verdana 12 bold" << QRect(0, 0, 305, -1) << int(alTop) << -1
                                   << false << false << -1 << QString();
        QTest::newRow("HelpRich") << "HelpRich"
                                  << "HelpForm" << QString() << QString() << QRect(0, 24, 305, 73)
                                  << int(alNone) << all << false << false << -1
                                  << "read-only, scroll bars vertical, background #dddddd";
        QTest::newRow("StartButton")
            << "StartButton"
            << "HelpForm"
            << "Start" << QString() << QRect((305 - 173) / 2, 105, 173, 25) << int(alNone)
            << int(akBottom) << true << true << 0 << QString();
        QTest::newRow("TechMemo") << "TechMemo"
                                  << "TechForm" << QString() << QString() << QRect(8, 8, 305, 89)
                                  << int(alNone) << all << false << false << -1
                                  << "read-only, scroll bars vertical, background #ffffff";
        // The support window sizes itself to the memo's right edge, 313.
        QTest::newRow("CloseButton")
            << "CloseButton"
            << "TechForm"
            << "Close" << QString() << QRect((313 - 73) / 2, 105, 73, 25) << int(alNone)
            << int(akBottom) << false << true << 0 << QString();
        // The installed-boards window exists when the product describes its boards.
        QTest::newRow("PCIMemo") << "PCIMemo"
                                 << "PCIForm" << QString() << "Tahoma 10 bold"
                                 << QRect(8, 8, 305, 89) << int(alNone) << all << false << false
                                 << -1 << "read-only, scroll bars vertical, background #ffffff";
        // Centred in the window sized to the memo's right edge, 313, like the
        // support window's.
        QTest::newRow("PCIForm's CloseButton")
            << "CloseButton"
            << "PCIForm"
            << "Close" << QString() << QRect((313 - 73) / 2, 105, 73, 25) << int(alNone)
            << int(akBottom) << false << true << 0 << QString();
    }

    // On a screen that needs no scaling the parts keep their designed bounds.
    void builtParts()
    {
        QFETCH(QString, name);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QString, font);
        QFETCH(QRect, bounds);
        QFETCH(int, align);
        QFETCH(int, anchors);
        QFETCH(bool, isDefault);
        QFETCH(bool, isCancel);
        QFETCH(int, tabOrder);
        QFETCH(QString, look);
        SetScreenSizeOverride(QSize(640, 480));
        startedProduct(window == "PCIForm");
        TSetupSupporter *sup = product()->SetSup();
        // The instructions and support windows are built when first asked for.
        auto *owner = window == "MainForm"   ? form.get()
                      : window == "HelpForm" ? sup->helpForm()
                      : window == "TechForm" ? sup->techForm()
                                             : form->findChild<TForm *>(window);
        QVERIFY(owner);
        auto *w = owner->findChild<QWidget *>(name);
        QVERIFY(w);
        QCOMPARE(w->parentWidget(), owner->clientArea());
        if (!caption.isNull())
            QCOMPARE(w->property("Caption").toString(), caption);
        if (!font.isNull()) {
            const QString shown = FontName(w->font()) + " " +
                                  QString::number(w->font().pointSize()) +
                                  (w->font().bold() ? " bold" : "");
            QCOMPARE(shown, font);
        }
        QCOMPARE(w->pos(), bounds.topLeft());
        if (bounds.width() >= 0)
            QCOMPARE(w->width(), bounds.width());
        if (bounds.height() >= 0)
            QCOMPARE(w->height(), bounds.height());
        QCOMPARE(int(ControlAlign(w)), align);
        if (align == alTop)
            QCOMPARE(w->width(), owner->clientWidth());
        if (anchors >= 0)
            QCOMPARE(int(ControlAnchors(w)), anchors);
        auto *button = qobject_cast<TButton *>(w);
        QCOMPARE(button != nullptr, tabOrder >= 0);
        if (button) {
            QCOMPARE(button->isDefault(), isDefault);
            QCOMPARE(button->cancel(), isCancel);
            QCOMPARE(button->tabOrder(), tabOrder);
        }
        if (auto *label = qobject_cast<QLabel *>(w))
            QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        if (!look.isNull())
            QCOMPARE(::look(w), look);
    }

    void builtWindows_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("shownAtStart");
        QTest::addColumn<QSize>("client");
        // Unscaled on this screen: the instructions are 305 wide and end 8 below
        // the Start button (105 + 25 + 8); the other two end at the memo's right
        // edge and the Close button's bottom.
        QTest::newRow("HelpForm") << "HelpForm"
                                  << "Instructions for Settings utility" << int(poMainFormCenter)
                                  << false << QSize(305, 138);
        QTest::newRow("TechForm") << "TechForm"
                                  << "Technical Support" << int(poDefault) << false
                                  << QSize(313, 130);
        QTest::newRow("PCIForm") << "PCIForm"
                                 << "VX-7310 Cards installed" << int(poDefault) << true
                                 << QSize(313, 130);
    }

    // Each window is one of its own over the main window, which owns it. The
    // installed-boards window is up at once; the system places it, as it
    // places the support window.
    void builtWindows()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(int, position);
        QFETCH(bool, shownAtStart);
        QFETCH(QSize, client);
        SetScreenSizeOverride(QSize(640, 480));
        TSetupSupporter *sup = startedProduct(true);
        TForm *window = name == "HelpForm"   ? static_cast<TForm *>(sup->helpForm())
                        : name == "TechForm" ? static_cast<TForm *>(sup->techForm())
                                             : static_cast<TForm *>(sup->pciForm());
        QVERIFY(window);
        QCOMPARE(form->findChildren<TForm *>(name), QList<TForm *>{window});
        QCOMPARE(window->objectName(), name);
        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(int(window->position()), position);
        QCOMPARE(window->formStyle(), fsStayOnTop);
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window->isWindow());
        QCOMPARE(window->parent(), form.get());
        QCOMPARE(window->isVisible(), shownAtStart);
        QCOMPARE(QSize(window->clientWidth(), window->clientHeight()), client);
    }

    // The support window is never scaled: 313 x 130 on this 1280 x 1024 screen too.
    void supportWindowIsNotScaled()
    {
        TTechForm *tech = startedProduct()->techForm();
        QCOMPARE(QSize(tech->clientWidth(), tech->clientHeight()), QSize(313, 130));
    }

    // Unscaled, the instructions window is 305 wide (the rich text box) and
    // reaches 8 below the Start button's bottom: 105 + 25 + 8 = 138.
    void screenScaling_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("client");
        QTest::newRow("1600 x 900: f = 2") << QSize(1600, 900) << QSize(610, 276);
        QTest::newRow("1024 x 768: f = 1.28") << QSize(1024, 768) << QSize(390, 177);
        QTest::newRow("640 x 480: f = 1") << QSize(640, 480) << QSize(305, 138);
        // 138 x 1.25 = 172.5 and 305 x 1.5 = 457.5: halves go to the even neighbour.
        QTest::newRow("1000 x 1000: f = 1.25") << QSize(1000, 1000) << QSize(381, 172);
        QTest::newRow("1200 x 1000: f = 1.5") << QSize(1200, 1000) << QSize(458, 207);
    }

    void screenScaling()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, client);
        SetScreenSizeOverride(screen);
        THelpForm *help = startedProduct()->helpForm();
        QCOMPARE(QSize(help->clientWidth(), help->clientHeight()), client);

        // Shown, it keeps that size; the text box follows all four edges and the
        // button stays centred, 8 above the bottom.
        help->Show();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QCOMPARE(help->clientArea()->size(), client);
        QCOMPARE(help->helpRich()->geometry(),
                 QRect(0, 24, client.width(), client.height() - 24 - (138 - 97)));
        const QRect start = help->startButton()->geometry();
        QCOMPARE(start.size(), QSize(173, 25));
        QCOMPARE(start.bottom() + 1, client.height() - 8);
        QVERIFY2(qAbs(start.center().x() * 2 + 1 - client.width()) <= 2,
                 qPrintable(QString::number(start.x())));
        // Fonts keep their size.
        QCOMPARE(help->helpLabel()->font().pointSize(), 12);
    }

    void instructionsOpenAfterTheFirstTick()
    {
        QList<int> intervals;
        SetTimerStarter([&intervals](QObject *window, int ms) {
            intervals << ms;
            return window->startTimer(ms);
        });
        form = std::make_unique<TMainForm>();
        TSetupSupporter *sup = product()->SetSup();
        const TNotifyEvent designed = form->onActivate();
        QCOMPARE(designed.handlerName(), QByteArray("FormActivate"));
        // What the first activation left behind, seen as soon as it returns.
        int activations = 0;
        bool visibleAtActivation = true;
        bool pendingAtActivation = false;
        form->setOnActivate(TNotifyEvent([&, designed](QObject *sender) {
            designed(sender);
            ++activations;
            visibleAtActivation = sup->helpForm() && sup->helpForm()->isVisible();
            pendingAtActivation = sup->helpPending() && sup->timerActive();
        }));
        QVERIFY(showProduct());
        QTRY_COMPARE(activations, 1);
        QVERIFY(!visibleAtActivation);
        QVERIFY(pendingAtActivation);

        THelpForm *help = sup->helpForm();
        QTRY_VERIFY(help->isVisible());
        QVERIFY(!sup->helpPending());
        QVERIFY(!sup->timerActive());
        QCOMPARE(intervals, QList<int>{100});
        QCOMPARE(help->frameGeometry().center(), form->frameGeometry().center());
        QCOMPARE(activations, 1);
    }

    void enterAndEscActAsStart_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("focusInText");
        QTest::newRow("Start clicked") << 0 << false;
        QTest::newRow("Enter") << int(Qt::Key_Return) << false;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << false;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << false;
        QTest::newRow("Enter in the text") << int(Qt::Key_Return) << true;
        QTest::newRow("Esc in the text") << int(Qt::Key_Escape) << true;
    }

    // Start hides the instructions and opens First's pop-up ("Buffer
    // Enabling") pinned, with its menu entry checked: the guided tour.
    void enterAndEscActAsStart()
    {
        QFETCH(int, key);
        QFETCH(bool, focusInText);
        QVERIFY(showProduct());
        TSetupSupporter *sup = product()->SetSup();
        QTRY_VERIFY(sup->helpForm() && sup->helpForm()->isVisible());
        THelpForm *help = sup->helpForm();
        QTRY_COMPARE(QApplication::activeWindow(), help);
        // The button first in tab order has the focus.
        QCOMPARE(QApplication::focusWidget(), help->startButton());
        if (focusInText) {
            help->helpRich()->setFocus();
            QCOMPARE(QApplication::focusWidget(), help->helpRich());
        }
        auto *ben = form->findChild<TBoardHighlight *>("BENHighlight");
        QVERIFY(ben);
        QTRY_VERIFY(ben->ringsBuilt());
        QVERIFY(!ben->popup() || !ben->popup()->isVisible());

        if (key == 0) {
            QTest::mouseClick(help->startButton(), Qt::LeftButton);
        } else {
            const auto modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        }
        QVERIFY(!help->isVisible());
        QVERIFY(ben->popup() && ben->popup()->isVisible());
        QCOMPARE(ben->popup()->windowTitle(), QString("Buffer Enabling"));
        QVERIFY(ben->pinned());
        auto *entry = menuEntry(*form, "&Settings", "&Buffer Enabling");
        QVERIFY(entry);
        QVERIFY(entry->checked());
    }

    void helpMenuShowsTheWindows()
    {
        QVERIFY(showProduct());
        TSetupSupporter *sup = product()->SetSup();
        QTRY_VERIFY(sup->helpForm() && sup->helpForm()->isVisible());
        THelpForm *help = sup->helpForm();
        TTechForm *tech = sup->techForm();
        QTest::mouseClick(help->startButton(), Qt::LeftButton);
        QVERIFY(!help->isVisible());

        TMenuItem *howTo = menuEntry(*form, "&Help", "H&ow to use this program");
        TMenuItem *support = menuEntry(*form, "&Help", "&Technical Support");
        QVERIFY(howTo && support);
        howTo->trigger();
        QVERIFY(help->isVisible());
        QCOMPARE(help->frameGeometry().center(), form->frameGeometry().center());

        QVERIFY(!tech->isVisible());
        support->trigger();
        QVERIFY(tech->isVisible());
        QTest::mouseClick(tech->closeButton(), Qt::LeftButton);
        QVERIFY(!tech->isVisible());
        QVERIFY(help->isVisible()); // Close hides its own window only

        // Shown again, and Esc is its Close.
        support->trigger();
        QVERIFY(tech->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), tech);
        QCOMPARE(QApplication::focusWidget(), tech->closeButton());
        QTest::keyClick(tech->techMemo(), Qt::Key_Escape);
        QVERIFY(!tech->isVisible());
    }

    void secondActivationStartsNothing()
    {
        QVERIFY(showProduct());
        ActivationCounter activations(form.get());
        TSetupSupporter *sup = product()->SetSup();
        QTRY_VERIFY(sup->helpForm() && sup->helpForm()->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), sup->helpForm());
        QVERIFY(!form->onActivate());

        form->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), form.get());
        sup->helpForm()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), sup->helpForm());
        form->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), form.get());
        QVERIFY(activations.count >= 2);

        QCOMPARE(form->findChildren<TLabel *>("HeaderLabel").size(), 1);
        QCOMPARE(form->findChildren<THelpForm *>().size(), 1);
        QVERIFY(sup->techForm());
        QCOMPARE(form->findChildren<TTechForm *>().size(), 1);
        QVERIFY(!sup->helpPending());
        QVERIFY(!sup->timerActive());
    }

    void refusedTimerRaises_data()
    {
        QTest::addColumn<QString>("call");
        QTest::newRow("Start") << "Start";
        QTest::newRow("SetCalibrating") << "SetCalibrating";
        QTest::newRow("StartCalibration") << "StartCalibration";
    }

    void refusedTimerRaises()
    {
        QFETCH(QString, call);
        TSetupSupporter *sup = hostedSupporter();
        SetTimerStarter([](QObject *, int) { return 0; });
        QString raised;
        try {
            if (call == "Start")
                sup->Start();
            else if (call == "SetCalibrating")
                sup->SetCalibrating(true);
            else
                sup->StartCalibration();
        } catch (const EOutOfResources &e) {
            raised = e.message();
        }
        QCOMPARE(raised, QString("Not enough timers available"));
        QVERIFY(!sup->timerActive());
    }

    // Refused during the first activation: the error handler reports it and
    // the program goes on.
    void refusedTimerOnActivationIsReported()
    {
        boxes.install();
        SetTimerStarter([](QObject *, int) { return 0; });
        QVERIFY(showProduct());
        QTRY_COMPARE(boxes.texts, QStringList{"Not enough timers available"});
        QCOMPARE(boxes.captions, QStringList{"Setup"});
        QCOMPARE(boxes.flags, QList<unsigned>{MB_OK | MB_ICONERROR});

        TSetupSupporter *sup = product()->SetSup();
        QVERIFY(form->isVisible());
        QVERIFY(sup->helpForm() && !sup->timerActive());
        QCOMPARE(sup->headerLabel()->caption(), QString("VX-7310 Series Settings Program"));
        SetTimerStarter({});
        menuEntry(*form, "&Help", "H&ow to use this program")->trigger();
        QVERIFY(sup->helpForm()->isVisible());
    }

    // A tick whose pass throws: the error handler reports it once and
    // calibration stops, as after Cancel on the failure box; it can be
    // started again.
    void errorInATickIsReportedAndCalibrationStops()
    {
        boxes.install();
        QVERIFY(showProduct());
        TSetupSupporter *sup = product()->SetSup();
        QTRY_VERIFY(sup->helpForm() && sup->helpForm()->isVisible());
        int begins = 0;
        int readings = 0;
        sup->setChannels(2);
        sup->setOnGetCalibString(TCalibEvent([&readings](QObject *, quint8, bool &allBad) {
            ++readings;
            allBad = false;
            return QString("ok");
        }));
        sup->setOnBeginCalib(TNotifyEvent([&begins](QObject *) {
            if (++begins == 1)
                throw std::runtime_error("Board stopped answering.");
        }));
        sup->StartCalibration();
        QTRY_VERIFY(!sup->calibrating());
        QVERIFY(!sup->timerActive());
        QCOMPARE(begins, 1);
        QCOMPARE(readings, 0);
        QCOMPARE(boxes.texts, QStringList{"Board stopped answering."});
        QCOMPARE(boxes.captions, QStringList{"Setup"});
        QCOMPARE(boxes.flags, QList<unsigned>{MB_OK | MB_ICONERROR});
        // Started again, the passes read both channels.
        sup->StartCalibration();
        QTRY_VERIFY(begins >= 3);
        QCOMPARE(readings, (begins - 1) * 2);
        QCOMPARE(boxes.texts.size(), 1);
        sup->StopCalibration();
        QVERIFY(!sup->timerActive());
    }

    // A stand-in timer service runs the supporter's timer at a period of 0 ms:
    // it then ticks on every pass of the event loop, so a number of passes is
    // a number of periods. The passes that bring ticks while the supporter
    // lives bring none once it is destroyed. Ticks are counted as they reach
    // the timer's object, and swallowed once the supporter is gone.
    void destructionStopsTheTimer()
    {
        TimerEventCounter ticks;
        QPointer<QObject> timerWindow;
        SetTimerStarter([&](QObject *window, int) {
            timerWindow = window;
            window->installEventFilter(&ticks);
            return window->startTimer(0);
        });
        auto *sup = new TSetupSupporter;
        int passes = 0;
        sup->setOnGetCalibString(TCalibEvent([](QObject *, quint8, bool &allBad) {
            allBad = false;
            return QString("ok");
        }));
        sup->setOnBeginCalib(TNotifyEvent([&passes](QObject *) { ++passes; }));
        sup->SetCalibrating(true);
        const auto periods = [] {
            for (int i = 0; i < 10; ++i)
                QCoreApplication::processEvents();
        };
        periods();
        QVERIFY2(ticks.count >= 5, qPrintable(QString::number(ticks.count)));
        QCOMPARE(passes, ticks.count);

        delete sup;
        ticks.swallow = true;
        QVERIFY(!timerWindow);
        const int before = ticks.count;
        periods();
        QCOMPARE(ticks.count, before);
    }
};

OFFSCREEN_TEST_MAIN(tst_SetupSupporter)
#include "tst_setupsupporter.moc"
