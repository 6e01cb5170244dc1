#pragma once

#include <QObject>

// While a screen reader listens to the keyboard, Qt's accessibility bridge
// holds back every key the user presses until the screen reader has seen it,
// then hands the key on to the window that had it. Menu shortcuts act on the
// key at once, so a menu opened by Alt+letter is already up when the held-back
// Alt press arrives, and a menu closes on Alt: the menu would flash and the
// entry's letter go nowhere. This filter keeps a held-back modifier key that
// was pressed in another window away from an open pop-up menu. Keys typed into
// the menu, and every key without a screen reader, go on as before.
class HeldBackKeys : public QObject
{
    Q_OBJECT

public:
    // Filters the application's keys from now on; the filter lives as long
    // as the application object.
    static void Install();

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override;

private:
    using QObject::QObject;
};
