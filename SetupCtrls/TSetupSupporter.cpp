#include "TSetupSupporter.h"

#include "Application.h"
#include "Fonts.h"
#include "LLPELLDRV.h"
#include "MessageBox.h"
#include "Rounding.h"
#include "Screen.h"
#include "TButton.h"
#include "TComboBox.h"
#include "TComponent.h"
#include "THelpForm.h"
#include "TLabel.h"
#include "TMemo.h"
#include "TMenu.h"
#include "TPCIForm.h"
#include "TRichEdit.h"
#include "TTechForm.h"

#include <QApplication>

#include <QTimerEvent>
#include <algorithm>
#include <functional>

namespace {

const char kCrLf[] = "\r\n";
constexpr int32_t kMaxBoards = 256;

// The hidden object the timer runs on. Anything a tick throws is reported and
// the program goes on.
class TimerReceiver : public QObject
{
public:
    TimerReceiver(std::function<void()> tick, QObject *parent)
        : QObject(parent), m_tick(std::move(tick))
    {
    }

protected:
    void timerEvent(QTimerEvent *) override { Guarded(m_tick); }

private:
    std::function<void()> m_tick;
};

// Text inserted into the RTF: braces and backslashes are escaped so a name can
// never change the document's structure, and characters outside ASCII become
// Unicode escapes with "?" for readers that do not know them.
QByteArray rtfText(const QString &text)
{
    QByteArray out;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u < 0x80) {
            out += char(u);
        } else {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

// A CR LF ends a line of the support text; text boxes want bare line feeds.
QString boxText(QString text)
{
    return text.replace(QLatin1String(kCrLf), QLatin1String("\n"));
}

// The entry points the driver library lacks, the first few by name.
QString missingEntries()
{
    QStringList names;
    for (int i = 0; i < DriverEntryCount; ++i) {
        if (!DriverEntryPoint(i))
            names << QString::fromLatin1(DriverEntryName(i));
    }
    if (names.size() == 1)
        return QStringLiteral("the entry point ") + names.first();
    if (names.size() > 4)
        return QStringLiteral("the entry points %1 and %2 more")
            .arg(names.mid(0, 3).join(QLatin1String(", ")))
            .arg(names.size() - 3);
    return QStringLiteral("the entry points ") + names.join(QLatin1String(", "));
}

// How many boards to list, from the driver of a loaded library, with what was
// wrong with the driver's answer in problems. No library at all is not a
// problem: the program is meant to work without one. Nor is a count of zero or
// below: that is how a driver says no board is installed.
int driverBoardCount(const QString &board, QStringList &problems)
{
    const QString driver = QStringLiteral("The driver library ") +
                           QString::fromLatin1(DriverFileName()) + QLatin1Char(' ');
    if (!DriverLoaded) {
        if (DriverFound)
            problems << driver + QStringLiteral("lacks %1, so the installed %2 boards cannot be "
                                                "listed. Install the maker's driver again.")
                                     .arg(missingEntries(), board);
        return 0;
    }
    const TCardCount asked = AskCardCount();
    switch (asked.answer) {
    case TCardCount::NotLoaded:
        return 0;
    case TCardCount::NoAnswer:
        problems << driver + QStringLiteral("did not answer within %1 seconds when asked how many "
                                            "%2 boards are installed, so none are listed. It is "
                                            "not asked again until the program starts anew.")
                                 .arg(DriverAnswerTimeoutMs / 1000)
                                 .arg(board);
        return 0;
    case TCardCount::Answered:
        break;
    }
    if (asked.count <= 0)
        return 0;
    // No machine holds more boards than this; asking for billions of board
    // texts would stop the program for good.
    if (asked.count > kMaxBoards) {
        problems << driver + QStringLiteral("reported %1 installed %2 boards, more than a "
                                            "computer can hold; only the first %3 are listed.")
                                 .arg(asked.count)
                                 .arg(board)
                                 .arg(kMaxBoards);
        return kMaxBoards;
    }
    return asked.count;
}

} // namespace

TSetupSupporter::TSetupSupporter(QObject *owner) : QObject(owner)
{
    m_timerReceiver = new TimerReceiver([this] { TimerTick(); }, this);
}

TSetupSupporter::~TSetupSupporter()
{
    m_calibrating = false;
    m_helpPending = false;
    KillTimer(m_timerReceiver, m_timerId);
    m_timerId = 0;
    delete m_timerReceiver;
}

void TSetupSupporter::setOnBeginCalib(const TNotifyEvent &handler)
{
    m_onBeginCalib = handler;
    UpdateTimer();
}

TLabel *TSetupSupporter::headerLabel() const
{
    return m_headerLabel;
}

THelpForm *TSetupSupporter::helpForm() const
{
    if (!m_helpForm && m_started)
        if (TForm *main = mainForm())
            const_cast<TSetupSupporter *>(this)->buildHelpForm(main);
    return m_helpForm;
}

TTechForm *TSetupSupporter::techForm() const
{
    if (!m_techForm && m_started)
        if (TForm *main = mainForm())
            const_cast<TSetupSupporter *>(this)->buildTechForm(main);
    return m_techForm;
}

TPCIForm *TSetupSupporter::pciForm() const
{
    return m_pciForm;
}

QString TSetupSupporter::BoardName() const
{
    return m_useCardNameB ? m_cardNameB : m_cardNameA;
}

QByteArray TSetupSupporter::InstructionsText() const
{
    const QByteArray board = rtfText(BoardName());
    QByteArray t;
    t += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 "
         "Verdana;}}{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64"
         "\\blue255;\\red255\\green64\\blue64;}\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0";
    t += kCrLf;
    t += "{\\b ";
    t += rtfText(m_companyName) + " " + board;
    if (m_bSeries)
        t += " Series";
    t += " Settings Program}\\par\\par\\fs24";
    t += kCrLf;
    t += "This program will help you configure the option jumpers and settings associated with "
         "this product. You should have the product in-hand when first using this "
         "program.\\par\\par";
    t += kCrLf;
    t += "{\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and "
         "switches.\\par\\par";
    t += kCrLf;
    t += "{\\cf2\\fs24\\b Blue circles} are informational only. They provide information on "
         "standard and optional features of the product family.\\par\\par";
    t += kCrLf;
    t += "{\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that require "
         "actually controlling the hardware device. Run this settings program again once the card "
         "is installed. ";
    t += "Repeat the {\\cf1 setup circles} (using the same settings) to configure this program, "
         "then perform the {\\cf3 calibration circles}.\\par\\par";
    t += kCrLf;
    t += "Mouse over the highlight circles to see configuration or information popups for {\\cf1 "
         "setup}, {\\cf2 features}, and {\\cf3 calibration}. Click a highlight circle to make its "
         "popup remain on-screen. ";
    t += "You can have all or as many of these popups onscreen at the same time as you "
         "desire.\\par\\par";
    t += kCrLf;
    if (m_multiPort) {
        t += "{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the "
             "configuration options for each port are handled identically; ";
        t += "this program only shows the setup once, but you need to perform this setup for each "
             "group of options on your device.\\par\\par";
        t += kCrLf;
    }
    if (m_onGetCardString) {
        t += "To see a list of " + board + " cards installed, click \"Display " + board +
             " Cards Installed\" under the File menu.\\par\\par";
        t += kCrLf;
    }
    t += "}";
    return t;
}

QString TSetupSupporter::SupportText() const
{
    return QStringLiteral("There are several ways to get technical support. First and fastest is "
                          "to skim the relevant sections of the manual. However, some questions "
                          "require personal assistance, and ") +
           m_companyName + QStringLiteral(" stands ready to provide that help. You can call us ") +
           m_callHow + QStringLiteral(" for any of your product questions.") +
           QLatin1String(kCrLf) + QLatin1String(kCrLf) +
           QStringLiteral("In order to provide the best and fastest support possible, we ask "
                          "that you be at your computer when you call, and have the ") +
           m_companyName + QStringLiteral(" product manual and Software Master CD at hand.");
}

TForm *TSetupSupporter::mainForm() const
{
    if (TForm *main = ApplicationMainForm())
        return main;
    // Without an application main window, the window that holds the supporter.
    return qobject_cast<TForm *>(parent());
}

void TSetupSupporter::Start()
{
    if (IsDesigning(this))
        return;
    TForm *main = mainForm();
    if (!main)
        return;

    auto *label = new TLabel(main->clientArea());
    label->setObjectName(QStringLiteral("HeaderLabel"));
    label->setFont(DesignFont(QStringLiteral("Tahoma"), 18, true));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, clBlack.toQColor());
    label->setPalette(pal);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SetControlAlign(label, alTop);
    label->show();
    m_headerLabel = label;

