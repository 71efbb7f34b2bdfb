#pragma once

#include "printouts/report/preview.h"

class QPrintPreviewDialog;
class QWidget;

// The production preview: Qt's print preview dialog, shown modally over `parent`. The
// report is paginated once; the dialog zooms, browses the pages, chooses the printer and
// prints, and an extra toolbar action saves the pages as PDF.
class PrintPreview : public Preview
{
public:
    explicit PrintPreview(QWidget *parent = nullptr) : parent(parent) {}
    void show(report::Report &report) override;

private:
    QWidget *parent;
};
