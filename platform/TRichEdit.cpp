/*
 * Rich-text box that shares the memo's colour and scroll-bar handling and fills its document from
 * RTF through ReadRtf.
 */
#include "TRichEdit.h"

#include "RtfReader.h"

#include <QTextDocument>

TRichEdit::TRichEdit(QWidget *parent) : QTextEdit(parent)
{
    setBounds(x(), y(), 185, 89);
    setAcceptRichText(true);
    // Scroll bars start at ssNone, so none shows until ScrollBars is set.
    SetScrollStyle(this, m_scrollBars);
}

void TRichEdit::setColor(TColor color)
{
    m_color = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, color.toQColor());
    setPalette(pal);
}

void TRichEdit::setScrollBars(TScrollStyle style)
{
    if (m_scrollBars == style)
        return;
    m_scrollBars = style;
    SetScrollStyle(this, style);
}

void TRichEdit::LoadRtf(const QByteArray &rtf)
{
    ReadRtf(rtf, document());
    // Reading leaves the cursor at the end; a reader starts at the top.
    moveCursor(QTextCursor::Start);
}