    // The instructions and support windows wait for their first use, which
    // keeps their texts and fonts out of the program's start.
    m_started = true;

    const bool found = m_onGetCardString ? startInstalledBoards(main) : true;

    const QString board = BoardName();
    if (found)
        label->setCaption(board + (m_bSeries ? QStringLiteral(" Series") : QString()) +
                          QStringLiteral(" Settings Program"));
    else
        label->setCaption(QStringLiteral("No ") + board +
                          (m_bSeries ? QStringLiteral(" Series Card") : QString()) +
                          QStringLiteral(" Found"));

    m_helpPending = true;
    UpdateTimer();
}

THelpForm *TSetupSupporter::buildHelpForm(TForm *main)
{
    auto *form = new THelpForm(main);
    form->setObjectName(QStringLiteral("HelpForm"));
    form->setWindowTitle(QStringLiteral("Instructions for Settings utility"));
    form->setFormStyle(fsStayOnTop);
    form->setPosition(poMainFormCenter);
    m_helpForm = form;

    auto *label = new TLabel(form->clientArea());
    label->setObjectName(QStringLiteral("HelpLabel"));
    SetControlAlign(label, alTop);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFont(DesignFont(QStringLiteral("Verdana"), 12, true));
    label->setCaption(QStringLiteral("How to use this program"));
    form->setHelpLabel(label);

    auto *rich = new TRichEdit(form->clientArea());
    rich->setObjectName(QStringLiteral("HelpRich"));
    rich->setBounds(0, 24, 305, 73);
    rich->setReadOnly(true);
    rich->setScrollBars(ssVertical);
    rich->setColor(TColor(0xDDDDDD));
    rich->LoadRtf(InstructionsText());
    form->setHelpRich(rich);

    auto *start = new TButton(form->clientArea());
    start->setObjectName(QStringLiteral("StartButton"));
    start->setDefault(true);
    start->setCancel(true);
    start->setBounds(start->x(), 105, 173, 25);
    start->setText(QStringLiteral("Start"));
    start->setTabOrder(0);
    start->setOnClick(TNotifyEvent([form](QObject *sender) { form->StartButtonClick(sender); }));
    form->setStartButton(start);

    form->setClientWidth(rich->width());
    form->AutoSizeToContents();
    form->setClientHeight(form->clientHeight() + 8);
    rich->setAnchors(akLeft | akTop | akRight | akBottom);
    start->setLeft((form->clientWidth() - start->width()) / 2);
    start->setAnchors(akBottom);

    // Larger screens get a larger window; the fonts keep their size.
    const QSize screen = ScreenSize();
    const double f = std::max(1.0, std::min(screen.height() / 450.0, screen.width() / 800.0));
    form->setClientWidth(Round(form->clientWidth() * f));
    form->setClientHeight(Round(form->clientHeight() * f));
    return form;
}

