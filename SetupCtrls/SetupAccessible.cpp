#include "SetupAccessible.h"

#include "Application.h"
#include "ClassName.h"
#include "TBoardHighlight.h"
#include "TForm.h"
#include "TPopupForm.h"
#include "TRadioPanel.h"
#include "TThreeJumper.h"
#include "TTwoJumper.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <array>

namespace {

// The hidden child of a two-pin jumper or an option group that speaks a
// change in words ("IRQT jumper, closed", "Software Enabled"): a screen
// reader reads out a notification shown.
const QLatin1String kNoticeName("Notice");
// The hidden label that names an option group's list.
const QLatin1String kListLabelName("ListLabel");

bool isParkedPanel(const QObject *object)
{
    const auto *panel = exactCast<TRadioPanel>(object);
    return panel && !panel->hosted();
}

// A text set on the widget itself wins over the component's own words.
QString textSetOn(const QWidget *widget, QAccessible::Text t)
{
    return t == QAccessible::Name          ? widget->accessibleName()
           : t == QAccessible::Description ? widget->accessibleDescription()
                                           : QString();
}

// A window's client area, without the option groups still parked on it.
class ClientArea : public QAccessibleWidget
{
public:
    explicit ClientArea(QWidget *widget) : QAccessibleWidget(widget) {}

    int childCount() const override { return shown().size(); }
    QAccessibleInterface *child(int index) const override { return shown().value(index); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return shown().indexOf(const_cast<QAccessibleInterface *>(child));
    }

private:
    QList<QAccessibleInterface *> shown() const
    {
        QList<QAccessibleInterface *> children;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface *c = QAccessibleWidget::child(i);
            if (c && !isParkedPanel(c->object()))
                children << c;
        }
        return children;
    }
};

// A jumper of either kind: named in the board's words, its state as its
// description.
class JumperWidget : public QAccessibleWidget
{
public:
    JumperWidget(TJumper *jumper, QAccessible::Role role) : QAccessibleWidget(jumper, role) {}

    QString text(QAccessible::Text t) const override
    {
        const QString set = textSetOn(widget(), t);
        if (!set.isEmpty())
            return set;
        const auto *jumper = static_cast<const TJumper *>(widget());
        if (t == QAccessible::Name)
            return jumper->SpokenName();
        if (t == QAccessible::Description || t == QAccessible::Value)
            return jumper->StateWords();
        return QAccessibleWidget::text(t);
    }
};

// A two-pin jumper: a check box named by its label, checked while closed.
class JumperCheckBox : public JumperWidget
{
public:
    explicit JumperCheckBox(TTwoJumper *jumper) : JumperWidget(jumper, QAccessible::CheckBox) {}

