#pragma once

#include "Controls.h"
#include "TColor.h"

#include <QPlainTextEdit>

namespace TextBoxes {
Q_NAMESPACE
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
Q_ENUM_NS(TScrollStyle)
} // namespace TextBoxes

using TextBoxes::TScrollStyle;
using enum TextBoxes::TScrollStyle;

// Scroll bars of a text box as the style word asks for them.
void SetScrollStyle(QAbstractScrollArea *box, TScrollStyle style);

// A multi-line plain-text box: one entry of Lines per line.
class TMemo : public QPlainTextEdit, public TControlBounds<TMemo>
{
    Q_OBJECT
    CONTROL_BOUNDS_PROPERTIES
    Q_PROPERTY(Controls::TAnchors Anchors READ anchors WRITE setAnchors)
    Q_PROPERTY(bool Visible READ visibleFlag WRITE setVisible)
    Q_PROPERTY(QFont Font READ font WRITE setFont)
    Q_PROPERTY(TColor Color READ color WRITE setColor)
    Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(TextBoxes::TScrollStyle ScrollBars READ scrollBars WRITE setScrollBars)
    Q_PROPERTY(QStringList Lines READ lines WRITE setLines)

public:
    explicit TMemo(QWidget *parent = nullptr);

    TColor color() const { return m_color; }
    void setColor(TColor color);
    TScrollStyle scrollBars() const { return m_scrollBars; }
    void setScrollBars(TScrollStyle style);

    QStringList lines() const;
    void setLines(const QStringList &lines);
    // Appends one line.
    void Add(const QString &line);
    void Clear() { clear(); }

private:
    TColor m_color = clWindow;
    TScrollStyle m_scrollBars = ssNone;
};
