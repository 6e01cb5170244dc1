#pragma once

#include "TNotifyEvent.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QList>
#include <QMetaMethod>
#include <QMetaType>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <stdexcept>

#include <QWidget>

class QImage;
class QObject;
class QJsonValue;
class QMetaObject;

// A design that cannot be loaded. The message names the design, the component,
// the property and what is wrong with it.
class EDesignError : public std::runtime_error
{
public:
    explicit EDesignError(const QString &message, const QString &component = QString(),
                          const QString &property = QString())
        : std::runtime_error(message.toStdString()), m_message(message), m_component(component),
          m_property(property)
    {
    }
    QString message() const { return m_message; }
    // The component and property at fault, where the fault lies in one.
    QString component() const { return m_component; }
    QString property() const { return m_property; }

private:
    QString m_message;
    QString m_component;
    QString m_property;
};

// Classes a design may name. A factory creates the component with its Qt parent
// (the widget it sits in, or its owner for components that are not widgets).
using ComponentFactory = std::function<QObject *(QObject *parent)>;
void RegisterComponentClass(const QByteArray &className, ComponentFactory factory);

template <typename T> void RegisterComponentClass()
{
    RegisterComponentClass(T::staticMetaObject.className(), [](QObject *parent) -> QObject * {
        if constexpr (std::is_base_of_v<QWidget, T>)
            return new T(static_cast<QWidget *>(parent));
        else
            return new T(parent);
    });
}

// Event properties: a design names a slot of the root form; the binder turns the
// slot into a value of the event type. `signature` is the slot's parameter list.
using EventBinder = std::function<QVariant(QObject *form, const QMetaMethod &slot)>;
void RegisterEventType(QMetaType type, const QByteArray &signature, EventBinder binder);

// How a design's handler name becomes a value of an event type
// TEvent<R(Args...)>: a handler that calls the form's slot while the form lives.
template <typename Event> struct EventSlot;
template <typename R, typename... Args> struct EventSlot<TEvent<R(Args...)>>
{
    // `signature` names Args as the slot declares them ("QObject*,int").
    static TEvent<R(Args...)> bind(QObject *form, const QMetaMethod &slot,
                                   const QByteArray &signature)
    {
        QPointer<QObject> target(form);
        const QByteArrayList names = signature.split(',');
        TEvent<R(Args...)> handler([target, slot, names](Args... args) -> R {
            const void *values[] = {static_cast<const void *>(&args)..., nullptr};
            QGenericArgument a[10];
            for (qsizetype i = 0; i < qsizetype(sizeof...(Args)); ++i)
                a[i] = QGenericArgument(names.at(i).constData(), values[i]);
            if constexpr (std::is_void_v<R>) {
                if (target)
                    slot.invoke(target, Qt::DirectConnection, a[0], a[1], a[2], a[3], a[4], a[5],
                                a[6], a[7], a[8], a[9]);
            } else {
                R result{};
                if (target)
                    slot.invoke(target, Qt::DirectConnection,
                                QGenericReturnArgument(QMetaType::fromType<R>().name(), &result),
                                a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]);
                return result;
            }
        });
        handler.setHandlerName(slot.name());
        return handler;
    }
};

// Makes an event type TEvent<R(Args...)> one a design can bind to a slot of
// the form with the parameters `signature`.
template <typename Event> void RegisterEventType(const QByteArray &signature)
{
    RegisterEventType(QMetaType::fromType<Event>(), signature,
                      [signature](QObject *form, const QMetaMethod &slot) {
                          return QVariant::fromValue(EventSlot<Event>::bind(form, slot, signature));
                      });
}

// Builds the component tree of a design into `root` (the form it describes):
// creates the components in order, writes their properties through the
// meta-object system, then resolves references by name and binds handlers.
// Throws EDesignError and leaves no half-built component behind on failure.
// A picture that cannot be read completely is no such failure: the property
// keeps its empty value, and the answer holds a message naming the design,
// the component, the property and the file, one per such picture.
//
// Options serve tools that check or show a design outside its program.
struct DesignLoadOptions
{
    // Accept a design of any form class, not only the root's own.
    bool anyFormClass = false;
    // Handlers are bound to the root's slots. With handlerClass, they are
    // checked against that class's slots instead and none is bound; with
    // checkHandlers false as well, they are neither checked nor bound.
    const QMetaObject *handlerClass = nullptr;
    bool checkHandlers = true;
    // Where the .qrc files are that list the design's pictures, so that a
    // picture not compiled in is read from its file. LoadDesign takes the
    // design's folder when this is empty.
    QString resourceFolder;
    // Receives advice that does not stop loading, as messages like the
    // errors' (a picture given as a path on disk).
    QStringList *warnings = nullptr;
    // Receives each handler left neither checked nor bound, as
    // "component.property: Slot(parameters)".
    QStringList *uncheckedHandlers = nullptr;
};

QStringList LoadDesign(QObject *root, const QString &fileName,
                       const DesignLoadOptions &options = {});

// Starts decoding the compiled-in pictures a design file names, each on a
// thread of its own, so that the decoding overlaps what comes before
// LoadDesign; LoadDesign then takes the pictures from there, and waits for any
// it does not use before it returns or throws. The result is the same as
// without it.
void PrefetchDesignPictures(const QString &fileName);
QStringList LoadDesignData(QObject *root, const QByteArray &json, const QString &sourceName,
                           const DesignLoadOptions &options = {});

// The slot parameters a handler of this event type takes ("QObject*"), or
// empty when the type is no event type.
QByteArray EventSignature(QMetaType type);

// The classes a design can name, in the order they were registered.
QList<QByteArray> RegisteredComponentClasses();
// A new component of a registered class, or null.
QObject *CreateComponent(const QByteArray &className, QObject *parent);

// The files a .qrc lists, by resource path (":/prefix/alias"), each mapped to
// its path on disk.
QHash<QString, QString> ResourceFiles(const QString &qrcFile);

// While a folder is set, a resource path (":/prefix/name") that a .qrc in that
// folder lists is read from its file there, before any copy compiled into the
// program: designs and their pictures as they are on disk, for a live preview.
// An empty folder ends this.
void SetResourceOverrideFolder(const QString &folder);
// The file on disk a resource path is read from while a folder is set, or empty.
QString ResourceFileOnDisk(const QString &resourcePath);

// The path a picture of a design was read from, kept in the image's text, so
// that copies made for other screens can be found beside it. Empty for a
// picture made in code.
QString PictureSource(const QImage &picture);
