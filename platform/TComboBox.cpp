#include "TComboBox.h"

#include "Application.h"
#include "TComponent.h"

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

void TComboBox::setBounds(int left, int top, int width, int height)
{
    const QRect bounds(left, top, qMax(0, width), qMax(0, height));
    if (bounds != geometry())
        SetControlBounds(this, bounds);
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
