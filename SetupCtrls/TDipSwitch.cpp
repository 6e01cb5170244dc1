/*
 * Draws a bank of DIP switches, lets mouse and keyboard flip them, and shows each switch to
 * assistive technology. TDipSwitch::look gathers the control's state into a TDipSwitchLook, and
 * TDipSwitchGeometry derives the layout from it. RenderDipSwitch paints a fresh image from that
 * layout on every paint, and switchAt and switchRect use the same geometry, so hit tests match the
 * drawing. Every value change goes through setValue, which announces each changed switch and emits
 * valueChanged; a user's flip goes through FlipSwitch, which also raises OnClick. The first bank
 * constructed installs an accessibility factory whose grouping interface has one registered
 * check-box child per switch.
 */
#include "TDipSwitch.h"

#include "Application.h"
#include "ClassName.h"
#include "Gdi.h"
#include "TRadioPanel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

// Worked example: width 58, count 4, height 44, labelHeight 14 gives pitch 14, margin 1,
// bankHeight 30, slotTop 6, slotBottom 24 and leverHeight 9. Count is raised to at least 1 so the
// division cannot be by zero, and a label strip taller than the control leaves a bank of height 0.
TDipSwitchGeometry::TDipSwitchGeometry(const TDipSwitchLook &look)
{
    bankHeight = qMax(0, look.height - look.labelHeight);
    const int n = qMax(1, look.count);
    pitch = look.width / n;
    margin = (look.width - n * pitch) / 2;
    slotTop = bankHeight / 5;
    slotBottom = bankHeight - bankHeight / 5;
    leverHeight = (slotBottom - slotTop) / 2;
}

namespace {

// Every other pixel of the rectangle's outermost ring inverted: a dotted frame
// that shows on the body, the slot and the background alike.
void markFocus(QImage &image, const QRect &r)
{
    // The parity test inverts alternate pixels, valid() skips pixels outside the image, and the
    // XOR flips the three colour channels but leaves the top byte.
    auto invert = [&image](int x, int y) {
        if ((x + y) % 2 == 0 && image.valid(x, y))
            image.setPixel(x, y, image.pixel(x, y) ^ 0x00FFFFFFu);
    };
    for (int x = r.left(); x <= r.right(); ++x) {
        invert(x, r.top());
        // A one-row rectangle would otherwise have its row inverted twice, which undoes the first
        // inversion.
        if (r.height() > 1)
            invert(x, r.bottom());
    }
    // Starting below the top and stopping above the bottom keeps the corners, already done by the
    // row loop, from being inverted a second time.
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        invert(r.left(), y);
        if (r.width() > 1)
            invert(r.right(), y);
    }
}

} // namespace

