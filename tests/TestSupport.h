#pragma once

// Helpers the tests share: message boxes answered without a modal loop, a
// property read as a design spells it, and noise images.

#include "MessageBox.h"
#include "TColor.h"

#include <QImage>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QObject>
#include <QRandomGenerator>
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
