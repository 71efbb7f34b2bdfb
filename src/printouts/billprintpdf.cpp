#include "printouts/billprintpdf.h"

#include "printouts/report/painter.h"
#include "printouts/report/paginator.h"

PdfFilePreview::PdfFilePreview(const QString &fileName) : file(fileName) {}

void PdfFilePreview::show(report::Report &report)
{
    const QList<report::Page> made = report::paginate(report);
    pages = int(made.size());
    problem.clear();
    ok = report::writePdf(made, file, report.title, &problem);
}
