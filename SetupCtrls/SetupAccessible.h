#pragma once

#include <QAccessibleWidget>

// What a screen reader learns of the setup components through Qt's
// accessibility interfaces: a ring is a button named by its option, a jumper
// drawing a button whose value says where its cap sits, an option group a
// grouping named by its option. Pressing a ring opens its pop-up; pressing a
// jumper drawing switches it.
class SetupAccessible : public QAccessibleWidget
{
public:
    // Registers the interfaces with Qt; the components call it when made.
    static void Install();

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    SetupAccessible(QWidget *widget, QAccessible::Role role);
    static QAccessibleInterface *Create(const QString &className, QObject *object);
    // The control's own words for t, empty when it has none.
    QString ownText(QAccessible::Text t) const;
    bool pressable() const;
};
