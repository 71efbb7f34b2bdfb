#pragma once

#include "printouts/report/preview.h"

#include <QList>
#include <QString>

// A preview that writes what it is shown to a PDF file instead of showing it, for the
// headless print-bill command and the benchmark. Each showing adds its pages after
// those shown before (a tax invoice shows its original, then its copy); finish() writes
// them all as one file.
class PdfFilePreview : public Preview
{
public:
    explicit PdfFilePreview(const QString &fileName);

    void show(report::Report &report) override;
    // Writes the pages shown so far, titled after the first report shown; false (see
    // error()) when nothing was shown or the file can't be written.
    bool finish();

    bool written() const { return ok; }
    // Why the file could not be written.
    const QString &error() const { return problem; }
    int pageCount() const { return int(pages.size()); }

private:
    QString file;
    QString title;
    QList<report::Page> pages;
    bool ok = false;
    QString problem;
};
