#include "TDemoForm.h"

#include "Application.h"
#include "DesignLoader.h"
#include "DipSwitchSync.h"
#include "JumperSync.h"
#include "LLPELLDRV.h"
#include "SetupCtrls.h"
#include "TButton.h"
#include "TComboBox.h"
#include "TDipSwitch.h"
#include "THelpForm.h"
#include "TLabel.h"
#include "TSetupSupporter.h"
#include "TTechForm.h"
#include "TThreeJumper.h"
#include "TTwoJumper.h"

#include <QtMath>

static void initResources()
{
    Q_INIT_RESOURCE(demoboard);
}

// Runs before the form itself is built: the photograph then decodes while the
// window and its fonts are set up.
static QWidget *startReadingDesign(const QString &designFile, QWidget *parent)
{
    initResources();
    PrefetchDesignPictures(designFile);
    return parent;
}

TDemoForm::TDemoForm(QWidget *parent) : TForm(startReadingDesign(designFile(), parent))
{
    RegisterSetupCtrls();
    ReportLater(this, LoadDesign(this, designFile()));
    // The calibration group: the channel list, its Start/Stop button and the
    // hint that makes way for the readings while passes run.
    if (TSetupSupporter *sup = SetSup())
        sup->AddChannelGroup(component<TComboBox>("CalList"), component<TButton>("CalButton"),
                             component<TLabel>("CalHint"));
}

QString TDemoForm::designFile()
{
    return QStringLiteral(":/demoboard/DemoForm.json");
}

TSetupSupporter *TDemoForm::SetSup() const
{
    return component<TSetupSupporter>("SetSup");
}

QString TDemoForm::SimulatedReading(int pass, int channel)
{
    // A settled input near its nominal level with a little noise that moves
    // from pass to pass, as a trimmer being turned would show it.
    const double nominal = -4.375 + 1.25 * channel;
    const double noise = 0.004 * qSin(0.7 * pass + 1.3 * channel);
    return QStringLiteral("%1 V").arg(nominal + noise, 0, 'f', 3);
}

void TDemoForm::FormActivate(QObject *)
{
    setOnActivate(TNotifyEvent());
    if (TSetupSupporter *sup = SetSup())
        sup->Start();
}

void TDemoForm::Exit2Click(QObject *)
{
    close();
}

void TDemoForm::Howtousethisprogram1Click(QObject *)
{
    if (TSetupSupporter *sup = SetSup(); sup && sup->helpForm())
        sup->helpForm()->Show();
}

void TDemoForm::TechnicalSupport1Click(QObject *)
{
    if (TSetupSupporter *sup = SetSup(); sup && sup->techForm())
        sup->techForm()->Show();
}

void TDemoForm::RangePanelEnter(QObject *)
{
    ShowFirstEntry(component<TComboBox>("RangeBox"));
}

void TDemoForm::RangeBoxChange(QObject *)
{
    ThreePinListChanged(component<TComboBox>("RangeBox"), component<TThreeJumper>("RangeJumper"));
}

void TDemoForm::RangeJumperClick(QObject *)
{
    ThreePinJumperClicked(component<TComboBox>("RangeBox"), component<TThreeJumper>("RangeJumper"));
}

void TDemoForm::ConvPanelEnter(QObject *)
{
    ShowFirstEntry(component<TComboBox>("ConvBox"));
}

void TDemoForm::ConvBoxChange(QObject *)
{
    TwoPinListChanged(component<TComboBox>("ConvBox"), component<TTwoJumper>("ConvJumper"));
}

void TDemoForm::ConvJumperClick(QObject *)
{
    TwoPinJumperClicked(component<TComboBox>("ConvBox"), component<TTwoJumper>("ConvJumper"));
}

void TDemoForm::ModePanelEnter(QObject *)
{
    ShowFirstEntry(component<TComboBox>("ModeBox"));
}

void TDemoForm::ModeBoxChange(QObject *)
{
    TwoPinListChanged(component<TComboBox>("ModeBox"), component<TTwoJumper>("ModeJumper"));
}

void TDemoForm::ModeJumperClick(QObject *)
{
    TwoPinJumperClicked(component<TComboBox>("ModeBox"), component<TTwoJumper>("ModeJumper"));
}

// The address list follows the switches, whatever was chosen before.
void TDemoForm::AddressPanelEnter(QObject *)
{
    DipSwitchChanged(component<TComboBox>("AddressBox"), component<TDipSwitch>("AddressSwitch"));
}

void TDemoForm::AddressBoxChange(QObject *)
{
    DipSwitchListChanged(component<TComboBox>("AddressBox"),
                         component<TDipSwitch>("AddressSwitch"));
}

void TDemoForm::AddressSwitchClick(QObject *)
{
    DipSwitchChanged(component<TComboBox>("AddressBox"), component<TDipSwitch>("AddressSwitch"));
}

void TDemoForm::CalStartClick(QObject *)
{
    m_pass = 0;
    if (TSetupSupporter *sup = SetSup())
        sup->StartCalibration();
}

void TDemoForm::CalStopClick(QObject *)
{
    if (TSetupSupporter *sup = SetSup())
        sup->StopCalibration();
}

void TDemoForm::SetSupBeginCalib(QObject *)
{
    ++m_pass;
}

QString TDemoForm::SetSupGetCardString(QObject *, int CardIndex)
{
    return QStringLiteral("AX-1608E #") + QString::number(CardIndex + 1);
}

QString TDemoForm::SetSupGetCalibString(QObject *, quint8 Channel, bool &ItsAllBad)
{
    // Readings come only from a board the driver reports.
    if (!DriverLoaded || DriverCardCount() <= 0)
        return QString();
    ItsAllBad = false;
    return SimulatedReading(m_pass, Channel);
}
