#pragma once

#include "printouts/report/preview.h"

#include <QList>
#include <QString>

// A preview that writes the report to a PDF file instead of showing it, for the
// headless print-bill command and the benchmark.
class PdfFilePreview : public Preview
{
public:
    explicit PdfFilePreview(const QString &fileName);

    void show(report::Report &report) override;

    bool written() const { return ok; }
    // Why the file could not be written.
    const QString &error() const { return problem; }
    int pageCount() const { return pages; }

private:
    QString file;
    bool ok = false;
    QString problem;
    int pages = 0;
};
