#include "Fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QSet>
#include <QStringList>

namespace {

// Installed fonts of about the same width as the families designs name, best
// first; fontconfig falls back further when none of them is installed.
QStringList candidatesFor(const QString &family)
{
    static const QHash<QString, QStringList> table = [] {
        const QStringList sansSerif = {QStringLiteral("Nimbus Sans"),
                                       QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                       QStringLiteral("DejaVu Sans")};
        QHash<QString, QStringList> t;
        t.insert(QStringLiteral("MS Sans Serif"), sansSerif);
        t.insert(QStringLiteral("Microsoft Sans Serif"), sansSerif);
        // Tahoma: DejaVu Sans Condensed comes within 2% of Tahoma's advance
        // widths (the title "VX-7310 Series Settings Program", 24 px bold: 405 px
        // against 400 for the metric clone Wine ships) and is a system font, so
        // nothing has to be loaded from a file of its own at every start.
        t.insert(QStringLiteral("Tahoma"),
                 {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
        // Verdana is a wide humanist face; DejaVu Sans shares its proportions.
        t.insert(QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")});
        return t;
    }();
    return table.value(family);
}

// Design names by the installed family that stands for them, the first name
// that mapped onto each.
QHash<QString, QString> &designNames()
{
    static QHash<QString, QString> names;
    return names;
}

// Whether a family is installed. QFontDatabase::hasFamily() first runs the name
// through fontconfig's substitution rules, about a million instructions for
// each name; the list of installed families gives the same answer for the
// names designs use from the font database Qt has already read.
bool isInstalled(const QString &family)
{
    static const QSet<QString> installed = [] {
        QSet<QString> names;
        for (QString name : QFontDatabase::families()) {
            // A family that several foundries make is listed once for each,
            // as "Family [Foundry]".
            const qsizetype foundry = name.indexOf(QLatin1String(" ["));
            if (foundry > 0)
                name.truncate(foundry);
            names.insert(name.toCaseFolded());
        }
        return names;
    }();
    return installed.contains(family.toCaseFolded());
}

} // namespace

QString InstalledFamily(const QString &family)
{
    // Asking fontconfig for a family it does not have costs a full search of
    // every installed font, each time a font of that family is first used.
    static QHash<QString, QString> resolved;
    const auto found = resolved.constFind(family);
    if (found != resolved.constEnd())
        return *found;
    QString installed = family;
    if (!isInstalled(family)) {
        for (const QString &candidate : candidatesFor(family)) {
            if (isInstalled(candidate)) {
                installed = candidate;
                designNames().insert(candidate, family); // keeps the first
                break;
            }
        }
    }
    resolved.insert(family, installed);
    return installed;
}

void SetFontName(QFont &font, const QString &family)
{
    font.setFamilies({InstalledFamily(family)});
}

QString FontName(const QFont &font)
{
    return designNames().value(font.family(), font.family());
}

QFont DefaultFormFont()
{
    QFont font;
    SetFontName(font, QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
}

QFont DesignFont(const QString &family, int pointSize, bool bold)
{
    QFont font;
    SetFontName(font, family);
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}
