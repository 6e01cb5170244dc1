#include "SetupCtrls.h"

#include "DesignLoader.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TDipSwitch.h"
#include "TRadioPanel.h"
#include "TSetupSupporter.h"
#include "TThreeJumper.h"
#include "TTwoJumper.h"

#include <QMetaMethod>
#include <QPointer>

namespace {

// Design handlers of the supporter's own event types: slots of the form.
void registerSupporterEvents()
{
    RegisterEventType(QMetaType::fromType<TPCIEvent>(), "QObject*,int",
                      [](QObject *form, const QMetaMethod &slot) {
                          QPointer<QObject> target(form);
                          TPCIEvent handler([target, slot](QObject *sender, int index) {
                              QString text;
                              if (target)
                                  slot.invoke(target, Qt::DirectConnection,
                                              Q_RETURN_ARG(QString, text), Q_ARG(QObject *, sender),
                                              Q_ARG(int, index));
                              return text;
                          });
                          handler.setHandlerName(slot.name());
                          return QVariant::fromValue(handler);
                      });
    RegisterEventType(
        QMetaType::fromType<TCalibEvent>(), "QObject*,quint8,bool&",
        [](QObject *form, const QMetaMethod &slot) {
            QPointer<QObject> target(form);
            TCalibEvent handler([target, slot](QObject *sender, quint8 channel, bool &itsAllBad) {
                QString text;
                if (target)
                    slot.invoke(target, Qt::DirectConnection, Q_RETURN_ARG(QString, text),
                                Q_ARG(QObject *, sender), Q_ARG(quint8, channel),
                                Q_ARG(bool &, itsAllBad));
                return text;
            });
            handler.setHandlerName(slot.name());
            return QVariant::fromValue(handler);
        });
}

} // namespace

void RegisterSetupCtrls()
{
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
    registerSupporterEvents();
}
