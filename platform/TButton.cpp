/*
 * Wires TButton's Qt click to its OnClick handler through Guarded, and finds a window's default or
 * cancel button for key handling.
 */
#include "TButton.h"

#include "Application.h"

namespace {

template <typename Pred> TButton *firstButton(const QWidget *window, Pred pred)
{
    if (!window)
        return nullptr;
    for (TButton *b : window->findChildren<TButton *>()) {
        // findChildren searches the whole tree, so buttons of nested windows are skipped. When
        // several buttons qualify, the first in child order wins.
        if (b->window() == window && b->isVisible() && b->isEnabled() && pred(b))
            return b;
    }
    return nullptr;
}

} // namespace

TButton::TButton(QWidget *parent) : QPushButton(parent)
{
    setBounds(x(), y(), 75, 25);
    // Enter on a focused button clicks it, as on any dialog.
    setAutoDefault(true);
    connect(this, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            if (m_onClick)
                m_onClick(this);
        });
    });
}

TButton *TButton::defaultButtonOf(const QWidget *window)
{
    return firstButton(window, [](const TButton *b) { return b->isDefault(); });
}

TButton *TButton::cancelButtonOf(const QWidget *window)
{
    return firstButton(window, [](const TButton *b) { return b->cancel(); });
}
