#pragma once

#include "Controls.h"
#include "TMemo.h"

#include <QTextEdit>

// A read-only or editable rich-text box whose content comes from RTF.
class TRichEdit : public QTextEdit, public TControlBounds<TRichEdit>
{
    Q_OBJECT
    CONTROL_BOUNDS_PROPERTIES
    Q_PROPERTY(Controls::TAnchors Anchors READ anchors WRITE setAnchors)
    Q_PROPERTY(bool Visible READ visibleFlag WRITE setVisible)
    Q_PROPERTY(TColor Color READ color WRITE setColor)
    Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(TextBoxes::TScrollStyle ScrollBars READ scrollBars WRITE setScrollBars)

public:
    explicit TRichEdit(QWidget *parent = nullptr);

    TColor color() const { return m_color; }
    void setColor(TColor color);
    TScrollStyle scrollBars() const { return m_scrollBars; }
    void setScrollBars(TScrollStyle style);

    // Replaces the content with the document the RTF text describes.
    void LoadRtf(const QByteArray &rtf);

private:
    TColor m_color = clWindow;
    TScrollStyle m_scrollBars = ssNone;
};