    TTwoJumper *jumper() const { return static_cast<TTwoJumper *>(widget()); }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = jumper()->closed();
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (widget()->isEnabled())
            names = QStringList{toggleAction(), pressAction()} + names;
        return names;
    }

    void doAction(const QString &actionName) override
    {
        if ((actionName == toggleAction() || actionName == pressAction()) && widget()->isEnabled())
            jumper()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

class JumperPlaces;

// One place of a three-pin jumper's cap: a radio button that has no widget
// of its own.
class JumperPlace : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    JumperPlace(TThreeJumper *jumper, TJumperState place) : m_jumper(jumper), m_place(place) {}

    bool isValid() const override { return m_jumper; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return m_jumper ? QAccessible::queryAccessibleInterface(m_jumper.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::RadioButton; }
    void setText(QAccessible::Text, const QString &) override {}

    QString text(QAccessible::Text t) const override
    {
        if (m_jumper && t == QAccessible::Name)
            return m_jumper->PositionWords(m_place);
        return {};
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!m_jumper)
            return s;
        const bool here = m_jumper->jumperState() == m_place;
        s.checkable = true;
        s.checked = here;
        s.focusable = true;
        s.focused = here && m_jumper->hasFocus();
        s.invisible = !m_jumper->isVisible();
        s.disabled = !m_jumper->isEnabled();
        return s;
    }

    QRect rect() const override
    {
        // The pair the cap joins: the half of the drawing at that end pin.
        if (!m_jumper)
            return {};
        QRect r(m_jumper->mapToGlobal(QPoint(0, 0)), m_jumper->size());
        if (m_place == jsOpen)
            return r;
        const auto [left, right] = m_jumper->endPins();
        const QPoint pin =
            m_jumper->mapToGlobal((m_place == jsLeft ? left : right) - m_jumper->pos());
        const QPoint mid = r.center();
        if (IsVertical(m_jumper->orientation()))
            return pin.y() < mid.y() ? r.adjusted(0, 0, 0, -r.height() / 2)
                                     : r.adjusted(0, r.height() / 2, 0, 0);
        return pin.x() < mid.x() ? r.adjusted(0, 0, -r.width() / 2, 0)
                                 : r.adjusted(r.width() / 2, 0, 0, 0);
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }

    QStringList actionNames() const override
    {
        return m_jumper && m_jumper->isEnabled() ? QStringList{pressAction()} : QStringList{};
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    // Pressed, the place gets the cap: the jumper is clicked on until the cap
    // is there, so its click handler runs as for a user's clicks.
    void doAction(const QString &actionName) override
    {
        if (actionName != pressAction() || !m_jumper || !m_jumper->isEnabled())
            return;
        for (int i = 0; i < 3 && m_jumper && m_jumper->jumperState() != m_place; ++i)
            m_jumper->click();
    }

private:
    QPointer<TThreeJumper> m_jumper;
    TJumperState m_place;
};

// A three-pin jumper: a grouping of its cap's places.
class JumperPlaces : public JumperWidget
{
public:
    explicit JumperPlaces(TThreeJumper *jumper) : JumperWidget(jumper, QAccessible::Grouping) {}

    ~JumperPlaces() override
    {
        for (QAccessible::Id id : m_ids) {
            if (id)
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    TThreeJumper *jumper() const { return static_cast<TThreeJumper *>(widget()); }

    // The places in child order: the cap on the pair drawn left, on the pair
    // drawn right, and off where the jumper allows it.
    static int indexOf(TJumperState place)
    {
        return place == jsLeft ? 0 : place == jsRight ? 1 : 2;
    }

    int childCount() const override { return jumper()->allowOpen() ? 3 : 2; }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        static constexpr std::array<TJumperState, 3> places{jsLeft, jsRight, jsOpen};
        QAccessible::Id &id = m_ids[index];
        if (!id)
            id = QAccessible::registerAccessibleInterface(new JumperPlace(jumper(), places[index]));
        return QAccessible::accessibleInterface(id);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            if (m_ids[i] && QAccessible::accessibleInterface(m_ids[i]) == child)
                return i;
        }
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = 0; i < 2; ++i) {
            if (QAccessibleInterface *c = child(i); c && c->rect().contains(x, y))
                return c;
        }
        return nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        return jumper()->hasFocus() ? child(indexOf(jumper()->jumperState())) : nullptr;
    }

    // The focus lies with the place the cap sits on.
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focused = false;
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction() && widget()->isEnabled())
            jumper()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    mutable std::array<QAccessible::Id, 3> m_ids{};
};

QAccessible::UpdateHandler updateHandler = nullptr;

bool listened()
{
    return updateHandler || QAccessible::isActive();
}

void send(QAccessibleEvent *event)
{
    if (updateHandler)
        updateHandler(event);
    else
        QAccessible::updateAccessibility(event);
}

void sendCheckedChange(TJumper *jumper, int child)
{
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(jumper, changed);
    if (child >= 0)
        event.setChild(child);
    send(&event);
}

// Shows the words as a notification of the owner's hidden notice.
void notify(QWidget *owner, const QString &words)
{
    auto *notice = owner->findChild<QWidget *>(kNoticeName, Qt::FindDirectChildrenOnly);
    if (!notice) {
        notice = new QWidget(owner);
        notice->setObjectName(kNoticeName);
        notice->hide();
    }
    notice->setAccessibleName(words);
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    send(&shown);
}

void sendFocus(TJumper *jumper, int child)
{
    QAccessibleEvent event(jumper, QAccessible::Focus);
    event.setChild(child);
    send(&event);
}

} // namespace

void SetupAccessible::Install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&SetupAccessible::Create);
}

QAccessibleInterface *SetupAccessible::Create(const QString &className, QObject *object)
{
    // Qt asks with the object's class and then each base class in turn.
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("TBoardHighlight"))
        return new SetupAccessible(widget, QAccessible::Button);
    if (className == QLatin1String("TRadioPanel"))
        return new SetupAccessible(widget, QAccessible::Grouping);
    if (className == QLatin1String("TTwoJumper"))
        return new JumperCheckBox(static_cast<TTwoJumper *>(widget));
    if (className == QLatin1String("TThreeJumper"))
        return new JumperPlaces(static_cast<TThreeJumper *>(widget));
    if (className == QLatin1String("QWidget")) {
        if (TForm::formOfClientArea(widget))
            return new ClientArea(widget);
        if (widget->objectName() == kNoticeName &&
            (qobject_cast<TJumper *>(widget->parent()) || exactCast<TRadioPanel>(widget->parent())))
            return new QAccessibleWidget(widget, QAccessible::Notification);
    }
    return nullptr;
}

