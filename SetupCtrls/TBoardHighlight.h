#pragma once

#include "HighlightTypes.h"
#include "TColor.h"
#include "TControl.h"
#include "TPopupForm.h"
#include "TRadioPanel.h"

#include <QImage>
#include <QPointer>
#include <QTransform>

class TMainMenu;

// A ring marker on the board picture over one jumper or feature. It shows the
// photograph beneath it with a soft ring blended in, in three strengths: idle,
// lit (pointer over it, or its pop-up active) and flared (both). Whether it is
// lit, and its pop-up, belong to its linked set (TLinkedSet), to which it
// passes on the pointer, its clicks and keys.
class TBoardHighlight : public TControl
{
    Q_OBJECT
    Q_PROPERTY(bool CreatePopup READ createPopup WRITE setCreatePopup)
    Q_PROPERTY(Highlights::THighlightType HighlightType READ highlightType WRITE setHighlightType)
    Q_PROPERTY(TRadioPanel *RadioPanel READ radioPanel WRITE setRadioPanel)
    Q_PROPERTY(QString Title READ title WRITE setTitle)

public:
    explicit TBoardHighlight(QWidget *parent = nullptr);
    ~TBoardHighlight() override;

    bool createPopup() const { return m_createPopup; }
    void setCreatePopup(bool value) { m_createPopup = value; }
    THighlightType highlightType() const { return m_highlightType; }
    // Also sets the ring colour and strengths of the type. Rings already
    // rendered at run time keep their look.
    void setHighlightType(THighlightType type);
    TRadioPanel *radioPanel() const { return m_radioPanel; }
    void setRadioPanel(TRadioPanel *panel);
    QString title() const { return m_title; }
    // Also derives popupCaption() and menuIdent().
    void setTitle(const QString &title);

    // The title without its "&" marks: the pop-up window's caption.
    QString popupCaption() const { return m_popupCaption; }
    // The title as an identifier: the stem of the menu entry's component name.
    QString menuIdent() const { return m_menuIdent; }
    // "&Digital Interrupt" -> "DigitalInterrupt": leading characters up to the
    // first ASCII letter or "_" go, then everything but ASCII letters, digits
    // and "_". Empty when the title has no ASCII letter or "_".
    static QString MenuIdentOf(const QString &title);

    TColor ringColor() const { return m_ringColor; }
    float idleStrength() const { return m_idleStrength; }
    float litStrength() const { return m_litStrength; }
    float flareStrength() const { return m_flareStrength; }
    const QImage &idleImage() const { return m_idleImage; }
    const QImage &litImage() const { return m_litImage; }
    const QImage &flareImage() const { return m_flareImage; }
    // The image a paint shows now: flare when hot with its pop-up active, lit
    // when exactly one of the two, idle otherwise.
    const QImage &stateImage() const;

    // The linked set is lit: the pointer arrived, and the pop-up has not
    // closed since.
    bool hot() const;
    // The linked set's pop-up window is the active window.
    bool popupActive() const;
    // The pop-up stays open when the pointer leaves the highlight; a new
    // showing starts unpinned.
    bool pinned() const;
    // The ring images have been rendered (at the first run-time paint).
    bool ringsBuilt() const { return m_ringsBuilt; }
    // The ring has the keyboard focus and shows it: it was reached with Tab,
    // or its pop-up was closed from the keyboard. A ring focused otherwise
    // looks as it always does.
    bool focusMarkShown() const { return m_focusMark && hasFocus(); }
    enum class FocusMark { Hidden, Shown };
    // Takes the keyboard focus back from a closed pop-up, in an active main
    // window, with the focus mark shown or not.
    void TakeFocus(FocusMark mark);

    // The main menu the highlight registers in, taken from its board picture at
    // the first run-time paint.
    TMainMenu *menu() const;

    // The highlights that act as one option with this one: the children of the
    // same board picture with equal Title and HighlightType, this one included,
    // in child order. Empty when the parent is no board picture.
    QList<TBoardHighlight *> LinkedSet() const;
    // The pop-up window this highlight built, if any.
    TPopupForm *popup() const;
    // The linked set's pop-up window: the one a member built, if any.
    TPopupForm *linkedPopup() const;

    // The pointer entered or left: passed on to the linked set, which lights
    // its rings and opens or closes its pop-up.
    void MouseEnter();
    void MouseLeave();
    // OnClick, then the set's pop-up is opened if the set is not lit, and pinned.
    void Click() override;
    // What choosing the menu entry does: the pointer arrives, pins and leaves,
    // so the set's pop-up opens (or stays open) pinned, active and focused on
    // its list.
    void OpenPinned();
    // Activates the linked set's open pop-up and focuses its list.
    void FocusPopup();

    // Renders the three ring images from the pixels beneath the control, one
    // image pixel to a pixel of the control.
    void RebuildRingBitmaps();
    // The pixels the parent shows under this control, as an ARGB32 image of
    // the control's size.
    QImage PixelsBeneath() const;
    // The same for a paint through `device` (a painter's device transform for
    // this control): the device pixels it covers, with the ratio of device
    // pixels to pixels set. Where a pixel of the control is one device pixel,
    // the image is the one above.
    QImage PixelsBeneath(const QTransform &device) const;

protected:
    // Adds the highlight's entry to menu(); called once, at the first run-time
    // paint under a board picture, after the rings are rendered.
    virtual void RegisterInMenu();

    // What a paint through `device` does before drawing: renders the rings
    // (at run time only the first time, then registering in the board
    // picture's menu, and again only for a paint onto other device pixels,
    // such as a screen of another density).
    void PreparePaint(const QTransform &device);
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    // Enter or Space opens the pop-up pinned, as the menu entry does.
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    struct RingLook
    {
        TColor colour;
        float idle = 0;
        float flare = 0;
        float lit = 0;
    };
    RingLook currentLook() const;
    void renderRings(const QTransform &device, const RingLook &look);
    const QImage &paintedImage() const;
    void drawFocusMark(QPainter &painter) const;

    QPointer<TRadioPanel> m_radioPanel;
    QPointer<TMainMenu> m_menu;
    QString m_title;
    QString m_popupCaption;
    QString m_menuIdent;
    QImage m_idleImage;
    QImage m_flareImage;
    QImage m_litImage;
    // The three images as the screen shows them: colour only, fourth byte
    // 0xFF, so each paint is one plain copy whatever the target's format.
    QImage m_idleShown;
    QImage m_flareShown;
    QImage m_litShown;
    // The look the rings were first rendered in, and the device pixels they
    // were rendered for.
    RingLook m_builtLook;
    QTransform m_builtGrid;
    TColor m_ringColor;
    float m_idleStrength = 0;
    float m_flareStrength = 0;
    float m_litStrength = 0;
    THighlightType m_highlightType = htOptions;
    bool m_createPopup = true;
    bool m_ringsBuilt = false;
    bool m_focusMark = false;
};
