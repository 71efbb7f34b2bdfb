#include "printouts/report/fontcache.h"

#include "printouts/report/printfonts.h"

namespace report {

namespace {

constexpr double PixelsPerMm = 10.0;

} // namespace

FontCache::FontCache() : measuringDevice(1, 1, QImage::Format_ARGB32_Premultiplied)
{
    measuringDevice.setDotsPerMeterX(int(PixelsPerMm * 1000));
    measuringDevice.setDotsPerMeterY(int(PixelsPerMm * 1000));
    // The layouts name Windows fonts; without the substitutions they would fall back to
    // whatever fontconfig picks. The program installs them at start-up; tools and tests
    // that go straight to the engine get them here.
    if (QFont::substitutes(QStringLiteral("EucrosiaUPC")).isEmpty())
        installPrintFontSubstitutions();
}

FontCache::Entry &FontCache::entry(const FontSpec &spec)
{
    if (last && last->spec == spec)
        return *last;
    for (Entry &known : entries) {
        if (known.spec == spec) {
            last = &known;
            return known;
        }
    }
    const QFont font = printFont(spec.family, spec.pointSize, spec.bold, spec.italic);
    last = &entries.emplace_back(Entry{spec, font, QFontMetricsF(font, &measuringDevice)});
    return *last;
}

const QFont &FontCache::font(const FontSpec &spec) { return entry(spec).font; }

double FontCache::textWidthMm(const FontSpec &spec, const QString &text)
{
    return entry(spec).metrics.horizontalAdvance(text) / PixelsPerMm;
}

double FontCache::lineHeightMm(const FontSpec &spec) { return entry(spec).metrics.height() / PixelsPerMm; }

double FontCache::ascentMm(const FontSpec &spec) { return entry(spec).metrics.ascent() / PixelsPerMm; }

double FontCache::lineSpacingMm(const FontSpec &spec) { return entry(spec).metrics.lineSpacing() / PixelsPerMm; }

} // namespace report
