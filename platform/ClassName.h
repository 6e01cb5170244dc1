#pragma once

#include <QObject>

// The object as a T when its run-time class is exactly T, else null: an object
// of a class derived from T does not pass. QObject::inherits or qobject_cast
// answer the derived-class question.
template <typename T> T *exactCast(QObject *object)
{
    return object && object->metaObject() == &T::staticMetaObject ? static_cast<T *>(object)
                                                                  : nullptr;
}

template <typename T> const T *exactCast(const QObject *object)
{
    return object && object->metaObject() == &T::staticMetaObject ? static_cast<const T *>(object)
                                                                  : nullptr;
}
