#pragma once

#include "TNotifyEvent.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <utility>

class QWidget;
class TButton;
class TComboBox;
class TForm;
class THelpForm;
class TLabel;
class TMemo;
class TPCIForm;
class TTechForm;

// The text describing one installed board: (supporter, board index) -> text.
using TPCIEvent = TEvent<QString(QObject *, int)>;
Q_DECLARE_METATYPE(TPCIEvent)
// One calibration reading: (supporter, channel, in/out ItsAllBad) -> text. The
// handler clears ItsAllBad when the channel reads well.
using TCalibEvent = TEvent<QString(QObject *, quint8, bool &)>;
Q_DECLARE_METATYPE(TCalibEvent)

// The non-visual support component a product's main window holds once. On the
// window's first activation Start adds the title label, builds the instructions
// and technical-support windows (and the installed-boards window when the
// product describes its boards), and shows the instructions 100 ms later. The
// same 100 ms timer runs the calibration passes.
//
// Calibration, for a product with red calibration highlights:
// - AddChannelGroup(list, button, hideControl) registers a drop-down list that
//   shows one line per channel, the button that starts and stops calibration,
//   and a control hidden while passes run (any of them may be null).
// - StartCalibration() starts the passes; with ChangeButtons the buttons read
//   "Stop" and run OnStopButtonClick. StopCalibration() ends them; the buttons
//   read "Start" again and run OnStartButtonClick.
// - Every pass calls OnBeginCalib, then OnGetCalibString for each of Channels
//   channels and shows "Channel N<tab>text" in line N of every list. A pass in
//   which no channel reads well stops and offers Retry or Cancel.
class TSetupSupporter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString CompanyName READ companyName WRITE setCompanyName)
    Q_PROPERTY(QString CardNameA READ cardNameA WRITE setCardNameA)
    Q_PROPERTY(QString CardNameB READ cardNameB WRITE setCardNameB)
    Q_PROPERTY(bool UseCardNameB READ useCardNameB WRITE setUseCardNameB)
    Q_PROPERTY(QString CallHow READ callHow WRITE setCallHow)
    Q_PROPERTY(bool MultiPort READ multiPort WRITE setMultiPort)
    Q_PROPERTY(quint8 Channels READ channels WRITE setChannels)
    Q_PROPERTY(bool ChangeButtons READ changeButtons WRITE setChangeButtons)
    Q_PROPERTY(bool bSeries READ bSeries WRITE setBSeries)
    Q_PROPERTY(TNotifyEvent OnBeginCalib READ onBeginCalib WRITE setOnBeginCalib)
    Q_PROPERTY(TPCIEvent OnGetCardString READ onGetCardString WRITE setOnGetCardString)
    Q_PROPERTY(TCalibEvent OnGetCalibString READ onGetCalibString WRITE setOnGetCalibString)
    Q_PROPERTY(TNotifyEvent OnStopButtonClick READ onStopButtonClick WRITE setOnStopButtonClick)
    Q_PROPERTY(TNotifyEvent OnStartButtonClick READ onStartButtonClick WRITE setOnStartButtonClick)

