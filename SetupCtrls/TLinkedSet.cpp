#include "TLinkedSet.h"

#include "ClassName.h"
#include "Screen.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "THighlightMenu.h"
#include "TPopupForm.h"

#include <QApplication>
#include <algorithm>

namespace {

// Whether any window of the application bears this caption and tag. The rule
// for a second window is any window, not only the linked set's own: a
// highlight of another board picture, or whose title differs only in its "&"
// marks, builds no window while one of that caption and tag exists.
bool formCaptioned(const QString &caption, int tag)
{
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [&](QWidget *w) {
        auto *form = qobject_cast<TForm *>(w);
        return form && form->caption() == caption && form->tag() == tag;
    });
}

// Where the sets of a ring live: its board picture, or the ring itself.
QObject *homeOf(const TBoardHighlight *ring)
{
    if (auto *board = exactCast<TBoardImage>(ring->parentWidget()))
        return const_cast<TBoardImage *>(board);
    return const_cast<TBoardHighlight *>(ring);
}

} // namespace

TLinkedSet::TLinkedSet(QObject *parent, const QString &title, THighlightType type)
    : QObject(parent), m_title(title), m_type(type), m_menuEntry(new THighlightMenu(this))
{
    m_menuEntry->setEntry(type, title, TBoardHighlight::MenuIdentOf(title));
    connect(m_menuEntry, &THighlightMenu::openRequested, this, [this] {
        if (TBoardHighlight *ring = entryRing())
            OpenPinned(ring);
    });
    connect(m_menuEntry, &THighlightMenu::closeRequested, this, &TLinkedSet::ClosePopup);
}

TLinkedSet *TLinkedSet::Find(const TBoardHighlight *ring)
{
    QObject *home = homeOf(ring);
    for (QObject *o : home->children()) {
        auto *set = qobject_cast<TLinkedSet *>(o);
        if (set && (home == ring || set->isSetOf(ring)))
            return set;
    }
    return nullptr;
}

TLinkedSet *TLinkedSet::Of(TBoardHighlight *ring)
{
    if (TLinkedSet *set = Find(ring))
        return set;
    return new TLinkedSet(homeOf(ring), ring->title(), ring->highlightType());
}

bool TLinkedSet::isSetOf(const TBoardHighlight *ring) const
{
    if (parent() == ring)
        return true;
    return ring->parent() == parent() && ring->title() == m_title &&
           ring->highlightType() == m_type;
}

QList<TBoardHighlight *> TLinkedSet::MembersOn(const QObject *board, const QString &title,
                                               THighlightType type)
{
    QList<TBoardHighlight *> set;
    for (QObject *o : board->children()) {
        auto *h = exactCast<TBoardHighlight>(o);
        if (h && h->title() == title && h->highlightType() == type)
            set.append(h);
    }
    return set;
}

QList<TBoardHighlight *> TLinkedSet::Members() const
{
    if (auto *ring = qobject_cast<TBoardHighlight *>(parent()))
        return {ring};
    return MembersOn(parent(), m_title, m_type);
}

TBoardHighlight *TLinkedSet::entryRing() const
{
    if (m_entryRing && isSetOf(m_entryRing))
        return m_entryRing;
    return Members().value(0);
}

void TLinkedSet::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    repaintMembers();
}

void TLinkedSet::repaintMembers() const
{
    for (TBoardHighlight *member : Members())
        member->update();
}

void TLinkedSet::markPopupActive(bool active)
{
    if (m_popupActive == active)
        return;
    m_popupActive = active;
    repaintMembers();
}

void TLinkedSet::MouseEnter(TBoardHighlight *ring)
{
    if (hot())
        return;
    setState(State::Hovered);
    // The ring entered shows the pop-up, or else the first of the set that
    // makes one.
    TBoardHighlight *shower = ring->createPopup() ? ring : nullptr;
    if (!shower) {
        const QList<TBoardHighlight *> members = Members();
        const auto it = std::find_if(members.begin(), members.end(),
                                     [](TBoardHighlight *m) { return m->createPopup(); });
        shower = it != members.end() ? *it : nullptr;
    }
    if (shower)
        ShowPopup(shower);
}

void TLinkedSet::MouseLeave()
{
    if (!hot())
        return;
    if (m_popup && m_state != State::Pinned) {
        // Moving from the ring straight into its window pins the window until
        // the pointer leaves that too.
        const QRect bounds(m_popup->formLeft(), m_popup->formTop(), m_popup->outerWidth(),
                           m_popup->outerHeight());
        if (bounds.contains(CursorPos())) {
            m_popup->setCloseOnLeave(true);
            PinPopup();
        } else {
            m_popup->close();
        }
    }
    // Without a pop-up there is no window whose closing would unlight the set.
    if (!m_popup)
        ClearHot();
}