void SetupAccessible::setUpdateHandler(QAccessible::UpdateHandler handler)
{
    updateHandler = handler;
}

void SetupAccessible::CapMoved(TJumper *jumper, int before)
{
    if (!listened())
        return;
    if (auto *three = qobject_cast<TThreeJumper *>(jumper)) {
        // With the focus on the jumper, the focus moves first to the place
        // taken, so a screen reader reads that place out rather than the
        // place left ("not selected"). Then the place left is unchecked and
        // the place taken checked.
        const int now = JumperPlaces::indexOf(three->jumperState());
        if (jumper->hasFocus())
            sendFocus(jumper, now);
        sendCheckedChange(jumper, JumperPlaces::indexOf(TJumperState(before)));
        sendCheckedChange(jumper, now);
        return;
    }
    sendCheckedChange(jumper, -1);
    notify(jumper, jumper->SpokenName() + QStringLiteral(", ") + jumper->StateWords());
}

void SetupAccessible::JumperFocused(TJumper *jumper)
{
    auto *three = qobject_cast<TThreeJumper *>(jumper);
    if (!three || !listened())
        return;
    // After Qt's own focus event for the drawing.
    QTimer::singleShot(0, three, [three] {
        if (three->hasFocus())
            sendFocus(three, JumperPlaces::indexOf(three->jumperState()));
    });
}

QString SetupAccessible::OptionOf(const TRadioPanel *panel)
{
    // The option is named by the highlight whose pop-up the panel sits in.
    const auto *popup = qobject_cast<const TPopupForm *>(
        panel->hosted() ? TForm::formOfClientArea(panel->parentWidget()) : nullptr);
    return popup && popup->highlight() ? popup->highlight()->popupCaption() : QString();
}

void SetupAccessible::PanelHosted(TRadioPanel *panel)
{
    // Qt's bridge reads a list's name from the label whose buddy it is; the
    // label stays hidden, so nothing on the screen changes.
    auto *list = panel->findChild<QComboBox *>(QString(), Qt::FindDirectChildrenOnly);
    const QString option = OptionOf(panel);
    if (!list || option.isEmpty() || panel->findChild<QLabel *>(kListLabelName))
        return;
    auto *label = new QLabel(option, panel);
    label->setObjectName(kListLabelName);
    label->hide();
    label->setBuddy(list);
    // Qt's bridge gives a screen reader no way to read a list's new entry
    // (it has no selection to read, and a change of name is not spoken), so
    // an entry chosen from the keyboard is told as a notification.
    QObject::connect(list, &QComboBox::currentIndexChanged, panel, [panel, list] {
        if (list->hasFocus() && listened())
            notify(panel, list->currentText());
    });
}

SetupAccessible::SetupAccessible(QWidget *widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role)
{
}

QString SetupAccessible::ownText(QAccessible::Text t) const
{
    if (const auto *ring = qobject_cast<const TBoardHighlight *>(widget())) {
        if (t == QAccessible::Name)
            return ring->popupCaption();
    } else if (const auto *panel = qobject_cast<const TRadioPanel *>(widget())) {
        if (t == QAccessible::Name)
            return OptionOf(panel);
    }
    return {};
}

QString SetupAccessible::text(QAccessible::Text t) const
{
    const QString set = textSetOn(widget(), t);
    if (!set.isEmpty())
        return set;
    const QString own = ownText(t);
    return own.isEmpty() ? QAccessibleWidget::text(t) : own;
}

bool SetupAccessible::pressable() const
{
    return role() == QAccessible::Button;
}

QStringList SetupAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (pressable() && widget()->isEnabled())
        names.prepend(pressAction());
    return names;
}

void SetupAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction() && pressable() && widget()->isEnabled()) {
        // A ring pressed does what its menu entry does: open its pop-up,
        // pinned and focused. A click alone only pins a pop-up already open.
        if (auto *ring = qobject_cast<TBoardHighlight *>(widget()))
            Guarded([ring] { ring->OpenPinned(); });
        return;
    }
    QAccessibleWidget::doAction(actionName);
}
