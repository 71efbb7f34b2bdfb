#include "printouts/report/printfonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QStringList>

namespace {

struct LayoutFont
{
    const char *family;
    // The height of the Thai consonant "ก" in em of the designed font.
    double consonantHeight;
    // Installed families with a similar design, best first.
    QStringList substitutes;
};

// The UPC fonts draw their Thai consonants at about 0.4 em, two thirds of the TLWG
// fonts (fontconfig's own Cordia and Angsana aliases scale Umpush and Kinnari by 0.65
// and 0.67); Microsoft Sans Serif has Tahoma-sized glyphs.
const QList<LayoutFont> &layoutFonts()
{
    static const QList<LayoutFont> fonts = {
        {"EucrosiaUPC", 0.40, {QStringLiteral("Kinnari"), QStringLiteral("Norasi"), QStringLiteral("Laksaman")}},
        {"CordiaUPC", 0.406, {QStringLiteral("Umpush"), QStringLiteral("Garuda"), QStringLiteral("Loma")}},
        {"Microsoft Sans Serif", 0.56, {QStringLiteral("Loma"), QStringLiteral("Garuda"), QStringLiteral("Waree")}},
    };
    return fonts;
}

const LayoutFont *findLayoutFont(const QString &family)
{
    for (const LayoutFont &font : layoutFonts()) {
        if (family.compare(QLatin1String(font.family), Qt::CaseInsensitive) == 0)
            return &font;
    }
    return nullptr;
}

// Height of "ก" in em of the font that `family` resolves to.
double measuredConsonantHeight(const QString &family)
{
    QFont font(family);
    font.setPixelSize(200);
    const QRectF glyph = QFontMetricsF(font).tightBoundingRect(QStringLiteral("ก"));
    return glyph.height() / 200.0;
}

// Factors measured so far, by lower-case family: the substitute depends on what is
// installed, so it is measured rather than fixed.
QHash<QString, double> &measuredFactors()
{
    static QHash<QString, double> factors;
    return factors;
}

} // namespace

void installPrintFontSubstitutions()
{
    for (const LayoutFont &font : layoutFonts())
        QFont::insertSubstitutions(QString::fromLatin1(font.family), font.substitutes);
    measuredFactors().clear();
}

double printFontSizeFactor(const QString &family)
{
    const LayoutFont *layoutFont = findLayoutFont(family);
    if (!layoutFont)
        return 1.0;
    QHash<QString, double> &factors = measuredFactors();
    const QString key = family.toLower();
    if (auto known = factors.constFind(key); known != factors.cend())
        return *known;
    const double measured = measuredConsonantHeight(family);
    // Without a Thai glyph to measure (no Thai font at all) the size stays as designed.
    const double factor = measured > 0.1 ? qBound(0.5, layoutFont->consonantHeight / measured, 1.5) : 1.0;
    factors.insert(key, factor);
    return factor;
}

QFont printFont(const QString &family, double pointSize, bool bold, bool italic)
{
    QFont font(family);
    font.setPointSizeF(pointSize * printFontSizeFactor(family));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}
