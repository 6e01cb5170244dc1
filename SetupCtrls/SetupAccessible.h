#pragma once

#include <QAccessibleWidget>

class TJumper;
class TRadioPanel;

// What a screen reader learns of the setup components through Qt's
// accessibility interfaces:
// - a ring is a button named by its option; pressing it opens its pop-up;
// - an option group is a grouping named by its option, and one still parked,
//   hidden, on the window it was designed on is left out of the tree; its
//   list is labelled with the option;
// - a two-pin jumper is a check box ("IRQT jumper"), checked while closed;
// - a three-pin jumper is a grouping ("TST/BEN jumper") of one radio button
//   per place of its cap ("cap on TST", "cap on BEN", "no cap"), with the
//   button of the place the cap sits on checked.
// These are the roles and states whose changes Qt's bridge to the desktop's
// accessibility bus passes on, so switching a jumper is heard.
class SetupAccessible : public QAccessibleWidget
{
public:
    // Registers the interfaces with Qt; the components call it when made.
    static void Install();
    // Tells assistive technology that a jumper's cap moved away from the
    // place `before` (a capPosition()).
    static void CapMoved(TJumper *jumper, int before);
    // A three-pin jumper that took the focus hands it on, for assistive
    // technology, to the place its cap sits on.
    static void JumperFocused(TJumper *jumper);
    // Sees every event the jumpers send, in place of Qt's bridge. Qt passes
    // events to its own update handler only on a platform with a bridge, so
    // tests on the offscreen platform watch the jumpers through this one.
    static void setUpdateHandler(QAccessible::UpdateHandler handler);
    // The option whose pop-up the panel sits in, by its caption; empty while
    // the panel is parked on the window it was designed on.
    static QString OptionOf(const TRadioPanel *panel);
    // A panel that moved into its pop-up labels its list with its option, so
    // the list is read as "Buffer Enabling, combo box".
    static void PanelHosted(TRadioPanel *panel);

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
