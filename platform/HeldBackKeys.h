#pragma once

#include <QObject>

// While a screen reader listens to the keyboard, Qt's accessibility bridge
// holds back every key the user presses until the screen reader has seen it,
// then posts a copy to the window that had it. The menu bar has acted on the
// real Alt already, at once: Alt+letter has opened its menu, Alt alone has
// taken the keyboard to the menu bar. The late copy of Alt would act a second
// time: close the menu just opened, or leave the menu bar. This filter drops
// the late copies of modifier keys, which do nothing on their own but that,
// unless they were pressed in an open pop-up menu (Alt there closes it). Other
// keys go on as copies, and nothing changes without a screen reader.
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
