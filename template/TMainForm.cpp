/*
 * Builds the product's main window from its design file. Resources are registered and picture
 * prefetch started before the TForm base is constructed, so decoding overlaps the form's setup.
 * The constructor then loads the design and records each named descendant in m_components. The
 * accessors read components back from that table, and the handlers pass each option group's list
 * and jumper to the shared two-pin or three-pin helpers.
 */
#include "TMainForm.h"

#include "Application.h"
#include "DesignLoader.h"
#include "JumperSync.h"
#include "SetupCtrls.h"
#include "TComboBox.h"
#include "THelpForm.h"
#include "TRadioPanel.h"
#include "TSetupSupporter.h"
#include "TTechForm.h"
#include "TThreeJumper.h"
#include "TTwoJumper.h"

#include <QApplication>

static void initResources()
{
    Q_INIT_RESOURCE(template);
}

// Runs before the form itself is built: the photograph then decodes while the
// window and its fonts are set up.
static QWidget *startReadingDesign(const QString &designFile, QWidget *parent)
{
    // Must precede the prefetch, which reads the design from the ":/template" resource path.
    initResources();
    PrefetchDesignPictures(designFile);
    return parent;
}

TMainForm::TMainForm(QWidget *parent) : TMainForm(designFile(), parent) {}

TMainForm::TMainForm(const QString &designFile, QWidget *parent)
    : TForm(startReadingDesign(designFile, parent))
{
    RegisterSetupCtrls();
    ReportLater(this, LoadDesign(this, designFile));
    // The table is filled once, after loading: objects created later are not in it. When names
    // repeat, the first found wins. QPointer turns a deleted component into null.
    for (QObject *c : findChildren<QObject *>()) {
        if (!c->objectName().isEmpty() && !m_components.contains(c->objectName()))
            m_components.insert(c->objectName(), c);
    }
}

QString TMainForm::designFile()
{
    return QStringLiteral(":/template/MainForm.json");
}

int TMainForm::Run()
{
    // The form lives on this stack frame, so it and its children are destroyed as Run returns.
    TMainForm form;
    form.Show();
    return QApplication::exec();
}

void TMainForm::Exit2Click(QObject *)
{
    close();
}

void TMainForm::FormActivate(QObject *)
{
    setOnActivate(TNotifyEvent());
    if (TSetupSupporter *sup = SetSup())
        sup->Start();
}

void TMainForm::Howtousethisprogram1Click(QObject *)
{
    // Without a supporter or its help form the click does nothing.
    if (TSetupSupporter *sup = SetSup(); sup && sup->helpForm())
        sup->helpForm()->Show();
}

void TMainForm::TechnicalSupport1Click(QObject *)
{
    if (TSetupSupporter *sup = SetSup(); sup && sup->techForm())
        sup->techForm()->Show();
}

TSetupSupporter *TMainForm::SetSup() const
{
    // Null when no component has this name or it is not of the requested type.
    return component<TSetupSupporter>("SetSup");
}

TRadioPanel *TMainForm::IRQTPanel() const
{
    return component<TRadioPanel>("IRQTPanel");
}

TComboBox *TMainForm::IRQTBox() const
{
    return component<TComboBox>("IRQTBox");
}

TTwoJumper *TMainForm::IRQTJumper() const
{
    return component<TTwoJumper>("IRQTJumper");
}

TRadioPanel *TMainForm::IRQDPanel() const
{
    return component<TRadioPanel>("IRQDPanel");
}

TComboBox *TMainForm::IRQDBox() const
{
    return component<TComboBox>("IRQDBox");
}

TTwoJumper *TMainForm::IRQDJumper() const
{
    return component<TTwoJumper>("IRQDJumper");
}

TRadioPanel *TMainForm::BENPanel() const
{
    return component<TRadioPanel>("BENPanel");
}

TComboBox *TMainForm::ClockBox() const
{
    return component<TComboBox>("ClockBox");
}

TThreeJumper *TMainForm::ClockJumper() const
{
    return component<TThreeJumper>("ClockJumper");
}

TRadioPanel *TMainForm::IntPanel() const
{
    return component<TRadioPanel>("IntPanel");
}

TComboBox *TMainForm::IntBox() const
{
    return component<TComboBox>("IntBox");
}

TThreeJumper *TMainForm::IntJumper() const
{
    return component<TThreeJumper>("IntJumper");
}

void TMainForm::IRQTPanelEnter(QObject *)
{
    ShowFirstEntry(IRQTBox());
}

void TMainForm::IRQTBoxChange(QObject *)
{
    // Both interrupt groups use two-pin jumpers; the clock and interrupt-source groups use the
    // three-pin helpers.
    TwoPinListChanged(IRQTBox(), IRQTJumper());
}

void TMainForm::IRQTJumperClick(QObject *)
{
    TwoPinJumperClicked(IRQTBox(), IRQTJumper());
}

void TMainForm::IRQDPanelEnter(QObject *)
{
    ShowFirstEntry(IRQDBox());
}

void TMainForm::IRQDBoxChange(QObject *)
{
    TwoPinListChanged(IRQDBox(), IRQDJumper());
}

void TMainForm::IRQDJumperClick(QObject *)
{
    TwoPinJumperClicked(IRQDBox(), IRQDJumper());
}

void TMainForm::BENPanelEnter(QObject *)
{
    // The BEN panel's group has ClockBox as its list and ClockJumper as its jumper.
    ShowFirstEntry(ClockBox());
}

void TMainForm::ClockBoxChange(QObject *)
{
    ThreePinListChanged(ClockBox(), ClockJumper());
}

void TMainForm::ClockJumperClick(QObject *)
{
    ThreePinJumperClicked(ClockBox(), ClockJumper());
}

void TMainForm::IntPanelEnter(QObject *)
{
    ShowFirstEntry(IntBox());
}

void TMainForm::IntBoxChange(QObject *)
{
    ThreePinListChanged(IntBox(), IntJumper());
}

void TMainForm::IntJumperClick(QObject *)
{
    ThreePinJumperClicked(IntBox(), IntJumper());
}