QImage RenderDipSwitch(const TDipSwitchLook &look)
{
    // Negative sizes become 0, and a zero size gives a null image, which is returned undrawn.
    QImage image(qMax(0, look.width), qMax(0, look.height), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    const TDipSwitchGeometry g(look);
    const int W = look.width;
    const int B = g.bankHeight;
    {
        QPainter painter(&image);
        TCanvas canvas(painter);
        canvas.penColor = canvas.brushColor = look.background;
        // The background covers the whole control, label strip included, before the bank is drawn
        // over it.
        canvas.Rectangle(0, 0, W, look.height);

        const bool single = look.borderStyle == bsSingle;
        auto fill = [&](TColor color) {
            canvas.penStyle = psSolid;
            canvas.brushColor = color;
            // With a single border the outline is black; otherwise it takes the fill colour, so no
            // edge shows.
            canvas.penColor = single ? clBlack : color;
        };
        fill(look.baseColor);
        canvas.Rectangle(0, 0, W, B);
        for (int i = 0; i < look.count; ++i) {
            const int l = g.slotLeft(i);
            const int r = g.slotRight(i);
            // The slot is solid black whatever the border style.
            canvas.penStyle = psSolid;
            canvas.penColor = canvas.brushColor = clBlack;
            canvas.Rectangle(l, g.slotTop, r, g.slotBottom);
            fill(look.switchColor);
            // Bit i set puts the lever in the upper half; value 5 (binary 101) shows switches 1
            // and 3 up and switches 2 and 4 down.
            if ((look.value >> i) & 1)
                canvas.Rectangle(l, g.slotTop, r, g.slotTop + g.leverHeight);
            else
                canvas.Rectangle(l, g.slotBottom - g.leverHeight, r, g.slotBottom);
        }

        if (look.labelHeight > 0) {
            painter.setFont(look.font);
            painter.setPen(look.textColor.toQColor());
            for (int i = 0; i < look.count; ++i) {
                // The same fallback as labelText: a missing or empty label shows the switch's
                // number.
                const QString label = i < look.labels.size() && !look.labels.at(i).isEmpty()
                                          ? look.labels.at(i)
                                          : QString::number(i + 1);
                painter.drawText(QRect(g.margin + i * g.pitch, B, g.pitch, look.height - B),
                                 Qt::AlignCenter | Qt::TextSingleLine, label);
            }
        }
    }
    // This runs after the painter's block has closed, so the painter has finished with the image
    // before its pixels are edited. The frame surrounds the whole column, label included.
    if (look.focused >= 0 && look.focused < look.count)
        markFocus(image, g.column(look.focused, look.height));
    return image;
}

namespace {

// One switch as assistive technology sees it: a check box without an object
// of its own, a child of the bank's interface.
class DipSwitchPositionAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    DipSwitchPositionAccessible(TDipSwitch *bank, int index) : m_bank(bank), m_index(index) {}

    // False once the bank is destroyed, because the QPointer then reads null, and also when Count
    // has shrunk below this index.
    bool isValid() const override { return m_bank && m_index < m_bank->count(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_bank ? m_bank->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return m_bank ? QAccessible::queryAccessibleInterface(m_bank) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return m_bank->switchName(m_index);
        if (t == QAccessible::Value)
            return m_bank->isOn(m_index) ? QStringLiteral("on") : QStringLiteral("off");
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = m_bank->switchRect(m_index);
        return QRect(m_bank->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.checkable = true;
        s.checked = m_bank->isOn(m_index);
        s.focusable = true;
        s.focused = m_bank->hasFocus() && m_bank->current() == m_index;
        s.invisible = !m_bank->isVisible();
        s.disabled = !m_bank->isEnabled();
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                 : nullptr;
    }
    QStringList actionNames() const override
    {
        if (!isValid() || !m_bank->isEnabled())
            return {};
        return {toggleAction(), setFocusAction()};
    }
    void doAction(const QString &name) override
    {
        if (!isValid() || !m_bank->isEnabled())
            return;
        TDipSwitch *bank = m_bank;
        const int index = m_index;
        // Press is accepted as another name for toggle, although only toggle and set-focus are
        // listed.
        if (name == toggleAction() || name == pressAction())
            Guarded([bank, index] { bank->FlipSwitch(index); });
        else if (name == setFocusAction()) {
            // setCurrent announces the focus only when the bank already has it; otherwise setFocus
            // leads to focusInEvent, which queues the announcement.
            bank->setCurrent(index);
            bank->setFocus(Qt::OtherFocusReason);
        }
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<TDipSwitch> m_bank;
    int m_index;
};

// The bank: a grouping whose children are its switches. The switches'
// interfaces are registered with Qt's cache so that events can name them, and
// leave it with the bank's.
class DipSwitchAccessible : public QAccessibleWidget
{
public:
    explicit DipSwitchAccessible(TDipSwitch *bank) : QAccessibleWidget(bank, QAccessible::Grouping)
    {
    }
    // Deletes the registered switch interfaces so that they leave Qt's cache together with the
    // bank's.
    ~DipSwitchAccessible() override { resize(0); }

    static QAccessibleInterface *Create(const QString &className, QObject *object)
    {
        // Any other class or object gives nullptr, which leaves that object to the other
        // factories.
        if (className == QLatin1String("TDipSwitch"))
            if (auto *bank = qobject_cast<TDipSwitch *>(object))
                return new DipSwitchAccessible(bank);
        return nullptr;
    }

    TDipSwitch *bank() const { return static_cast<TDipSwitch *>(widget()); }

    int childCount() const override { return bank()->count(); }
    QAccessibleInterface *child(int index) const override
    {
        // Registers or deletes child interfaces until their number matches Count. indexOfChild
        // does not do this, so a switch not yet fetched through child gives -1 there.
        resize(bank()->count());
        if (index < 0 || index >= m_children.size())
            return nullptr;
        return QAccessible::accessibleInterface(m_children.at(index));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface *>(child));
        return m_children.indexOf(id);
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Outside every switch switchAt gives -1, and child(-1) returns nullptr.
        return child(bank()->switchAt(bank()->mapFromGlobal(QPoint(x, y))));
    }
    QAccessibleInterface *focusChild() const override
    {
        return bank()->hasFocus() ? child(bank()->current()) : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        const QString own = QAccessibleWidget::text(t);
        // Gives a name only when the widget has none of its own.
        if (t == QAccessible::Name && own.isEmpty())
            return QStringLiteral("DIP switch");
        return own;
    }

private:
    // Removing from the end and appending at the end keeps each id at the position that matches
    // its switch index.
    void resize(int count) const
    {
        while (m_children.size() > count)
            QAccessible::deleteAccessibleInterface(m_children.takeLast());
        while (m_children.size() < count)
            m_children.append(QAccessible::registerAccessibleInterface(
                new DipSwitchPositionAccessible(bank(), int(m_children.size()))));
    }

    mutable QList<QAccessible::Id> m_children;
};

void installAccessible()
{
    // Once per process: later banks find the factory already installed.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&DipSwitchAccessible::Create);
}

// Tells assistive technology that switch index changed state.
void announceChecked(TDipSwitch *bank, int index)
{
    // Only the checked flag is marked as changed; setChild names the switch the change belongs to.
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(bank, changed);
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
}

} // namespace

TDipSwitch::TDipSwitch(QWidget *parent) : TControl(parent)
{
    // Keeps the position and takes the same default size as TDipSwitchLook.
    setBounds(x(), y(), 56, 44);
    // Tab reaches the bank; a click leaves the focus where it was, as on the
    // jumper drawings.
    setFocusPolicy(Qt::TabFocus);
    installAccessible();
}

void TDipSwitch::setCount(int count)
{
    // setCount(20) gives 16 and setCount(0) gives 1; the current switch is pulled back inside the
    // new range.
    count = qBound(1, count, MaxCount);
    if (m_count == count)
        return;
    m_count = count;
    m_current = qMin(m_current, m_count - 1);
    // Re-applying the value masks off the bits of removed switches, which announces them and emits
    // valueChanged. When the count grows, the value is unchanged and nothing is announced.
    setValue(m_value);
    update();
}

void TDipSwitch::setValue(int value)
{
    // With count 4 the mask is 0xF, so 0x1F becomes 0xF; at MaxCount 16 the mask 0xFFFF still fits
    // in an int.
    value &= (1 << m_count) - 1;
    if (m_value == value)
        return;
    // The XOR marks the bits that differ: old 0101 and new 0110 give 0011, so switches at index 0
    // and 1 are announced.
    const int changed = m_value ^ value;
    m_value = value;
    update();
    for (int i = 0; i < m_count; ++i)
        if ((changed >> i) & 1)
            announceChecked(this, i);
    emit valueChanged(m_value);
}

void TDipSwitch::setLabels(const QStringList &labels)
{
    if (m_labels == labels)
        return;
    m_labels = labels;
    update();
}

void TDipSwitch::setBaseColor(TColor color)
{
    if (m_baseColor == color)
        return;
    m_baseColor = color;
    update();
}

void TDipSwitch::setSwitchColor(TColor color)
{
    if (m_switchColor == color)
        return;
    m_switchColor = color;
    update();
}

void TDipSwitch::setBorderStyle(TBorderStyle style)
{
    if (m_borderStyle == style)
        return;
    m_borderStyle = style;
    update();
}

void TDipSwitch::setCurrent(int index)
{
    // Clamped, so Left on the first switch or End on the last leaves it unchanged and returns
    // early.
    index = qBound(0, index, m_count - 1);
    if (m_current == index)
        return;
    m_current = index;
    update();
    if (hasFocus())
        announceFocus();
}

QString TDipSwitch::labelText(int index) const
{
    // QStringList::value gives an empty string past the end, so a missing label falls back to the
    // number as well.
    const QString own = m_labels.value(index);
    return own.isEmpty() ? QString::number(index + 1) : own;
}

QString TDipSwitch::switchName(int index) const
{
    const QString number = QString::number(index + 1);
    const QString label = labelText(index);
    // A label equal to its own number is not repeated in the name.
    return label == number ? QStringLiteral("switch ") + number
                           : QStringLiteral("switch %1, %2").arg(number, label);
}

int TDipSwitch::switchAt(QPoint point) const
{
    const TDipSwitchGeometry g(look());
    // Returns -1 outside the control and in the left margin; a point in the label strip still
    // counts as its switch.
    if (!rect().contains(point) || g.pitch <= 0 || point.x() < g.margin)
        return -1;
    const int index = (point.x() - g.margin) / g.pitch;
    // The right margin falls past the last column: with width 58 and count 4, x 57 gives index 4
    // and so -1.
    return index < m_count ? index : -1;
}

QRect TDipSwitch::switchRect(int index) const
{
    return TDipSwitchGeometry(look()).column(index, height());
}

void TDipSwitch::FlipSwitch(int index)
{
    if (index < 0 || index >= m_count)
        return;
    // The switch becomes current before it flips, and OnClick comes last, so its handler sees the
    // new Value.
    setCurrent(index);
    setValue(m_value ^ (1 << index));
    // Calls the base Click directly; the virtual Click below calls FlipSwitch, so calling it here
    // would recurse.
    TControl::Click();
}

void TDipSwitch::Click()
{
    FlipSwitch(m_current);
}

TDipSwitchLook TDipSwitch::look() const
{
    TDipSwitchLook look;
    look.width = width();
    look.height = height();
    look.count = m_count;
    look.value = m_value;
    look.labels = m_labels;
    look.font = font();
    // The label strip is one line of the control's font high.
    look.labelHeight = QFontMetrics(look.font).height();
    look.textColor = TColor::fromQColor(palette().color(foregroundRole()));
    look.borderStyle = m_borderStyle;
    look.baseColor = m_baseColor;
    look.switchColor = m_switchColor;
    // Only a parent of exactly that class supplies the background colour; any other keeps the
    // default.
    if (const auto *panel = exactCast<TRadioPanel>(parent()))
        look.background = panel->color();
    // The focus frame is drawn only while the bank has the focus.
    look.focused = hasFocus() ? m_current : -1;
    return look;
}

void TDipSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The whole image is rendered again on every paint; the event's region is not used.
    painter.drawImage(0, 0, RenderDipSwitch(look()));
}

void TDipSwitch::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = switchAt(event->position().toPoint());
    event->accept();
}

