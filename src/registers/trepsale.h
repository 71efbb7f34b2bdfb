#pragma once

#include "data/location.h"
#include "printouts/report/report.h"

class Preview;

// The employee list printout: every employee by name, numbered from 1, on letter paper.
// Created once at start-up and kept for the whole run; each preview reads the employees
// afresh on a connection of its own that is closed again before the pages are shown.
class TrepSale
{
public:
    explicit TrepSale(const DatabaseLocation &location);
    TrepSale(const TrepSale &) = delete;
    TrepSale &operator=(const TrepSale &) = delete;

    // Reads the employees and shows the list in the preview; returns when the preview is
    // closed. Throws DbError when the employees can't be read (nothing is shown then).
    void preview(Preview &preview);

    report::Report &report() { return layout; }

private:
    void build();
    // R_sale: select * from Sale order by sale_Name, into the report's rows.
    void readEmployees();

    DatabaseLocation location;
    report::Report layout;
};
