#pragma once

#include "printouts/report/paginator.h"
#include "printouts/report/preview.h"

#include <QList>

// Stands in for the preview window: paginates each report it is shown, as the real
// preview does, and keeps the pages so that a test can read what would be printed.
class CapturingPreview final : public Preview
{
public:
    void show(report::Report &report) override { shown.append(report::paginate(report)); }

    // The pages of each showing, oldest first.
    QList<QList<report::Page>> shown;
};