TTechForm *TSetupSupporter::buildTechForm(TForm *main)
{
    auto *form = new TTechForm(main);
    form->setObjectName(QStringLiteral("TechForm"));
    form->setWindowTitle(QStringLiteral("Technical Support"));
    form->setFormStyle(fsStayOnTop);
    form->setPosition(poDefault);
    m_techForm = form;

    const auto [memo, close] = buildMemoWindow(form, QStringLiteral("TechMemo"), 165);
    memo->setPlainText(boxText(SupportText()));
    form->setTechMemo(memo);
    form->setCloseButton(close);
    return form;
}

std::pair<TMemo *, TButton *> TSetupSupporter::buildMemoWindow(TForm *form, const QString &memoName,
                                                               int closeLeft)
{
    auto *memo = new TMemo(form->clientArea());
    memo->setObjectName(memoName);
    memo->setBounds(8, 8, 305, 89);
    memo->setReadOnly(true);
    memo->setScrollBars(ssVertical);

    auto *close = new TButton(form->clientArea());
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setBounds(closeLeft, 105, 73, 25);
    close->setCancel(true);
    close->setText(QStringLiteral("Close"));
    close->setTabOrder(0);
    close->setOnClick(TNotifyEvent([this](QObject *sender) { HideOwnerForm(sender); }));

    // Centred once the window has its size: centring on the width the window
    // had before sizing itself would leave the button off-centre.
    form->AutoSizeToContents();
    memo->setAnchors(akLeft | akTop | akRight | akBottom);
    close->setLeft((form->clientWidth() - close->width()) / 2);
    close->setAnchors(akBottom);
    return {memo, close};
}

