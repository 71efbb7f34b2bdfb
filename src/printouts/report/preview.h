#pragma once

#include "printouts/report/report.h"

// Shows a report in a modal preview from which the user browses, zooms, prints or saves
// it as PDF; returns when the preview is closed. Windows get one passed in, so that
// tests can capture the pages instead.
class Preview
{
public:
    virtual ~Preview() = default;
    virtual void show(report::Report &report) = 0;
};
