#pragma once

#include "TForm.h"
#include "TStatusBar.h"

#include <QMargins>
#include <QPointer>

#include <optional>

class QPlainTextEdit;
class QPushButton;
class TBoardHighlight;
class TRadioPanel;

// The pop-up window of one linked set of highlights: the option group at the
// top, its explanatory text, Previous/Next/Done and a status bar. It is hidden,
// never destroyed, when closed, and shown again on the next visit.
class TPopupForm : public TForm
{
    Q_OBJECT
    Q_PROPERTY(TStatusBar *PopupStatus READ popupStatus)

public:
    // A window of its own from the start, although its owner is a highlight.
    explicit TPopupForm(QWidget *owner = nullptr);

    // Builds the window around panel, moved in from the window it was designed
    // on. Without a panel the text box shows text instead.
    void Build(const QString &caption, int tag, TRadioPanel *panel, const QString &text);
    // Puts the window where its panel was designed, shifted as far as board
    // (the board picture) has moved since its first paint; without a panel,
    // 38 pixels below board. Both count from the screen that shows board, and
    // the window is kept on that screen.
    void Place(const QWidget *board);
    // Where Place puts the outer top-left of a pop-up whose option group was
    // designed at `panel` on the main window (none for a pop-up without one),
    // before keeping it on the screen.
    static QPoint PlaceFor(const QWidget *board, std::optional<QPoint> panel);
    // Where Place put the window's outer top-left before keeping it on the screen.
    QPoint designedPlace() const { return m_placed; }
    // Shows the window in front, focused on the panel's first control (the
    // panel itself when none takes the focus), or on Done without a panel.
    void ShowFocused();
    // Raises the shown window and makes it the active window.
    void BringForward();

    TStatusBar *popupStatus() const { return m_popupStatus; }
    // The highlight that built the window: its owner.
    TBoardHighlight *highlight() const;
    // Close as soon as the pointer leaves the window (set when the pointer
    // moved from the highlight straight into the window).
    void setCloseOnLeave(bool value) { m_closeOnLeave = value; }
    // How the window was last closed: while it was the active window, and
    // with Done pressed from the keyboard.
    bool closedWhileActive() const { return m_closedActive; }
    bool closedFromKeyboard() const { return m_closedByKey; }

signals:
    // The window became the active window, or stopped being it.
    void activeChanged(bool active);
    // The window was closed, which only hides it.
    void closed();
    void previousClicked();
    void nextClicked();

protected:
    void Activated(bool active) override;
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Sizes the window and lays out its parts for a window frame of this size.
    void applyFrame(const QMargins &frame);
    void keepOnScreen();
    // The frame around the pop-ups shown so far; none before the first.
    static QMargins frameOfShownPopups();
    QMargins shownFrame() const;

    QPointer<TStatusBar> m_popupStatus;
    QPointer<TRadioPanel> m_panel;
    QPointer<QPushButton> m_previous;
    QPointer<QPushButton> m_next;
    QPointer<QPushButton> m_done;
    QPointer<QPlainTextEdit> m_memo;
    QPoint m_designPos;  // where the panel was designed on its first window
    QSize m_panelClient; // the client size the panel asks for
    QPoint m_placed;     // where Place put the window, before keeping it on screen
    QRect m_screen;      // the screen it is kept on
    QMargins m_frame;    // the window frame the size and place allow for
    int m_memoHeight = 58;
    bool m_hasPanel = false;
    bool m_frameSeen = false;
    bool m_closeOnLeave = false;
    bool m_closedActive = false;
    bool m_closedByKey = false;
    bool m_doneByKey = false;
    bool m_closingByKey = false;
    // Shown to be active: ask once more when the window manager places it.
    bool m_activatePending = false;
};