bool TSetupSupporter::startInstalledBoards(TForm *main)
{
    const QString board = BoardName();
    auto *form = new TPCIForm(main);
    m_pciForm = form;

    if (TMainMenu *menu = main->menu()) {
        for (int i = 0; i < menu->Count(); ++i) {
            TMenuItem *file = menu->Items(i);
            if (file->text() != QLatin1String("&File"))
                continue;
            auto *entry = new TMenuItem(file);
            entry->setObjectName(QStringLiteral("DisplayPCI"));
            entry->setCaption(QStringLiteral("Display ") + board +
                              QStringLiteral(" Cards Installed"));
            QPointer<TPCIForm> shown(form);
            entry->setOnClick(TNotifyEvent([shown](QObject *) {
                if (shown)
                    shown->Show();
            }));
            file->Insert(0, entry);
            break;
        }
    }

    form->setObjectName(QStringLiteral("PCIForm"));
    form->setCaption(board + QStringLiteral(" Cards installed"));
    form->setFormStyle(fsStayOnTop);
    form->setPosition(poDefault);

    const auto [memo, close] = buildMemoWindow(form, QStringLiteral("PCIMemo"), 0);
    memo->setFont(DesignFont(QStringLiteral("Tahoma"), 10, true));
    form->setPCIMemo(memo);
    form->setCloseButton(close);
    form->Show();

    LoadDriver();
    bool found = false;
    // A driver that answers wrongly or not at all is reported once the window
    // is up; the boards are then listed as far as the answer allows.
    QStringList problems;
    const int n = driverBoardCount(board, problems);
    ReportLater(this, problems);
    if (n > 0) {
        memo->Clear();
        // Every board that describes itself gets a line of its own, in board
        // order. A handler that fails is reported once and asked no further,
        // and start-up goes on with the boards described so far.
        try {
            for (int i = 0; i < n; ++i) {
                const QString text = m_onGetCardString(this, i);
                if (!text.isEmpty()) {
                    memo->Add(text);
                    found = true;
                }
            }
        } catch (...) {
            HandleException();
        }
    }
    if (!found)
        memo->setPlainText(QStringLiteral("No Card Found"));
    return found;
}

void TSetupSupporter::UpdateTimer()
{
    KillTimer(m_timerReceiver, m_timerId);
    m_timerId = 0;
    if (m_calibrating || m_helpPending) {
        m_timerId = SetTimer(m_timerReceiver, 100);
        if (m_timerId == 0)
            throw EOutOfResources(QStringLiteral("Not enough timers available"));
    }
}

