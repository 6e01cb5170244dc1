#pragma once

#include "Controls.h"
#include "TNotifyEvent.h"

#include <QComboBox>

namespace StdCtrls {
Q_NAMESPACE
enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
Q_ENUM_NS(TComboBoxStyle)
} // namespace StdCtrls

using StdCtrls::TComboBoxStyle;
using enum StdCtrls::TComboBoxStyle;

// A drop-down list. OnChange reports a choice the user made; setting ItemIndex
// or Items from code raises nothing. ItemIndex -1 means no entry is selected.
// Only csDropDown and csSimple have a line edit for free text.
class TComboBox : public QComboBox, public TControlBounds<TComboBox>
{
    Q_OBJECT
    CONTROL_BOUNDS_PROPERTIES
    Q_PROPERTY(Controls::TAnchors Anchors READ anchors WRITE setAnchors)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(bool Visible READ visibleFlag WRITE setVisible)
    Q_PROPERTY(StdCtrls::TComboBoxStyle Style READ comboStyle WRITE setComboStyle)
    Q_PROPERTY(QFont Font READ font WRITE setFont)
    Q_PROPERTY(int ItemHeight READ itemHeight WRITE setItemHeight)
    Q_PROPERTY(QStringList Items READ items WRITE setItems)
    Q_PROPERTY(int ItemIndex READ itemIndex WRITE setItemIndex)
    Q_PROPERTY(int TabOrder READ tabOrder WRITE setTabOrder)
    Q_PROPERTY(TNotifyEvent OnChange READ onChange WRITE setOnChange)

public:
    explicit TComboBox(QWidget *parent = nullptr);

    // Not named style(): that is the widget's QStyle.
    TComboBoxStyle comboStyle() const { return m_style; }
    void setComboStyle(TComboBoxStyle style);
    int itemHeight() const { return m_itemHeight; }
    void setItemHeight(int height);
    QStringList items() const;
    // Replaces the entries; the selection becomes none.
    void setItems(const QStringList &items);
    int itemIndex() const { return currentIndex(); }
    void setItemIndex(int index);
    int tabOrder() const { return m_tabOrder; }
    void setTabOrder(int order) { m_tabOrder = order; }

    TNotifyEvent onChange() const { return m_onChange; }
    void setOnChange(const TNotifyEvent &handler) { m_onChange = handler; }

    Q_INVOKABLE void Loaded();

    // Drops the list down at least as wide as its longest entry, so that no
    // entry is cut off by a narrow box.
    void showPopup() override;

private:
    void applyStyle();

    TNotifyEvent m_onChange;
    TComboBoxStyle m_style = csDropDown;
    // A list that a design builds takes its Style once the design has loaded.
    bool m_styleWaits = false;
    int m_itemHeight = 16;
    int m_tabOrder = -1;
};
