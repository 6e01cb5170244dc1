#pragma once

#include <QFont>

// Designs name the fonts of the platform they were made on. This maps those
// names onto installed fonts of about the same width; safe to call repeatedly.
void InstallFontSubstitutes();

// The font a window has when nothing sets one: "MS Sans Serif", 11 pixels high.
QFont DefaultFormFont();

// A font as designs and components describe it: family, size in points, bold.
QFont DesignFont(const QString &family, int pointSize, bool bold);
