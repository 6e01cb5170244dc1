#pragma once

#include "HighlightTypes.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class TBoardHighlight;
class THighlightMenu;
class TMainMenu;
class TPopupForm;

// The highlights of one linked set act as one option. The set owns what they
// share: the pop-up window and its life (shown, activated and focused, pinned,
// closed), the menu entry and the option's state. Its rings draw that state
// and pass on their pointer, clicks and keys.
//
// A set is looked up at each event from the ring's Title and HighlightType, so
// a ring whose title or type changes belongs to another set from then on. The
// sets of a board picture are its children; a ring on any other parent is a
// set of its own, and the set is its child.
class TLinkedSet : public QObject
{
    Q_OBJECT

public:
    enum class State {
        Closed,  // unlit, no pop-up shown
        Hovered, // lit without a pop-up: none is made, or another window has its place
        Open,    // lit, the pop-up shown
        Pinned,  // lit, the pop-up shown and staying open when the pointer leaves
    };
    Q_ENUM(State)

    // The set the ring belongs to now, made at its first use.
    static TLinkedSet *Of(TBoardHighlight *ring);
    // The same, or null while the set has not been used.
    static TLinkedSet *Find(const TBoardHighlight *ring);
    // The highlights of board with this title and type, in child order.
    static QList<TBoardHighlight *> MembersOn(const QObject *board, const QString &title,
                                              THighlightType type);

    // The set's rings, in child order.
    QList<TBoardHighlight *> Members() const;

    State state() const { return m_state; }
    // Lit: the pointer arrived, and the pop-up has not closed since.
    bool hot() const { return m_state != State::Closed; }
    // Pinned now, or when it last closed: only a new showing starts unpinned.
    bool pinned() const { return m_state == State::Pinned || m_lastShowingPinned; }
    // The pop-up window is the active window.
    bool popupActive() const { return m_popupActive; }
    // The set's pop-up window, built by one of its rings; none before the
    // first showing.
    TPopupForm *popup() const { return m_popup; }

    // What a ring passes on: the pointer arrived or left, or the ring was
    // clicked (opening the pop-up if the set is not lit, then pinning it).
    void MouseEnter(TBoardHighlight *ring);
    void MouseLeave();
    void Click(TBoardHighlight *ring);
    // What the menu entry, Previous/Next and a screen reader's press do: the
    // pointer arrives at ring, pins and leaves, so the pop-up opens (or stays
    // open) pinned, active and focused on its list.
    void OpenPinned(TBoardHighlight *ring);
    // The same from the keyboard on ring, which gets the focus back when the
    // window closes.
    void OpenFromKeyboard(TBoardHighlight *ring);

    // Shows the pop-up window, building it (owned by ring) at the first
    // showing. Every opening comes through here.
    void ShowPopup(TBoardHighlight *ring);
    // Keeps the pop-up open when the pointer leaves, checks the menu entry
    // and activates the window.
    void PinPopup();
    // Activates the open pop-up and focuses its list.
    void FocusPopup();
    // Closes the pop-up, which only hides it.
    void ClosePopup();
    // The pop-up window became active or inactive: relight the rings.
    void SetPopupActive(bool active);
    // The pop-up window was closed: uncheck, unlight. A window that had the
    // focus hands it back to the ring it was opened from.
    void PopupClosed();
    // Unlights the set.
    void ClearHot();

    // Adds the set's entry to menu, for ring's first paint.
    void RegisterInMenu(TBoardHighlight *ring, TMainMenu *menu);

    // Stores the state or the pop-up's activation and repaints the rings,
    // opening and closing nothing: what the operations above do to the state,
    // and how a test of the look sets it.
    void setState(State state);
    void markPopupActive(bool active);

private:
    TLinkedSet(QObject *parent, const QString &title, THighlightType type);
    bool isSetOf(const TBoardHighlight *ring) const;
    void repaintMembers() const;
    // The ring the menu entry opens the pop-up from: the one that added the
    // entry, while it belongs to the set.
    TBoardHighlight *entryRing() const;
    void build(TBoardHighlight *ring);

    QString m_title;
    THighlightType m_type;
    QPointer<TPopupForm> m_popup;
    // The ring the open pop-up was last opened from by the keyboard.
    QPointer<TBoardHighlight> m_focusReturn;
    QPointer<TBoardHighlight> m_entryRing;
    // The set's menu entry, its check mark and Previous/Next.
    THighlightMenu *m_menuEntry;
    State m_state = State::Closed;
    bool m_lastShowingPinned = false;
    bool m_popupActive = false;
};
