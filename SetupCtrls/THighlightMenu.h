#pragma once

#include "HighlightTypes.h"

#include <QObject>
#include <QPointer>

class TMainMenu;
class TMenuItem;

// A linked set's entry in the main menu. Each highlight type has a top-level
// group, kept in the order Settings, Calibration, Options, before Help; the
// entry sits in its type's group, carries a check mark while the set's pop-up
// is pinned, and its neighbours there are where Previous and Next lead.
class THighlightMenu : public QObject
{
    Q_OBJECT

public:
    explicit THighlightMenu(QObject *parent = nullptr);

    TMainMenu *menu() const { return m_menu; }
    void setMenu(TMainMenu *menu) { m_menu = menu; }
    // The entry's group, its caption and the stem of its component name.
    void setEntry(THighlightType type, const QString &title, const QString &nameStem);

    // "&Settings", "&Calibration" or "&Options".
    static QString GroupCaption(THighlightType type);

    // Adds the group when the menu has none yet, then the entry, unless the
    // title is empty or the group holds an entry with this caption already.
    void Register();
    // The first group of the type that holds an entry captioned with the title.
    TMenuItem *Entry(TMenuItem **group = nullptr) const;
    void SetChecked(bool checked);
    // The entry step places away in the group, wrapping around, passing over
    // entries without a click handler; null when there is no entry.
    TMenuItem *Neighbour(int step) const;

signals:
    // The entry was chosen; sender is the menu item.
    void entryClicked(QObject *sender);

private:
    QObject *itemOwner() const;
    void addEntry(TMenuItem *group);

    QPointer<TMainMenu> m_menu;
    QString m_title;
    QString m_nameStem;
    THighlightType m_type = htSettings;
};
