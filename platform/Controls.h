#pragma once

#include "TNotifyEvent.h"

#include <QEvent>
#include <QObject>
#include <QRect>

class QWidget;

// Enumerations shared by every control, registered so designs can name their members.
namespace Controls {
Q_NAMESPACE

enum TAnchorKind {
    akLeft = 0x1,
    akTop = 0x2,
    akRight = 0x4,
    akBottom = 0x8,
};
Q_DECLARE_FLAGS(TAnchors, TAnchorKind)
Q_FLAG_NS(TAnchors)

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
Q_ENUM_NS(TAlign)

enum TBorderStyle { bsNone, bsSingle };
Q_ENUM_NS(TBorderStyle)

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
Q_ENUM_NS(TBevelCut)

} // namespace Controls

Q_DECLARE_OPERATORS_FOR_FLAGS(Controls::TAnchors)

using Controls::TAlign;
using Controls::TAnchorKind;
using Controls::TAnchors;
using Controls::TBevelCut;
using Controls::TBorderStyle;
using enum Controls::TAnchorKind;
using enum Controls::TAlign;
using enum Controls::TBorderStyle;
using enum Controls::TBevelCut;

constexpr TAnchors DefaultAnchors{akLeft | akTop};

// Anchors and alignment for children positioned by coordinates. A child keeps
// fixed distances to the anchored edges of its parent when the parent resizes;
// an edge pair left unanchored keeps the child's centre at the same proportion.
// alTop children are stacked along the top edge at the parent's full width.
TAnchors ControlAnchors(const QWidget *control);
void SetControlAnchors(QWidget *control, TAnchors anchors);
TAlign ControlAlign(const QWidget *control);
void SetControlAlign(QWidget *control, TAlign align);

// Left/Top/Width/Height in the parent's client coordinates. Use this (rather than
// QWidget::setGeometry) for anchored children so the anchoring stays in step.
void SetControlBounds(QWidget *control, const QRect &bounds);

// The outer size of a control's parent: for a form's client area the form's
// frame size, otherwise the parent's own size.
QSize ParentOuterSize(const QWidget *control);

// Left/Top/Width/Height, Anchors and the visible flag of a control that is a
// Qt widget of its own class (a list, a button, a text box): the accessors its
// published properties name. Widget is the control's class.
template <typename Widget> class TControlBounds
{
public:
    void setLeft(int left)
    {
        self()->setBounds(left, self()->y(), self()->width(), self()->height());
    }
    void setTop(int top) { self()->setBounds(self()->x(), top, self()->width(), self()->height()); }
    void setWidth(int width)
    {
        self()->setBounds(self()->x(), self()->y(), width, self()->height());
    }
    void setHeight(int height)
    {
        self()->setBounds(self()->x(), self()->y(), self()->width(), height);
    }
    void setBounds(int left, int top, int width, int height)
    {
        self()->adjustRequestedSize(width, height);
        const QRect bounds(left, top, qMax(0, width), qMax(0, height));
        if (bounds != self()->geometry())
            SetControlBounds(self(), bounds);
    }
    TAnchors anchors() const { return ControlAnchors(self()); }
    void setAnchors(TAnchors anchors) { SetControlAnchors(self(), anchors); }
    bool visibleFlag() const { return ControlVisibleFlag(self()); }

    // A control that sizes itself declares its own adjustRequestedSize, which
    // setBounds then calls instead of this one.
    void adjustRequestedSize(int & /*width*/, int & /*height*/) {}

protected:
    Widget *self() { return static_cast<Widget *>(this); }
    const Widget *self() const { return static_cast<const Widget *>(this); }
};

// What a control publishes beyond its bounds, whatever Qt widget it is built
// on (TControl on QWidget, a jumper on QAbstractButton): alignment, the hint
// and its flags, and the click handler. Widget is the control's class.
template <typename Widget> class TControlProperties : public TControlBounds<Widget>
{
public:
    TAlign align() const { return ControlAlign(this->self()); }
    void setAlign(TAlign align) { SetControlAlign(this->self(), align); }
    bool showHint() const { return m_showHint; }
    void setShowHint(bool value) { m_showHint = value; }
    bool parentShowHint() const { return m_parentShowHint; }
    void setParentShowHint(bool value) { m_parentShowHint = value; }
    TNotifyEvent onClick() const { return m_onClick; }
    void setOnClick(const TNotifyEvent &handler) { m_onClick = handler; }

protected:
    // The hint shows as a tooltip only while ShowHint is set: the control's
    // event() hands every event here first and stops at a true answer.
    bool HintSuppressed(QEvent *event) const
    {
        if (event->type() != QEvent::ToolTip || m_showHint)
            return false;
        event->ignore();
        return true;
    }

private:
    TNotifyEvent m_onClick;
    bool m_showHint = false;
    bool m_parentShowHint = true;
};

// The published properties, written once for the controls of every Qt base.
// A class body names one of these right after Q_OBJECT, and derives from the
// template that holds the accessors. moc expands the macro as the compiler
// does: it reads this header on the same include path (AUTOMOC hands it the
// target's) and runs again when this header changes. A moc that could not
// find the header would leave the properties out without a word; the design
// reference check (tst_designref) lists every class's properties and shows it.
//
// Place and size, for every control (from TControlBounds).
#define CONTROL_BOUNDS_PROPERTIES                                                                  \
    Q_PROPERTY(int Left READ x WRITE setLeft)                                                      \
    Q_PROPERTY(int Top READ y WRITE setTop)                                                        \
    Q_PROPERTY(int Width READ width WRITE setWidth)                                                \
    Q_PROPERTY(int Height READ height WRITE setHeight)

// Bounds, alignment, anchors, the flags, the hint and OnClick (from
// TControlProperties), in the order designs and the reference list them.
#define CONTROL_PROPERTIES                                                                         \
    CONTROL_BOUNDS_PROPERTIES                                                                      \
    Q_PROPERTY(Controls::TAlign Align READ align WRITE setAlign)                                   \
    Q_PROPERTY(Controls::TAnchors Anchors READ anchors WRITE setAnchors)                           \
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)                                       \
    Q_PROPERTY(bool Visible READ visibleFlag WRITE setVisible)                                     \
    Q_PROPERTY(bool ShowHint READ showHint WRITE setShowHint)                                      \
    Q_PROPERTY(bool ParentShowHint READ parentShowHint WRITE setParentShowHint)                    \
    Q_PROPERTY(QString Hint READ toolTip WRITE setToolTip)                                         \
    Q_PROPERTY(TNotifyEvent OnClick READ onClick WRITE setOnClick)

// The visible flag as designs mean it: not hidden explicitly, whether or not
// the parent is shown yet.
bool ControlVisibleFlag(const QWidget *control);