public:
    explicit TSetupSupporter(QObject *owner = nullptr);
    ~TSetupSupporter() override;

    QString companyName() const { return m_companyName; }
    void setCompanyName(const QString &value) { m_companyName = value; }
    QString cardNameA() const { return m_cardNameA; }
    void setCardNameA(const QString &value) { m_cardNameA = value; }
    QString cardNameB() const { return m_cardNameB; }
    void setCardNameB(const QString &value) { m_cardNameB = value; }
    bool useCardNameB() const { return m_useCardNameB; }
    void setUseCardNameB(bool value) { m_useCardNameB = value; }
    QString callHow() const { return m_callHow; }
    void setCallHow(const QString &value) { m_callHow = value; }
    bool multiPort() const { return m_multiPort; }
    void setMultiPort(bool value) { m_multiPort = value; }
    quint8 channels() const { return m_channels; }
    void setChannels(quint8 value) { m_channels = value; }
    bool changeButtons() const { return m_changeButtons; }
    void setChangeButtons(bool value) { m_changeButtons = value; }
    bool bSeries() const { return m_bSeries; }
    void setBSeries(bool value) { m_bSeries = value; }

    TNotifyEvent onBeginCalib() const { return m_onBeginCalib; }
    // Also runs UpdateTimer.
    void setOnBeginCalib(const TNotifyEvent &handler);
    TPCIEvent onGetCardString() const { return m_onGetCardString; }
    void setOnGetCardString(const TPCIEvent &handler) { m_onGetCardString = handler; }
    TCalibEvent onGetCalibString() const { return m_onGetCalibString; }
    void setOnGetCalibString(const TCalibEvent &handler) { m_onGetCalibString = handler; }
    TNotifyEvent onStopButtonClick() const { return m_onStopButtonClick; }
    void setOnStopButtonClick(const TNotifyEvent &handler) { m_onStopButtonClick = handler; }
    TNotifyEvent onStartButtonClick() const { return m_onStartButtonClick; }
    void setOnStartButtonClick(const TNotifyEvent &handler) { m_onStartButtonClick = handler; }

    // CardNameB when UseCardNameB, otherwise CardNameA.
    QString BoardName() const;
    // The instructions as RTF, and the support text, for the current properties.
    QByteArray InstructionsText() const;
    QString SupportText() const;

    // Run once on the main window's first activation; does nothing in design mode.
    void Start();
    // Runs the timer exactly while instructions are pending or calibration is
    // on. Throws EOutOfResources when the system refuses the timer.
    void UpdateTimer();
    // One tick of the timer: the pending instructions, otherwise a calibration pass.
    void TimerTick();

    bool helpPending() const { return m_helpPending; }
    bool calibrating() const { return m_calibrating; }
    bool timerActive() const { return m_timerId != 0; }
    TLabel *headerLabel() const;
    // The instructions and support windows, built at their first use once
    // Start has run; null before.
    THelpForm *helpForm() const;
    TTechForm *techForm() const;
    TPCIForm *pciForm() const;

    // Calibration.
    void AddChannelGroup(TComboBox *list, TButton *button, QWidget *hideControl);
    void StartCalibration();
    void StopCalibration();
    void SetCalibrating(bool value);
    void RestoreButtons();
    void ShowChannelText(int channel, const QString &text);

public slots:
    // Hides the window the sender sits in (the Close buttons).
    void HideOwnerForm(QObject *Sender);

private:
    struct ChannelGroup
    {
        QPointer<TComboBox> list;
        QPointer<TButton> button;
        QPointer<QWidget> hideControl;
    };

    TForm *mainForm() const;
    THelpForm *buildHelpForm(TForm *main);
    TTechForm *buildTechForm(TForm *main);
    bool startInstalledBoards(TForm *main);
    // The text box and Close button of the support and installed-boards windows,
    // and the window sized to them.
    std::pair<TMemo *, TButton *> buildMemoWindow(TForm *form, const QString &memoName,
                                                  int closeLeft);
    void calibrationPass();
    void setButtons(const QString &caption, const TNotifyEvent &handler);

    QString m_companyName;
    QString m_cardNameA;
    QString m_cardNameB;
    bool m_useCardNameB = false;
    QString m_callHow;
    bool m_multiPort = false;
    quint8 m_channels = 8;
    bool m_changeButtons = true;
    bool m_bSeries = true;
    TNotifyEvent m_onBeginCalib;
    TPCIEvent m_onGetCardString;
    TCalibEvent m_onGetCalibString;
    TNotifyEvent m_onStopButtonClick;
    TNotifyEvent m_onStartButtonClick;

    bool m_helpPending = false;
    bool m_calibrating = false;
    QObject *m_timerReceiver = nullptr;
    int m_timerId = 0;
    QPointer<TLabel> m_headerLabel;
    bool m_started = false;
    QPointer<THelpForm> m_helpForm;
    QPointer<TTechForm> m_techForm;
    QPointer<TPCIForm> m_pciForm;
    QList<ChannelGroup> m_channelGroups;
};