void TDipSwitch::mouseReleaseEvent(QMouseEvent *event)
{
    // A click flips the switch it was pressed and released on.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // Resetting to -1 makes a second release, or a release with no left press before it, flip
    // nothing.
    const int pressed = std::exchange(m_pressed, -1);
    if (pressed >= 0 && switchAt(event->position().toPoint()) == pressed)
        Guarded([this, pressed] { FlipSwitch(pressed); });
}

void TDipSwitch::keyPressEvent(QKeyEvent *event)
{
    // Keypad arrows count as unmodified; keys with any other modifier are left to the base class.
    if (event->modifiers() != Qt::NoModifier && event->modifiers() != Qt::KeypadModifier) {
        TControl::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Space:
        // Holding Space down does not keep flipping.
        if (!event->isAutoRepeat())
            Guarded([this] { Click(); });
        break;
    case Qt::Key_Left:
        setCurrent(m_current - 1);
        break;
    case Qt::Key_Right:
        setCurrent(m_current + 1);
        break;
    case Qt::Key_Home:
        setCurrent(0);
        break;
    case Qt::Key_End:
        setCurrent(m_count - 1);
        break;
    default:
        // Returns without accepting, so the base class decides what becomes of the key.
        TControl::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TDipSwitch::focusInEvent(QFocusEvent *event)
{
    TControl::focusInEvent(event);
    update();
    // Qt reports the focus on the bank after this returns; the switch's own
    // report must come after it to be the one a screen reader speaks.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The focus may have moved away before the queued call runs, and then no announcement
            // is made.
            if (hasFocus())
                announceFocus();
        },
        Qt::QueuedConnection);
}

void TDipSwitch::focusOutEvent(QFocusEvent *event)
{
    TControl::focusOutEvent(event);
    // Repaints so the focus frame disappears.
    update();
}

void TDipSwitch::announceFocus()
{
    QAccessibleEvent event(this, QAccessible::Focus);
    // Names the current switch as the focused child of the bank's interface.
    event.setChild(m_current);
    QAccessible::updateAccessibility(&event);
}
