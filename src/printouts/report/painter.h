#pragma once

#include "printouts/report/report.h"

class QPagedPaintDevice;
class QPainter;

namespace report {

// Draws one page on a painter whose device has the page's size; text is laid out by
// Qt, so Thai marks stack on their consonants.
void paintPage(QPainter &painter, const Page &page);
// Draws every page on the device, starting a new device page for each.
bool paintPages(const QList<Page> &pages, QPagedPaintDevice &device);
// Writes the pages to a PDF file; false with a reason when the file can't be written.
bool writePdf(const QList<Page> &pages, const QString &fileName, QString *error = nullptr);

} // namespace report
