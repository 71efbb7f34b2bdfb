#pragma once

#include "printouts/report/report.h"
#include "reports/reporttable.h"

#include <QAbstractItemModel>
#include <QList>
#include <QString>
#include <QStringList>

// Columns of what a test reads back, as text, top to bottom.

// The texts of every item of that name over the pages, in printing order.
QStringList printedTexts(const QList<report::Page> &pages, const QString &name);

// A field of every row of a report table.
QStringList column(const reports::ReportTable &table, const QString &field);

// A column of every row of a model, as it displays it.
QStringList modelColumn(const QAbstractItemModel *model, int column);

// The same for a grid (any item view) showing its model.
template <typename Grid>
QStringList gridColumn(const Grid *grid, int column)
{
    return modelColumn(grid->model(), column);
}
