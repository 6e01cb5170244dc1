#include "Fonts.h"

#include <QStringList>

void InstallFontSubstitutes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // Fonts of about the same width come first; fontconfig falls back further.
    const QStringList sansSerif = {QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"),
                                   QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sansSerif);
    QFont::insertSubstitutions(QStringLiteral("Microsoft Sans Serif"), sansSerif);

    // Tahoma: DejaVu Sans Condensed comes within 2% of Tahoma's advance widths
    // (the title "VX-7310 Series Settings Program", 24 px bold: 405 px against
    // 400 for the metric clone Wine ships) and is a system font, so nothing has
    // to be loaded from a file of its own at every start.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans Condensed"),
                                                          QStringLiteral("DejaVu Sans")});
    // Verdana is a wide humanist face; DejaVu Sans shares its proportions.
    QFont::insertSubstitutions(QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")});
}

QFont DefaultFormFont()
{
    InstallFontSubstitutes();
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif")});
    font.setPixelSize(11);
    return font;
}

QFont DesignFont(const QString &family, int pointSize, bool bold)
{
    InstallFontSubstitutes();
    QFont font;
    font.setFamilies({family});
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}
