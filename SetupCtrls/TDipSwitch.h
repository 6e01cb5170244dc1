#pragma once

#include "Controls.h"
#include "TColor.h"
#include "TControl.h"

#include <QFont>
#include <QImage>
#include <QStringList>

// Everything a DIP-switch bank's drawing depends on.
struct TDipSwitchLook
{
    int width = 56; // the control's size
    int height = 44;
    int count = 4;
    int value = 0;       // switch i is on when bit i is set
    int labelHeight = 0; // the strip beneath the bank that holds the labels
    QStringList labels;  // one per switch; a missing or empty one shows the number
    QFont font;
    TColor textColor = clBlack;
    TBorderStyle borderStyle = bsSingle;
    TColor baseColor = clBlue;
    TColor switchColor = clWhite;
    TColor background = clBtnFace;
    int focused = -1; // the switch marked with a dotted frame, -1 none
};

// Where the parts of a bank lie. The bank is the control less the label strip;
// it is divided into `count` columns of equal width, centred, one per switch.
struct TDipSwitchGeometry
{
    int bankHeight = 0;
    int pitch = 0;  // column width
    int margin = 0; // left of the first column
    int slotTop = 0;
    int slotBottom = 0;
    int leverHeight = 0;

    explicit TDipSwitchGeometry(const TDipSwitchLook &look);
    // Column of switch i, from the top of the bank to the bottom of its label.
    QRect column(int i, int height) const { return QRect(margin + i * pitch, 0, pitch, height); }
    int slotLeft(int i) const { return margin + i * pitch + pitch / 4; }
    int slotRight(int i) const { return margin + (i + 1) * pitch - pitch / 4; }
};

// The drawing as the control shows it. Body: a rectangle over the whole bank
// in BaseColor. Each switch: a black slot in the middle of its column, a lever
// filling the upper half of the slot when on, the lower half when off; beneath
// the bank its label, centred in the column. Outlines are black with a single
// border and in the fill colour with none.
QImage RenderDipSwitch(const TDipSwitchLook &look);

// A bank of DIP switches, such as sets a board's base address. Value holds the
// switches as one number, switch 1 in its lowest bit. A click on a switch, or
// Space on the current one, flips it and raises OnClick. Tab reaches the bank,
// Left and Right (Home and End) choose the current switch. A screen reader
// sees one check box per switch, "switch 3".
class TDipSwitch : public TControl
{
    Q_OBJECT
    Q_PROPERTY(int Count READ count WRITE setCount)
    Q_PROPERTY(int Value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QStringList Labels READ labels WRITE setLabels)
    Q_PROPERTY(TColor BaseColor READ baseColor WRITE setBaseColor)
    Q_PROPERTY(TColor SwitchColor READ switchColor WRITE setSwitchColor)
    Q_PROPERTY(Controls::TBorderStyle BorderStyle READ borderStyle WRITE setBorderStyle)

public:
    static constexpr int MaxCount = 16;

    explicit TDipSwitch(QWidget *parent = nullptr);

    int count() const { return m_count; }
    // Clamped to 1..MaxCount; the switches that go are turned off.
    void setCount(int count);
    int value() const { return m_value; }
    // Bits beyond Count are dropped.
    void setValue(int value);
    QStringList labels() const { return m_labels; }
    void setLabels(const QStringList &labels);
    TColor baseColor() const { return m_baseColor; }
    void setBaseColor(TColor color);
    TColor switchColor() const { return m_switchColor; }
    void setSwitchColor(TColor color);
    TBorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(TBorderStyle style);

    bool isOn(int index) const { return index >= 0 && index < m_count && (m_value >> index) & 1; }
    // The switch that Space flips; it carries the focus frame.
    int current() const { return m_current; }
    void setCurrent(int index);
    // The label shown beneath switch index: its own, or its number.
    QString labelText(int index) const;
    // "switch 3", with the label when it is not the number: "switch 3, A6".
    QString switchName(int index) const;
    // The switch under a point of the control, -1 none.
    int switchAt(QPoint point) const;
    // Switch index's column in the control.
    QRect switchRect(int index) const;

    // A user's flip of one switch: it becomes the current one, and OnClick follows.
    void FlipSwitch(int index);
    // Flips the current switch.
    void Click() override;

    TDipSwitchLook look() const;

signals:
    void valueChanged(int value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Tells assistive technology which switch has the focus.
    void announceFocus();

    int m_count = 4;
    int m_value = 0;
    QStringList m_labels;
    TColor m_baseColor = clBlue;
    TColor m_switchColor = clWhite;
    TBorderStyle m_borderStyle = bsSingle;
    int m_current = 0;
    int m_pressed = -1;
};
