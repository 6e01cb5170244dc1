#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Whether the texts of a window's labels and push buttons can be read whole:
// each text, measured in the font it is drawn with, must fit the area its
// control draws it in, and that area must not be clipped by the controls
// around it up to the window.

// What is wrong with one control's text (a QLabel or QAbstractButton inside
// window), or nothing.
QString TextCutOff(const QWidget *control, const QWidget *window);
// The same for every label and button shown in window, one message each.
QStringList TextsCutOff(const QWidget *window);
