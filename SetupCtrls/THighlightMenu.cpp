#include "THighlightMenu.h"

#include "ClassName.h"
#include "TComponent.h"
#include "TMenu.h"

namespace {

// A highlight type's top-level group, and the groups it goes before.
struct MenuGroup
{
    const char *caption;
    const char *stem;
    QStringList before;
};

MenuGroup menuGroupOf(THighlightType type)
{
    switch (type) {
    case htOptions:
        return {"&Options", "Options", {QStringLiteral("&Help")}};
    case htCalibration:
        return {
            "&Calibration", "Calibration", {QStringLiteral("&Options"), QStringLiteral("&Help")}};
    case htSettings:
        break;
    }
    return {"&Settings",
            "Settings",
            {QStringLiteral("&Calibration"), QStringLiteral("&Options"), QStringLiteral("&Help")}};
}

TMenuItem *entryCaptioned(const TMenuItem *group, const QString &caption)
{
    for (int j = 0; j < group->Count(); ++j) {
        if (group->Items(j)->text() == caption)
            return group->Items(j);
    }
    return nullptr;
}

} // namespace

THighlightMenu::THighlightMenu(QObject *owner) : QObject(owner) {}

void THighlightMenu::setEntry(THighlightType type, const QString &title, const QString &nameStem)
{
    m_type = type;
    m_title = title;
    m_nameStem = nameStem;
}

QString THighlightMenu::GroupCaption(THighlightType type)
{
    return QString::fromLatin1(menuGroupOf(type).caption);
}

// New menu items belong to the menu's owner, the main window.
QObject *THighlightMenu::itemOwner() const
{
    return m_menu->parent() ? m_menu->parent() : m_menu.data();
}

void THighlightMenu::Register()
{
    if (!m_menu)
        return;
    const MenuGroup g = menuGroupOf(m_type);
    const QString caption = QString::fromLatin1(g.caption);
    for (int i = 0; i < m_menu->Count(); ++i) {
        TMenuItem *group = m_menu->Items(i);
        if (group->text() != caption)
            continue;
        // An entry of this caption means another member of the linked set
        // registered first.
        if (!m_title.isEmpty() && !entryCaptioned(group, m_title))
            addEntry(group);
        return;
    }

    QObject *owner = itemOwner();
    auto *group = new TMenuItem(owner);
    group->setObjectName(UniqueComponentName(owner, QString::fromLatin1(g.stem)));
    group->setCaption(caption);
    int at = m_menu->Count();
    for (int i = 0; i < m_menu->Count(); ++i) {
        if (g.before.contains(m_menu->Items(i)->text())) {
            at = i;
            break;
        }
    }
    m_menu->Insert(at, group);
    if (!m_title.isEmpty())
        addEntry(group);
}

void THighlightMenu::addEntry(TMenuItem *group)
{
    QObject *owner = itemOwner();
    auto *entry = new TMenuItem(owner);
    // A title without any ASCII letter has no identifier form; its entry is
    // named after its group instead ("SettingsEntry1").
    const QString stem = m_nameStem.isEmpty() ? QString::fromLatin1(menuGroupOf(m_type).stem) +
                                                    QStringLiteral("Entry")
                                              : m_nameStem;
    entry->setObjectName(UniqueComponentName(owner, stem));
    entry->setCaption(m_title);
    entry->setCheckable(true);
    QPointer<THighlightMenu> self(this);
    entry->setOnClick([self](QObject *sender) {
        if (self)
            self->MenuItemClick(sender);
    });
    group->Add(entry);
}

TMenuItem *THighlightMenu::Entry(TMenuItem **groupOut) const
{
    if (!m_menu)
        return nullptr;
    const QString caption = GroupCaption(m_type);
    for (int i = 0; i < m_menu->Count(); ++i) {
        TMenuItem *group = m_menu->Items(i);
        if (group->text() != caption)
            continue;
        if (TMenuItem *entry = entryCaptioned(group, m_title)) {
            if (groupOut)
                *groupOut = group;
            return entry;
        }
    }
    return nullptr;
}

void THighlightMenu::SetChecked(bool checked)
{
    if (TMenuItem *entry = Entry())
        entry->setCheckedMark(checked);
}

TMenuItem *THighlightMenu::Neighbour(int step) const
{
    TMenuItem *group = nullptr;
    TMenuItem *entry = Entry(&group);
    if (!entry)
        return nullptr;
    const int n = group->Count();
    const int k = group->IndexOf(entry);
    // Entries placed by hand without a click handler are passed over, and a
    // group whose only handled entry is this one comes back to it.
    for (int i = 1; i <= n; ++i) {
        TMenuItem *target = group->Items(((k + step * i) % n + n) % n);
        if (target && target->onClick())
            return target;
    }
    return nullptr;
}

void THighlightMenu::MenuItemClick(QObject *sender)
{
    // Choosing the checked entry closes the pop-up, whose closing removes the
    // check mark. Previous and Next send no menu item, so they always open.
    if (const auto *item = exactCast<TMenuItem>(sender); item && item->checked())
        emit closeRequested();
    else
        emit openRequested();
}

void THighlightMenu::ShowPrevious()
{
    showNeighbour(-1);
}

void THighlightMenu::ShowNext()
{
    showNeighbour(1);
}

void THighlightMenu::showNeighbour(int step)
{
    if (!Entry())
        return;
    TMenuItem *target = Neighbour(step);
    emit closeRequested();
    if (target)
        target->onClick()(parent() ? parent() : this);
}
