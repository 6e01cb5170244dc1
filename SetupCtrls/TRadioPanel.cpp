/*
 * Implements the option-group panel and keeps its focus notifications in step with the
 * application. A single focus watcher, made by the first panel's constructor, follows
 * QApplication::focusChanged. It turns each focus move inside a window into OnExit calls for the
 * panels left and OnEnter calls for the panels entered. The panel collects its Tab-reachable
 * children for the pop-up's tab chain. It closes one two-pin jumper at a time, takes its colour
 * from its parent while ParentColor is set, and paints its border and bevels inwards before
 * filling the rest.
 */
#include "TRadioPanel.h"

#include "Application.h"
#include "ClassName.h"
#include "SetupAccessible.h"
#include "TComponent.h"
#include "TForm.h"
#include "TTwoJumper.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPlainTextEdit>
#include <algorithm>
#include <climits>

namespace {

// Turns the application's focus changes into the panels' enter and exit
// events. Like a form that remembers its focused control, every window keeps
// the widget that last had the focus in it, so leaving a window and coming back
// is no move at all, and moves inside a window are measured from that widget.
class PanelFocusWatcher : public QObject
{
public:
    // Makes the watcher once, as a child of qApp, so it lasts as long as the application. Before a
    // QApplication exists it does nothing, and a later panel's constructor tries again.
    static void ensure()
    {
        static PanelFocusWatcher *watcher = nullptr;
        if (watcher || !qApp)
            return;
        watcher = new PanelFocusWatcher(qApp);
        connect(qApp, &QApplication::focusChanged, watcher, &PanelFocusWatcher::focusChanged);
    }

private:
    explicit PanelFocusWatcher(QObject *parent) : QObject(parent) {}

    // Walks up the parent chain from widget, so a null widget gives an empty list.
    static QList<QPointer<TRadioPanel>> panelsAround(QWidget *widget)
    {
        QList<QPointer<TRadioPanel>> panels; // innermost first
        for (QWidget *w = widget; w; w = w->parentWidget()) {
            if (auto *panel = qobject_cast<TRadioPanel *>(w))
                panels.append(panel);
        }
        return panels;
    }

    // Focus leaving the application (now is null) is ignored, so the window keeps its remembered
    // widget. The first move seen in a window starts from old only if old was in that window. When
    // focus comes back to the widget the window remembers, previous equals now and nothing is
    // raised.
    void focusChanged(QWidget *old, QWidget *now)
    {
        if (!now)
            return;
        QWidget *window = now->window();
        auto it = m_lastFocus.find(window);
        if (it == m_lastFocus.end()) {
            connect(window, &QObject::destroyed, this,
                    [this](QObject *w) { m_lastFocus.remove(w); });
            it = m_lastFocus.insert(window, old && old->window() == window ? old : nullptr);
        }
        QWidget *previous = it.value();
        it.value() = now;
        if (previous == now)
            return;

        // A panel in both lists is neither left nor entered. For example, moving from a jumper in
        // panel B, nested in A, to another control of A raises only B's OnExit. Exits run
        // innermost first, and entries run outermost first.
        const QList<QPointer<TRadioPanel>> left = panelsAround(previous);
        const QList<QPointer<TRadioPanel>> entered = panelsAround(now);
        for (const QPointer<TRadioPanel> &panel : left) {
            if (panel && !entered.contains(panel) && panel->onExit())
                Guarded([&panel] { panel->onExit()(panel); });
        }
        for (auto p = entered.crbegin(); p != entered.crend(); ++p) {
            const QPointer<TRadioPanel> &panel = *p;
            if (panel && !left.contains(panel) && panel->onEnter())
                Guarded([&panel] { panel->onEnter()(panel); });
        }
    }

    // Keyed by object: when a window is destroyed it is no longer a widget.
    QHash<const QObject *, QPointer<QWidget>> m_lastFocus;
};

} // namespace

// Starts at 194×100 and hidden, as it shows only once hosted.
TRadioPanel::TRadioPanel(QWidget *parent) : TControl(parent)
{
    setBounds(x(), y(), 194, 100);
    setVisible(false);
    PanelFocusWatcher::ensure();
    SetupAccessible::Install();
}

// Only direct, non-window children with Tab focus count. A missing, non-integer or negative
// TabOrder ranks last, and the stable sort keeps child order among equal ranks: TabOrder 2, none,
// 0 gives 0, 2, none.
QList<QWidget *> TRadioPanel::TabControls() const
{
    QList<QWidget *> controls;
    for (QObject *child : children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && !w->isWindow() && (w->focusPolicy() & Qt::TabFocus))
            controls.append(w);
    }
    auto rank = [](const QWidget *w) {
        bool ok = false;
        const int order = w->property("TabOrder").toInt(&ok);
        return ok && order >= 0 ? order : INT_MAX;
    };
    std::stable_sort(controls.begin(), controls.end(),
                     [&](const QWidget *a, const QWidget *b) { return rank(a) < rank(b); });
    return controls;
}