void TSetupSupporter::TimerTick()
{
    if (m_helpPending) {
        // A message box stays in front of every window: the instructions,
        // which stay on top, wait until it is answered. The timer runs on
        // meanwhile, as the box's own event loop serves it.
        if (QApplication::activeModalWidget())
            return;
        if (THelpForm *help = helpForm())
            help->Show();
        m_helpPending = false;
        UpdateTimer();
    } else if (m_calibrating) {
        // A pass that fails would fail again on every tick, its report coming
        // back as soon as the last one is closed: report it once and stop, as
        // Cancel on the failure box does. Start begins anew.
        try {
            calibrationPass();
        } catch (...) {
            SetCalibrating(false);
            HandleException();
            RestoreButtons();
        }
    }
}

void TSetupSupporter::HideOwnerForm(QObject *Sender)
{
    if (auto *control = qobject_cast<QWidget *>(Sender))
        control->window()->hide();
}

void TSetupSupporter::AddChannelGroup(TComboBox *list, TButton *button, QWidget *hideControl)
{
    m_channelGroups.append({list, button, hideControl});
}

void TSetupSupporter::StartCalibration()
{
    if (m_changeButtons)
        setButtons(QStringLiteral("Stop"), m_onStopButtonClick);
    SetCalibrating(true);
}

void TSetupSupporter::StopCalibration()
{
    RestoreButtons();
}

void TSetupSupporter::SetCalibrating(bool value)
{
    if (m_calibrating == value)
        return;
    m_calibrating = value;
    UpdateTimer();
}

void TSetupSupporter::setButtons(const QString &caption, const TNotifyEvent &handler)
{
    for (const ChannelGroup &g : std::as_const(m_channelGroups)) {
        if (g.button) {
            g.button->setOnClick(handler);
            g.button->setText(caption);
        }
    }
}

void TSetupSupporter::RestoreButtons()
{
    if (m_changeButtons)
        setButtons(QStringLiteral("Start"), m_onStartButtonClick);
    SetCalibrating(false);
    // The controls hidden while passes ran come back once they stop.
    for (const ChannelGroup &g : std::as_const(m_channelGroups)) {
        if (g.hideControl)
            g.hideControl->show();
    }
}

void TSetupSupporter::ShowChannelText(int channel, const QString &text)
{
    const QString line =
        QStringLiteral("Channel ") + QString::number(channel) + QLatin1Char('\t') + text;
    for (const ChannelGroup &g : std::as_const(m_channelGroups)) {
        if (!g.list || channel < 0)
            continue;
        // A list shorter than the channel count grows to hold every channel.
        while (g.list->count() <= channel)
            g.list->addItem(QStringLiteral("Channel ") + QString::number(g.list->count()));
        g.list->setItemText(channel, line);
    }
}

void TSetupSupporter::calibrationPass()
{
    if (m_onBeginCalib)
        m_onBeginCalib(this);
    if (!m_onGetCalibString) {
        SetCalibrating(false);
        MessageBox(QStringLiteral("Error: calibration begun, but OnGetCalibString isn't assigned."),
                   QStringLiteral("OnGetCalibString Not Assigned"), 0x50030);
        RestoreButtons();
        return;
    }
    for (const ChannelGroup &g : std::as_const(m_channelGroups)) {
        if (g.hideControl)
            g.hideControl->hide();
    }
    bool itsAllBad = true;
    for (int channel = 0; channel < m_channels; ++channel) {
        const QString text = m_onGetCalibString(this, quint8(channel), itsAllBad);
        ShowChannelText(channel, text);
    }
    if (itsAllBad) {
        SetCalibrating(false);
        const int answer =
            MessageBox(QStringLiteral("Total A/D failure. The card may not be installed, or it may "
                                      "be installed at a different base address."),
                       QStringLiteral("Total A/D failure"), 0x50135);
        if (answer == IDRETRY)
            SetCalibrating(true);
        else
            RestoreButtons();
    }
}
