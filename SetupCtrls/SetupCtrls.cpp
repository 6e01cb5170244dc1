/*
 * Registers the setup components and the supporter's two handler event types through
 * DesignLoader's calls, so that designs naming them can be loaded; only the first call registers
 * anything.
 */
#include "SetupCtrls.h"

#include "DesignLoader.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TDipSwitch.h"
#include "TRadioPanel.h"
#include "TSetupSupporter.h"
#include "TThreeJumper.h"
#include "TTwoJumper.h"

void RegisterSetupCtrls()
{
    // A later call returns at once, so the classes and event types are registered once per
    // process.
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterComponentClass<TBoardImage>();
    RegisterComponentClass<TBoardHighlight>();
    RegisterComponentClass<TRadioPanel>();
    RegisterComponentClass<TTwoJumper>();
    RegisterComponentClass<TThreeJumper>();
    RegisterComponentClass<TDipSwitch>();
    RegisterComponentClass<TSetupSupporter>();
    // The supporter's own handler types: slots of the form.
    RegisterEventType<TPCIEvent>("QObject*,int");
    RegisterEventType<TCalibEvent>("QObject*,quint8,bool&");
}
