#pragma once

// A board program's main window as the keyboard, accessibility and high-density
// tests use it: shown, with every ring painted once (a ring renders its looks
// and registers its menu entry at its first paint), and its menus chosen from
// the keyboard.

#include "TBoardHighlight.h"
#include "TNotifyEvent.h"

#include <QApplication>
#include <QMenu>
#include <QtTest>
#include <algorithm>
#include <memory>

// Without the supporter unless asked: its instructions window would take the
// activation from the pop-ups. Null when the window did not come up.
template <typename Form> std::unique_ptr<Form> ShowForm(bool withSupporter = false)
{
    auto form = std::make_unique<Form>();
    if (!withSupporter)
        form->setOnActivate(TNotifyEvent());
    form->Show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    const auto rings = form->template findChildren<TBoardHighlight *>();
    const bool painted = QTest::qWaitFor([&] {
        return std::all_of(rings.begin(), rings.end(),
                           [](const TBoardHighlight *h) { return h->ringsBuilt(); });
    });
    return painted ? std::move(form) : nullptr;
}

// Alt+MENU on window, then ENTRY in the menu that opened, as a user types them.
// False when no menu opened.
inline bool ChooseFromMenu(QWidget *window, Qt::Key menu, Qt::Key entry)
{
    QTest::keyClick(window, menu, Qt::AltModifier);
    if (!QTest::qWaitFor([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); }))
        return false;
    QTest::keyClick(QApplication::activePopupWidget(), entry);
    return true;
}
