#include "TComboBox.h"

#include "Application.h"
#include "TComponent.h"

#include <QAbstractItemView>
#include <QStyle>
#include <QStyledItemDelegate>

TComboBox::TComboBox(QWidget *parent) : QComboBox(parent), m_styleWaits(IsLoadingWithin(parent))
{
    // Designs mostly ask for csDropDownList: a line edit built for the default
    // style and dropped again would be most of the list's start-up cost.
    applyStyle();
    setBounds(x(), y(), 145, 21);
    // activated comes from the user's choice only, never from code.
    connect(this, &QComboBox::activated, this, [this] {
        Guarded([this] {
            if (m_onChange)
                m_onChange(this);
        });
    });
}

void TComboBox::setComboStyle(TComboBoxStyle style)
{
    if (m_style == style)
        return;
    m_style = style;
    applyStyle();
}

void TComboBox::applyStyle()
{
    // csDropDown and csSimple take free text; the other styles only pick from the list.
    const bool editable = m_style == csDropDown || m_style == csSimple;
    if (m_styleWaits || editable == isEditable())
        return;
    const int index = currentIndex();
    setEditable(editable);
    setCurrentIndex(index);
}

void TComboBox::Loaded()
{
    m_styleWaits = false;
    applyStyle();
}

void TComboBox::setItemHeight(int height)
{
    m_itemHeight = height;
}

QStringList TComboBox::items() const
{
    QStringList list;
    for (int i = 0; i < count(); ++i)
        list << itemText(i);
    return list;
}

void TComboBox::setItems(const QStringList &items)
{
    clear();
    addItems(items);
    // Adding to an empty list selects its first entry; a fresh list selects nothing.
    setCurrentIndex(-1);
}

void TComboBox::setItemIndex(int index)
{
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

void TComboBox::showPopup()
{
    QAbstractItemView *list = view();
    // The style's drop-down draws what follows a tab in a shortcut column that
    // has no width, cutting it off. Entries laid out in columns by tabs get a
    // plain item view, which expands the tabs, and a list wide enough for them.
    bool tabbed = false;
    for (int i = 0; i < count() && !tabbed; ++i)
        tabbed = itemText(i).contains(QLatin1Char('\t'));
    if (tabbed && !qobject_cast<QStyledItemDelegate *>(list->itemDelegate()))
        list->setItemDelegate(new QStyledItemDelegate(list));
    const int scrollBar =
        count() > maxVisibleItems() ? list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    // The drop-down window takes its geometry from the box; a minimum width is
    // what widens it.
    const int wanted =
        qMax(width(), list->sizeHintForColumn(0) + 2 * list->frameWidth() + scrollBar);
    if (QWidget *dropDown = list->parentWidget())
        dropDown->setMinimumWidth(wanted);
    QComboBox::showPopup();
}
