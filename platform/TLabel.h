#pragma once

#include "Controls.h"

#include <QLabel>

// A caption on a form or panel. With AutoSize (the default) it takes the size
// of its text in its font; the text is drawn from the top left corner.
class TLabel : public QLabel, public TControlBounds<TLabel>
{
    Q_OBJECT
    CONTROL_BOUNDS_PROPERTIES
    Q_PROPERTY(Controls::TAnchors Anchors READ anchors WRITE setAnchors)
    Q_PROPERTY(bool AutoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QFont Font READ font WRITE setFont)
    Q_PROPERTY(bool Transparent READ transparent WRITE setTransparent)
    Q_PROPERTY(bool Visible READ visibleFlag WRITE setVisible)

public:
    explicit TLabel(QWidget *parent = nullptr);

    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool value);
    QString caption() const { return text(); }
    void setCaption(const QString &caption);
    bool transparent() const { return m_transparent; }
    void setTransparent(bool value);

    // The size the text needs in the current font.
    QSize textSize() const;

    // A hidden label measures its text when it is shown or its size is read,
    // so that a design's many hidden labels cost nothing at start-up. These
    // reads measure first; through a QWidget pointer, call EnsureMeasured().
    int width() const { return EnsureMeasured()->QLabel::width(); }
    int height() const { return EnsureMeasured()->QLabel::height(); }
    QSize size() const { return EnsureMeasured()->QLabel::size(); }
    QRect geometry() const { return EnsureMeasured()->QLabel::geometry(); }
    QRect rect() const { return EnsureMeasured()->QLabel::rect(); }
    QSize sizeHint() const override { return EnsureMeasured()->QLabel::sizeHint(); }
    const TLabel *EnsureMeasured() const;

    Q_INVOKABLE void Loaded();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void adjustBounds();
    void measure();

    bool m_autoSize = true;
    bool m_measurePending = false;
    bool m_transparent = false;
};
