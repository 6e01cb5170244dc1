#include "SetupAccessible.h"

#include "Application.h"
#include "TBoardHighlight.h"
#include "TForm.h"
#include "TJumper.h"
#include "TPopupForm.h"
#include "TRadioPanel.h"

void SetupAccessible::Install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&SetupAccessible::Create);
}

QAccessibleInterface *SetupAccessible::Create(const QString &className, QObject *object)
{
    // Qt asks with the object's class and then each base class in turn.
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("TBoardHighlight") || className == QLatin1String("TJumper"))
        return new SetupAccessible(widget, QAccessible::Button);
    if (className == QLatin1String("TRadioPanel"))
        return new SetupAccessible(widget, QAccessible::Grouping);
    return nullptr;
}

SetupAccessible::SetupAccessible(QWidget *widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role)
{
}

QString SetupAccessible::ownText(QAccessible::Text t) const
{
    if (const auto *ring = qobject_cast<const TBoardHighlight *>(widget())) {
        if (t == QAccessible::Name)
            return ring->popupCaption();
    } else if (const auto *jumper = qobject_cast<const TJumper *>(widget())) {
        if (t == QAccessible::Name)
            return QStringLiteral("Jumper");
        if (t == QAccessible::Value || t == QAccessible::Description)
            return jumper->StateWords();
    } else if (const auto *panel = qobject_cast<const TRadioPanel *>(widget())) {
        // The option is named by the highlight whose pop-up the panel sits
        // in; a panel still on the window it was designed on has no name yet.
        const auto *popup = qobject_cast<const TPopupForm *>(
            panel->hosted() ? TForm::formOfClientArea(panel->parentWidget()) : nullptr);
        if (t == QAccessible::Name && popup && popup->highlight())
            return popup->highlight()->popupCaption();
    }
    return {};
}

QString SetupAccessible::text(QAccessible::Text t) const
{
    // A name or description set on the widget itself wins.
    const QString set = t == QAccessible::Name          ? widget()->accessibleName()
                        : t == QAccessible::Description ? widget()->accessibleDescription()
                                                        : QString();
    if (!set.isEmpty())
        return set;
    const QString own = ownText(t);
    return own.isEmpty() ? QAccessibleWidget::text(t) : own;
}

bool SetupAccessible::pressable() const
{
    return role() == QAccessible::Button;
}

QStringList SetupAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (pressable() && widget()->isEnabled())
        names.prepend(pressAction());
    return names;
}

void SetupAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction() && pressable() && widget()->isEnabled()) {
        // A ring pressed does what its menu entry does: open its pop-up,
        // pinned and focused. A click alone only pins a pop-up already open.
        if (auto *ring = qobject_cast<TBoardHighlight *>(widget()))
            Guarded([ring] { ring->OpenPinned(); });
        else if (auto *control = qobject_cast<TControl *>(widget()))
            Guarded([control] { control->Click(); });
        return;
    }
    QAccessibleWidget::doAction(actionName);
}
