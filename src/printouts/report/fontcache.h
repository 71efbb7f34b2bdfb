#pragma once

#include "printouts/report/report.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>

#include <deque>

namespace report {

// The fonts of one pagination or painting run, made once per FontSpec: building a QFont
// and its metrics for each of thousands of items would dominate the run time. Sizes are
// measured in millimetres, independent of the screen.
class FontCache
{
public:
    FontCache();

    const QFont &font(const FontSpec &spec);
    double textWidthMm(const FontSpec &spec, const QString &text);
    // The height of one line of text (ascent plus descent).
    double lineHeightMm(const FontSpec &spec);
    // Where Qt puts a text's baseline below the top of its line, and the distance from
    // one line's baseline to the next: the PDF writer places its lines by these.
    double ascentMm(const FontSpec &spec);
    double lineSpacingMm(const FontSpec &spec);

private:
    struct Entry
    {
        FontSpec spec;
        QFont font;
        QFontMetricsF metrics;
    };
    Entry &entry(const FontSpec &spec);

    QImage measuringDevice; // 10 pixels per millimetre
    std::deque<Entry> entries; // a handful per report: a linear search beats hashing
    Entry *last = nullptr;
};

} // namespace report
