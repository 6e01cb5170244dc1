#pragma once

#include <QString>

// The name the running X11 window manager gives itself ("Openbox",
// "Mutter", "KWin", "Xfwm4"), or empty when there is none or the program
// does not run on X11. Each one reads the same window hints its own way.
QString WindowManagerName();
