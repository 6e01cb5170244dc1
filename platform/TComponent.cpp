/*
 * Keeps component state as an int dynamic property on the QObject, and searches a component's
 * object tree by name.
 */
#include "TComponent.h"

#include <QVariant>

namespace {
const char kStateProperty[] = "_componentState";
}

TComponentState ComponentState(const QObject *component)
{
    if (!component)
        return {};
    // A null component, or one never given a state, reads as no flags.
    return TComponentState(component->property(kStateProperty).toInt());
}

void SetComponentState(QObject *component, TComponentState state)
{
    component->setProperty(kStateProperty, int(state));
}

bool IsLoadingWithin(const QObject *parent)
{
    for (const QObject *o = parent; o; o = o->parent()) {
        if (IsLoading(o))
            return true;
    }
    return false;
}

QObject *FindComponent(const QObject *owner, const QString &name)
{
    if (!owner || name.isEmpty())
        return nullptr;
    return owner->findChild<QObject *>(name, Qt::FindChildrenRecursively);
}

QString UniqueComponentName(const QObject *owner, const QString &stem)
{
    // Counts up from 1, so with Button1 and Button2 taken, the stem Button yields Button3.
    for (int i = 1;; ++i) {
        const QString name = stem + QString::number(i);
        if (!FindComponent(owner, name))
            return name;
    }
}