// Before hosting, the anchors are only stored, and setHosted applies them.
void TRadioPanel::setFinalAnchors(TAnchors anchors)
{
    m_finalAnchors = anchors;
    if (m_hosted)
        setAnchors(anchors);
}

// Setting false only clears the flag and leaves the current anchors.
void TRadioPanel::setHosted(bool hosted)
{
    m_hosted = hosted;
    if (hosted) {
        setAnchors(m_finalAnchors);
        SetupAccessible::PanelHosted(this);
    }
}

void TRadioPanel::setPopupMemo(QPlainTextEdit *memo)
{
    m_popupMemo = memo;
    if (memo)
        memo->setAccessibleName(QStringLiteral("Explanation"));
}

void TRadioPanel::setBevelInner(TBevelCut cut)
{
    if (m_bevelInner == cut)
        return;
    m_bevelInner = cut;
    update();
}

void TRadioPanel::setBevelOuter(TBevelCut cut)
{
    if (m_bevelOuter == cut)
        return;
    m_bevelOuter = cut;
    update();
}

void TRadioPanel::setBevelWidth(int width)
{
    // The width is at least 1, so a raised or lowered bevel always draws a line.
    width = qMax(1, width);
    if (m_bevelWidth == width)
        return;
    m_bevelWidth = width;
    update();
}

void TRadioPanel::setBorderWidth(int width)
{
    // A border width of 0 adds no band.
    width = qMax(0, width);
    if (m_borderWidth == width)
        return;
    m_borderWidth = width;
    update();
}

void TRadioPanel::setBorderStyle(TBorderStyle style)
{
    if (m_borderStyle == style)
        return;
    m_borderStyle = style;
    update();
}

// While ParentColor is set, the colour comes from the form whose client area is the parent, then
// from the parent's Color property, and otherwise falls back to the panel's own colour.
TColor TRadioPanel::color() const
{
    if (!m_parentColor)
        return m_color;
    if (const TForm *form = TForm::formOfClientArea(parentWidget()))
        return form->color();
    if (parentWidget()) {
        const QVariant v = parentWidget()->property("Color");
        if (v.canConvert<TColor>())
            return v.value<TColor>();
    }
    return m_color;
}

void TRadioPanel::setColor(TColor color)
{
    // The same colour still repaints when ParentColor was on, because setting it clears
    // ParentColor.
    if (m_color == color && !m_parentColor)
        return;
    m_color = color;
    m_parentColor = false;
    update();
}

void TRadioPanel::setParentColor(bool value)
{
    if (m_parentColor == value)
        return;
    m_parentColor = value;
    update();
}

void TRadioPanel::setTabStop(bool value)
{
    m_tabStop = value;
    setFocusPolicy(value ? Qt::TabFocus : Qt::NoFocus);
}

// A null jumper opens every jumper. The handler gets the jumper and runs only if some state
// actually changed.
void TRadioPanel::SelectJumper(TTwoJumper *jumper)
{
    bool changed = false;
    for (QObject *child : children()) {
        auto *j = exactCast<TTwoJumper>(child);
        if (!j)
            continue;
        const bool closed = j == jumper;
        if (j->closed() != closed)
            changed = true;
        j->setClosed(closed);
    }
    if (changed && m_onRadioChange)
        m_onRadioChange(jumper);
}

void TRadioPanel::PreparePaint()
{
    // A panel painted in the designing state hides itself once.
    if (IsDesigning(this) && !m_designHidden) {
        m_designHidden = true;
        setVisible(false);
    }
}

// Each band shrinks r by one pixel per line, and the remainder is filled with the face colour. A
// 194×100 panel with bsSingle, a raised outer bevel of width 1 and no border or inner bevel is
// filled over 190×96.
void TRadioPanel::paintEvent(QPaintEvent *)
{
    PreparePaint();
    QPainter painter(this);
    QRect r = rect();
    const QPalette pal = palette();
    // One line per pixel of width, light above and left for a raised edge.
    auto frame = [&](QColor topLeft, QColor bottomRight, int width) {
        // Stops once r is empty, so a wide band on a small panel draws nothing inverted.
        for (int i = 0; i < width && r.width() > 0 && r.height() > 0; ++i) {
            painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
            painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
            painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
            painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
            r.adjust(1, 1, -1, -1);
        }
    };
    auto bevel = [&](TBevelCut cut) {
        const QColor light = pal.color(QPalette::Light);
        const QColor dark = pal.color(QPalette::Dark);
        const QColor face = color().toQColor();
        // bvNone matches no case and takes no width.
        if (cut == bvRaised)
            frame(light, dark, m_bevelWidth);
        else if (cut == bvLowered)
            frame(dark, light, m_bevelWidth);
        else if (cut == bvSpace)
            frame(face, face, m_bevelWidth);
    };
    if (m_borderStyle == bsSingle)
        frame(Qt::black, Qt::black, 1);
    bevel(m_bevelOuter);
    const QColor face = color().toQColor();
    frame(face, face, m_borderWidth);
    bevel(m_bevelInner);
    painter.fillRect(r, face);
}
