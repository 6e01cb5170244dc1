#pragma once

#include <QFont>

// Designs name the fonts of the platform they were made on. These map such a
// name onto an installed font of about the same width, once per name.
QString InstalledFamily(const QString &family);

// Gives the font the installed family that stands for the design's family name.
void SetFontName(QFont &font, const QString &family);

// The family name a design gave the font, as the design reads it back: for an
// installed family that stands in for design names, the first such name.
QString FontName(const QFont &font);

// The font a window has when nothing sets one: "MS Sans Serif", 11 pixels high.
QFont DefaultFormFont();

// A font as designs and components describe it: family, size in points, bold.
QFont DesignFont(const QString &family, int pointSize, bool bold);
