/*
 * Paginates each shown report onto one growing page list and writes that list as a single PDF on
 * finish().
 */
#include "printouts/billprintpdf.h"

#include "printouts/report/painter.h"
#include "printouts/report/paginator.h"

PdfFilePreview::PdfFilePreview(const QString &fileName) : file(fileName) {}

void PdfFilePreview::show(report::Report &report)
{
    // Only the first showing sets the title; later copies keep it.
    if (pages.isEmpty())
        title = report.title;
    pages += report::paginate(report);
}

bool PdfFilePreview::finish()
{
    problem.clear();
    if (pages.isEmpty()) {
        problem = QStringLiteral("nothing to write");
        ok = false;
        return ok;
    }
    ok = report::writePdf(pages, file, title, &problem);
    return ok;
}
