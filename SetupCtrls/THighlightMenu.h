#pragma once

#include "HighlightTypes.h"

#include <QObject>
#include <QPointer>

class TMainMenu;
class TMenuItem;

// A linked set's entry in the main menu. Each highlight type has a top-level
// group, kept in the order Settings, Calibration, Options, before Help; the
// entry sits in its type's group, carries a check mark while the set's pop-up
// is pinned, and its neighbours there are where Previous and Next lead. What
// the entry asks of the pop-up it asks through signals; it knows no highlight.
class THighlightMenu : public QObject
{
    Q_OBJECT

public:
    // The owner, a linked set, is the sender when Previous or Next chooses a
    // neighbouring entry.
    explicit THighlightMenu(QObject *owner = nullptr);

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

    // The entry's click handler: the checked entry chosen from the menu closes
    // the set's pop-up; anything else opens it pinned.
    void MenuItemClick(QObject *sender);
    // The pop-up's Previous and Next: close it, then choose the neighbouring
    // entry. Nothing happens while the menu holds no entry of this title.
    void ShowPrevious();
    void ShowNext();

signals:
    // Open the set's pop-up, pinned and focused.
    void openRequested();
    // Close the set's pop-up: the checked entry was chosen, or Previous or
    // Next moves to another option.
    void closeRequested();

private:
    QObject *itemOwner() const;
    void addEntry(TMenuItem *group);
    void showNeighbour(int step);

    QPointer<TMainMenu> m_menu;
    QString m_title;
    QString m_nameStem;
    THighlightType m_type = htSettings;
};
