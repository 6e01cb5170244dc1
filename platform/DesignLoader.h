#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

#include <QWidget>

class QImage;
class QObject;
class QJsonValue;
class QMetaMethod;
class QVariant;

// A design that cannot be loaded. The message names the design, the component,
// the property and what is wrong with it.
class EDesignError : public std::runtime_error
{
public:
    explicit EDesignError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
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

// Builds the component tree of a design into `root` (the form it describes):
// creates the components in order, writes their properties through the
// meta-object system, then resolves references by name and binds handlers.
// Throws EDesignError and leaves no half-built component behind on failure.
// A picture that cannot be read completely is no such failure: the property
// keeps its empty value, and the answer holds a message naming the design,
// the component, the property and the file, one per such picture.
QStringList LoadDesign(QObject *root, const QString &fileName);
QStringList LoadDesignData(QObject *root, const QByteArray &json, const QString &sourceName);

// The path a picture of a design was read from, kept in the image's text, so
// that copies made for other screens can be found beside it. Empty for a
// picture made in code.
QString PictureSource(const QImage &picture);
