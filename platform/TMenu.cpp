/*
 * Builds menu trees out of items, plus a main menu that holds the top level. An item gets its
 * drop-down QMenu on its first Insert. The main menu builds its QMenuBar only when menuBar() is
 * first called, fills it from the items added so far, and keeps it in step on later inserts and
 * removals. Items keep pointers back to their parent item and main menu so that the destructor can
 * unlink them from both lists.
 */
#include "TMenu.h"

#include "Application.h"

#include <QMenu>
#include <QMenuBar>

TMenuItem::TMenuItem(QObject *owner) : QAction(owner)
{
    // Qt flips the check state of a checkable action when it is chosen; put it
    // back so only Checked decides, then run the item's click.
    connect(this, &QAction::triggered, this, [this] {
        if (isCheckable() && isChecked() != m_checked)
            QAction::setChecked(m_checked);
        Guarded([this] { Click(); });
    });
}

TMenuItem::~TMenuItem()
{
    if (m_parentItem)
        m_parentItem->m_items.removeOne(this);
    if (m_mainMenu)
        m_mainMenu->m_items.removeOne(this);
    for (TMenuItem *item : std::as_const(m_items))
        item->m_parentItem = nullptr;
    // attachMenu creates the drop-down without a parent, so the item deletes it itself.
    delete m_menu;
}

void TMenuItem::setCaption(const QString &caption)
{
    setText(caption);
    if (m_menu)
        m_menu->setTitle(caption);
}

void TMenuItem::setCheckedMark(bool checked)
{
    m_checked = checked;
    if (checked)
        setCheckable(true);
    if (isCheckable())
        QAction::setChecked(checked);
}

int TMenuItem::IndexOf(const TMenuItem *item) const
{
    return int(m_items.indexOf(item));
}

void TMenuItem::attachMenu()
{
    if (m_menu)
        return;
    m_menu = new QMenu(text());
    setMenu(m_menu);
}

void TMenuItem::Insert(int index, TMenuItem *item)
{
    if (!item || item == this)
        return;
    // Detaching first keeps an item in one list only; moving a child within this item works the
    // same way: with 3 items and the item at 0, Insert(3, item) removes it, clamps 3 to 2 and
    // appends it.
    if (item->m_parentItem)
        item->m_parentItem->Remove(item);
    // Out-of-range indexes clamp: -1 becomes 0, and anything past Count() appends.
    index = qBound(0, index, Count());
    attachMenu();
    // The action to insert before is read before m_items.insert, while index still names the old
    // item.
    QAction *before = index < Count() ? m_items.at(index) : nullptr;
    m_menu->insertAction(before, item);
    m_items.insert(index, item);
    item->m_parentItem = this;
}

void TMenuItem::Remove(TMenuItem *item)
{
    if (m_items.removeOne(item)) {
        if (m_menu)
            m_menu->removeAction(item);
        item->m_parentItem = nullptr;
    }
}

void TMenuItem::Click()
{
    if (m_onClick)
        m_onClick(this);
}

TMainMenu::TMainMenu(QObject *owner) : QObject(owner) {}

TMainMenu::~TMainMenu()
{
    // A bar that no form took over is ours to delete.
    if (m_bar && !m_bar->parent())
        delete m_bar;
}

QMenuBar *TMainMenu::menuBar()
{
    if (!m_bar) {
        m_bar = new QMenuBar;
        // Native menu bars live outside the window; this program draws its own.
        m_bar->setNativeMenuBar(false);
        for (TMenuItem *item : std::as_const(m_items))
            m_bar->addAction(item);
    }
    return m_bar;
}

void TMainMenu::Insert(int index, TMenuItem *item)
{
    if (!item)
        return;
    index = qBound(0, index, Count());
    // Without a bar only the list changes; menuBar() adds the items in list order when it builds
    // the bar.
    if (m_bar) {
        QAction *before = index < Count() ? m_items.at(index) : nullptr;
        m_bar->insertAction(before, item);
    }
    m_items.insert(index, item);
    item->m_mainMenu = this;
}

void TMainMenu::Remove(TMenuItem *item)
{
    if (!m_items.removeOne(item))
        return;
    item->m_mainMenu = nullptr;
    if (m_bar)
        m_bar->removeAction(item);
}
