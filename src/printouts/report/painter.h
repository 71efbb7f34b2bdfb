#pragma once

#include "printouts/report/report.h"

#include <functional>

class QPagedPaintDevice;
class QPainter;

namespace report {

// Draws one page on a painter whose device has the page's size; text is laid out by
// Qt, so Thai marks stack on their consonants.
void paintPage(QPainter &painter, const Page &page);
// Draws one page scaled into `target`, a rectangle in the painter's coordinates (a page
// of the preview at its zoom).
void paintPage(QPainter &painter, const Page &page, const QRectF &target);
// Pages handed over one at a time, in order: a source calls `take` with each page and
// stops when it returns false, and returns false when stopped. A long report is printed
// or saved this way, each page laid out as it is taken and none kept.
using PageSink = std::function<bool(const Page &page)>;
using PageSource = std::function<bool(const PageSink &take)>;
PageSource pagesOf(const QList<Page> &pages);

// Draws every page on the device, starting a new device page for each.
bool paintPages(const PageSource &pages, QPagedPaintDevice &device);
bool paintPages(const QList<Page> &pages, QPagedPaintDevice &device);
// Writes the pages to a PDF file, each page at its own size; false with a reason when
// the file can't be written. The document title is the file's base name unless given.
// The pages are drawn with Pango on cairo's PDF surface (pdfwriter.cpp) in the fonts,
// sizes and places of the Qt painter, and the file keeps the characters of every text,
// so that Thai words can be searched and copied. The file takes its name's place only
// when it is complete.
bool writePdf(const QList<Page> &pages, const QString &fileName, QString *error = nullptr);
bool writePdf(const QList<Page> &pages, const QString &fileName, const QString &title, QString *error = nullptr);
bool writePdf(const PageSource &pages, const QString &fileName, const QString &title, QString *error = nullptr);

} // namespace report
