#pragma once

// What the lifecycle test and the soak share: a product window brought up as
// the program does it, the parts of it they drive, and the objects it holds.

#include "MessageBox.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TForm.h"
#include "THelpForm.h"
#include "THighlightMenu.h"
#include "TMenu.h"
#include "TPopupForm.h"
#include "TSetupSupporter.h"
#include "TestSupport.h"

#include <QApplication>
#include <QPointer>
#include <QtTest>
#include <algorithm>

namespace ProductLife {

// The offscreen platform cannot raise a window and says so at every raise; the
// stacking order matters to none of these checks.
inline void quietenRaiseWarnings()
{
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (message != QLatin1String("This plugin does not support raise()") && previous)
                previous(type, context, message);
        });
}

inline QList<TBoardHighlight *> highlightsOf(const TForm *form)
{
    return form->findChildren<TBoardHighlight *>();
}

inline TSetupSupporter *supporterOf(const TForm *form)
{
    return form->findChild<TSetupSupporter *>(QStringLiteral("SetSup"));
}

// The entry of the highlight's linked set in its menu group, or null.
inline TMenuItem *menuEntryOf(const TBoardHighlight *h)
{
    const TMainMenu *menu = h->menu();
    const QString group = THighlightMenu::GroupCaption(h->highlightType());
    for (int i = 0; menu && i < menu->Count(); ++i) {
        const TMenuItem *top = menu->Items(i);
        if (top->text() != group)
            continue;
        for (int j = 0; j < top->Count(); ++j) {
            if (top->Items(j)->text() == h->title())
                return top->Items(j);
        }
    }
    return nullptr;
}

// The window shown as the program shows it, started by its first activation,
// the instructions up after the first tick and every ring in view painted
// (each registers its menu entry at its first paint).
inline bool bringUp(TForm *form)
{
    form->Show();
    if (!QTest::qWaitForWindowExposed(form))
        return false;
    TSetupSupporter *sup = supporterOf(form);
    const QList<TBoardHighlight *> all = highlightsOf(form);
    return QTest::qWaitFor([&] {
        return sup && sup->helpForm() && sup->helpForm()->isVisible() &&
               std::all_of(all.begin(), all.end(), [](const TBoardHighlight *h) {
                   return h->ringsBuilt() || h->visibleRegion().isEmpty();
               });
    });
}

// Every object the window holds and every window there is, with what each holds.
inline QList<QPointer<QObject>> everyObject(QObject *form)
{
    QList<QPointer<QObject>> all{form};
    for (QObject *o : form->findChildren<QObject *>())
        all << o;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        all << w;
        for (QObject *o : w->findChildren<QObject *>())
            all << o;
    }
    return all;
}

inline QStringList survivorsOf(const QList<QPointer<QObject>> &objects)
{
    QStringList names;
    for (const QPointer<QObject> &o : objects) {
        if (o)
            names << QString::fromLatin1(o->metaObject()->className()) + QLatin1Char(' ') +
                         o->objectName();
    }
    return names;
}

inline QList<TPopupForm *> visiblePopups()
{
    QList<TPopupForm *> open;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *p = qobject_cast<TPopupForm *>(w); p && p->isVisible())
            open << p;
    }
    return open;
}

// The main menu's top-level items, each as its caption followed by ">" and the
// name of its first entry when it has one.
inline QStringList menuShapeOf(const TForm &form)
{
    QStringList shape;
    const TMainMenu *menu = form.menu();
    for (int i = 0; menu && i < menu->Count(); ++i) {
        const TMenuItem *top = menu->Items(i);
        QString entry = top->text();
        if (top->Count() > 0)
            entry += QLatin1Char('>') + top->Items(0)->objectName();
        shape << entry;
    }
    return shape;
}

} // namespace ProductLife