void TLinkedSet::Click(TBoardHighlight *ring)
{
    // A ring whose window closed while the pointer stayed on it hears no new
    // arrival: the click opens the window as the arrival would have.
    if (!hot())
        MouseEnter(ring);
    PinPopup();
}

void TLinkedSet::OpenPinned(TBoardHighlight *ring)
{
    QPointer<TLinkedSet> self(this);
    MouseEnter(ring);
    if (self)
        PinPopup();
    if (self)
        MouseLeave();
    if (self)
        FocusPopup();
}

void TLinkedSet::OpenFromKeyboard(TBoardHighlight *ring)
{
    QPointer<TLinkedSet> self(this);
    QPointer<TBoardHighlight> from(ring);
    OpenPinned(ring);
    if (self && m_popup)
        m_focusReturn = from;
}

void TLinkedSet::ShowPopup(TBoardHighlight *ring)
{
    if (!m_popup) {
        // A window of this caption and tag is taken as the set's own.
        if (formCaptioned(ring->popupCaption(), int(ring->highlightType())))
            return;
        build(ring);
    }
    // A showing starts unpinned; a window open and pinned stays pinned.
    if (!m_popup->isVisible() || m_state != State::Pinned) {
        m_lastShowingPinned = false;
        setState(State::Open);
    }
    // In front, active and focused, the first time as every time.
    m_popup->ShowFocused();
}

void TLinkedSet::build(TBoardHighlight *ring)
{
    auto *popup = new TPopupForm(ring);
    m_popup = popup;
    popup->Build(ring->popupCaption(), int(ring->highlightType()), ring->radioPanel(),
                 ring->toolTip());
    popup->Place(ring->parentWidget());
    connect(popup, &TPopupForm::activeChanged, this, &TLinkedSet::SetPopupActive);
    connect(popup, &TPopupForm::closed, this, &TLinkedSet::PopupClosed);
    connect(popup, &TPopupForm::previousClicked, m_menuEntry, &THighlightMenu::ShowPrevious);
    connect(popup, &TPopupForm::nextClicked, m_menuEntry, &THighlightMenu::ShowNext);
}

void TLinkedSet::PinPopup()
{
    if (!m_popup)
        return;
    if (m_popup->isVisible())
        setState(State::Pinned);
    else
        m_lastShowingPinned = true;
    m_menuEntry->SetChecked(true);
    m_popup->BringForward();
}

void TLinkedSet::FocusPopup()
{
    if (m_popup && m_popup->isVisible())
        m_popup->ShowFocused();
}

void TLinkedSet::ClosePopup()
{
    if (m_popup)
        m_popup->close();
}

void TLinkedSet::SetPopupActive(bool active)
{
    m_popupActive = active;
    // Each ring of the set comes to the front of its board, the one that
    // built the window first.
    const QList<TBoardHighlight *> members = Members();
    TBoardHighlight *builder = m_popup ? m_popup->highlight() : nullptr;
    if (builder) {
        builder->raise();
        builder->update();
    }
    for (TBoardHighlight *member : members) {
        if (member == builder)
            continue;
        member->raise();
        member->update();
    }
}

void TLinkedSet::PopupClosed()
{
    m_menuEntry->SetChecked(false);
    ClearHot();
    // The keyboard goes on from the ring, in the main window, rather than
    // from nowhere.
    TBoardHighlight *ring = m_focusReturn ? m_focusReturn.data() : nullptr;
    if (!ring && m_popup)
        ring = m_popup->highlight();
    m_focusReturn = nullptr;
    if (!ring || !m_popup || !m_popup->closedWhileActive() || !ring->isVisible())
        return;
    ring->TakeFocus(m_popup->closedFromKeyboard() ? TBoardHighlight::FocusMark::Shown
                                                  : TBoardHighlight::FocusMark::Hidden);
}

void TLinkedSet::ClearHot()
{
    if (m_state == State::Pinned)
        m_lastShowingPinned = true;
    setState(State::Closed);
}

void TLinkedSet::RegisterInMenu(TBoardHighlight *ring, TMainMenu *menu)
{
    m_menuEntry->setMenu(menu);
    if (!m_entryRing)
        m_entryRing = ring;
    m_menuEntry->Register();
}
