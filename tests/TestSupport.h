#pragma once

// Helpers the tests share: message boxes answered without a modal loop, a
// property read as a design spells it, noise images, and the product's option
// groups.

#include "MessageBox.h"
#include "TColor.h"

#include <QImage>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QObject>
#include <QRandomGenerator>
#include <QRect>
#include <QStringList>

// Message boxes answered without a modal loop: each is logged and answered
// with the next scripted answer, OK when none is left.
struct BoxLog
{
    QStringList texts;
    QStringList captions;
    QList<unsigned> flags;
    QList<int> answers;

    void install()
    {
        *this = BoxLog();
        SetMessageBoxAnswerer([this](const QString &text, const QString &caption, unsigned f) {
            texts << text;
            captions << caption;
            flags << f;
            return answers.isEmpty() ? int(IDOK) : answers.takeFirst();
        });
    }
};

// A property as a design would spell it: enumeration and set members by name,
// colours by their names.
inline QString propertyText(const QObject *o, const char *name)
{
    const QMetaProperty p = o->metaObject()->property(o->metaObject()->indexOfProperty(name));
    const QVariant v = p.read(o);
    if (p.isFlagType())
        return QString::fromLatin1(p.enumerator().valueToKeys(v.toInt()));
    if (p.isEnumType())
        return QString::fromLatin1(p.enumerator().valueToKey(v.toInt()));
    if (v.metaType() == QMetaType::fromType<TColor>())
        return v.value<TColor>().toString();
    if (v.metaType() == QMetaType::fromType<QStringList>())
        return v.toStringList().join(QLatin1Char('|'));
    return v.toString();
}

// Random pixels from a seed. An RGB32 image gets an opaque fourth byte, as
// such images have; any other format random bytes throughout.
inline QImage noise(int w, int h, quint32 seed, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(w, h, format);
    QRandomGenerator random(seed);
    const quint32 opaque = format == QImage::Format_RGB32 ? 0xFF000000u : 0u;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, random.generate() | opaque);
    return image;
}

// The product's four option groups as its design has them, in design order:
// what the tests expect, written down once here and never read from the
// program. Each test takes the columns it checks.
struct ProductGroup
{
    const char *highlight;  // the ring over the jumper on the photograph
    QRect place;            // the ring's place on the board picture
    const char *title;      // the ring's Title, with its accelerator
    const char *caption;    // the pop-up's caption
    const char *ident;      // the menu entry's name, less its number
    const char *panel;      // the option-group panel the pop-up shows
    const char *list;       // the panel's list of choices
    const char *jumper;     // the panel's jumper drawing
    int pins;               // 2 or 3
    const char *jumperName; // what a screen reader calls the drawing
    const char *cap;        // where its cap sits at start, in words
};

inline const ProductGroup ProductGroups[] = {
    {"IRQDHighlight1", QRect(196, 7, 29, 21), "&Digital Interrupt", "Digital Interrupt",
     "DigitalInterrupt", "IRQDPanel", "IRQDBox", "IRQDJumper", 2, "IRQD jumper", "open"},
    // The upright header's cap sits on its lower pins, labelled BEN.
    {"BENHighlight", QRect(270, 16, 18, 33), "&Buffer Enabling", "Buffer Enabling",
     "BufferEnabling", "BENPanel", "ClockBox", "ClockJumper", 3, "TST/BEN jumper", "cap on BEN"},
    {"IRQTHighlight", QRect(224, 7, 30, 21), "&Timer Interrupt", "Timer Interrupt",
     "TimerInterrupt", "IRQTPanel", "IRQTBox", "IRQTJumper", 2, "IRQT jumper", "open"},
    {"IntHighLight", QRect(212, 36, 44, 20), "&Interrupt Source", "Interrupt Source",
     "InterruptSource", "IntPanel", "IntBox", "IntJumper", 3, "INT/EXT jumper", "cap on EXT"},
};
