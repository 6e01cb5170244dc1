#pragma once

// The product window as the keyboard, accessibility and high-density tests
// use it: shown, with every ring painted once (a ring renders its looks and
// registers its menu entry at its first paint).

#include "TBoardHighlight.h"
#include "TMainForm.h"

#include <QtTest>
#include <algorithm>
#include <memory>

// Without the supporter unless asked: its instructions window would take the
// activation from the pop-ups. Null when the window did not come up.
inline std::unique_ptr<TMainForm> ShowProduct(bool withSupporter = false)
{
    auto form = std::make_unique<TMainForm>();
    if (!withSupporter)
        form->setOnActivate(TNotifyEvent());
    form->Show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    const auto rings = form->findChildren<TBoardHighlight *>();
    const bool painted = QTest::qWaitFor([&] {
        return std::all_of(rings.begin(), rings.end(),
                           [](const TBoardHighlight *h) { return h->ringsBuilt(); });
    });
    return painted ? std::move(form) : nullptr;
}
