#pragma once

// The product window as the keyboard, accessibility and high-density tests use
// it (see ShownForm.h).

#include "ShownForm.h"
#include "TMainForm.h"

inline std::unique_ptr<TMainForm> ShowProduct(bool withSupporter = false)
{
    return ShowForm<TMainForm>(withSupporter);
}
