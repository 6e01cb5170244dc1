#pragma once

#include "TComponent.h"
#include "TForm.h"

class TSetupSupporter;

// The main window of the AX-1608 analog input board's settings guide: an
// example of a second board built on the same components. Its design file holds
// everything on it; this class holds only the handlers the design names.
class TDemoForm : public TForm
{
    Q_OBJECT

public:
    // Builds the window from its design; throws EDesignError when it is broken.
    explicit TDemoForm(QWidget *parent = nullptr);

    static QString designFile();
    TSetupSupporter *SetSup() const;

    // The reading a channel shows in a simulated calibration pass.
    static QString SimulatedReading(int pass, int channel);

public slots:
    void FormActivate(QObject *Sender);
    void Exit2Click(QObject *Sender);
    void Howtousethisprogram1Click(QObject *Sender);
    void TechnicalSupport1Click(QObject *Sender);

    void RangePanelEnter(QObject *Sender);
    void RangeBoxChange(QObject *Sender);
    void RangeJumperClick(QObject *Sender);
    void ConvPanelEnter(QObject *Sender);
    void ConvBoxChange(QObject *Sender);
    void ConvJumperClick(QObject *Sender);
    void ModePanelEnter(QObject *Sender);
    void ModeBoxChange(QObject *Sender);
    void ModeJumperClick(QObject *Sender);
    void AddressPanelEnter(QObject *Sender);
    void AddressBoxChange(QObject *Sender);
    void AddressSwitchClick(QObject *Sender);

    void CalStartClick(QObject *Sender);
    void CalStopClick(QObject *Sender);
    void SetSupBeginCalib(QObject *Sender);
    QString SetSupGetCardString(QObject *Sender, int CardIndex);
    QString SetSupGetCalibString(QObject *Sender, quint8 Channel, bool &ItsAllBad);

private:
    template <typename T> T *component(const char *name) const
    {
        return qobject_cast<T *>(FindComponent(this, QLatin1String(name)));
    }

    int m_pass = 0;
};
