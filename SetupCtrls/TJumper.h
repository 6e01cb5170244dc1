#pragma once

#include "Controls.h"
#include "JumperTypes.h"
#include "TColor.h"
#include "TNotifyEvent.h"

#include <QAbstractButton>
#include <QImage>
#include <QPair>

// Everything a jumper drawing depends on.
struct TJumperLook
{
    int width = 34; // the control's size
    int height = 18;
    int pins = 2;                // 2 or 3
    bool closed = false;         // two pins: cap fitted
    TJumperState state = jsOpen; // three pins: cap position
    TOrientationType orientation = otUp;
    TBorderStyle borderStyle = bsSingle;
    TColor baseColor = clGray;
    TColor pinColor = clYellow;
    TColor jumperColor = clMaroon;
    TColor background = clBtnFace;
    bool focused = false; // marked with a dotted frame
};

// The drawing as the control shows it: drawn unturned, then turned to its
// orientation, then framed when focused. Vertical orientations give an image
// of height x width.
QImage RenderJumper(const TJumperLook &look);
// Turns an unturned drawing to the orientation (otUp keeps it as it is).
QImage TurnJumperDrawing(const QImage &drawing, TOrientationType orientation);

// What both jumper drawings share: colours, orientation, border and painting,
// and the words a screen reader says of them. The concrete classes declare
// the design properties in their own order. A drawing is a button: Tab
// reaches it, and a click or Space switches it; a click leaves the focus
// where it was.
class TJumper : public QAbstractButton, public TControlProperties<TJumper>
{
    Q_OBJECT
    CONTROL_PROPERTIES

public:
    explicit TJumper(QWidget *parent = nullptr);

    // A click as the user makes it: switches the drawing, then runs OnClick.
    void Click();

    TColor baseColor() const { return m_baseColor; }
    void setBaseColor(TColor color);
    TColor pinColor() const { return m_pinColor; }
    void setPinColor(TColor color);
    TColor jumperColor() const { return m_jumperColor; }
    void setJumperColor(TColor color);
    TOrientationType orientation() const { return m_orientation; }
    void setOrientation(TOrientationType orientation);
    TBorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(TBorderStyle style);

    bool swapPending() const { return m_swapPending; }
    bool paintedOnce() const { return m_paintedOnce; }

    // The colour behind the header: an option-group panel's colour, else button face.
    TColor backgroundColor() const;
    TJumperLook look() const;

    // Where the cap sits, as a number the concrete class defines: 0 or 1
    // (closed) for two pins, the TJumperState for three.
    virtual int capPosition() const = 0;
    // The centres of the two end pins in the parent's coordinates, after the
    // turn: the one drawn on the left first.
    QPair<QPoint, QPoint> endPins() const;
    // The text of the label printed beside a pin: the nearest label among the
    // jumper's siblings, if it is nearer to that pin than to the other end.
    // Empty when there is none.
    QString labelAt(QPoint pin, QPoint otherEnd) const;
    // What a screen reader calls the drawing: "IRQT jumper", "TST/BEN jumper",
    // from the labels beside it; "Jumper" when it has none.
    virtual QString SpokenName() const = 0;
    // Where the cap sits, in words: "closed", "cap on BEN".
    virtual QString StateWords() const = 0;

protected:
    virtual void fillLook(TJumperLook &look) const = 0;
    // What a click changes, before OnClick runs.
    virtual void Switch() = 0;
    // Repaints, and tells assistive technology where the cap went: at once
    // for a change made from outside, after OnClick for a click, so that a
    // cap that a click handler moves on is told once, where it ends up.
    void StateChanged();
    // What a paint does before drawing: exchanges Width and Height after a
    // change of axis, once the jumper has been painted, and marks it painted.
    void PreparePaint();
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void Announce();

    TColor m_baseColor = clGray;
    TColor m_pinColor = clYellow;
    TColor m_jumperColor = clMaroon;
    TOrientationType m_orientation = otUp;
    TBorderStyle m_borderStyle = bsSingle;
    int m_announced = 0; // both drawings start with the cap off: position 0
    bool m_clicking = false;
    bool m_swapPending = false;
    bool m_paintedOnce = false;
};
