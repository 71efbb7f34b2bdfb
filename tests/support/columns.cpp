/*
 * Flattens what tests read back into string lists: the texts of named items on printed pages, one
 * field of every report table row, and one column of a model.
 */
#include "support/columns.h"

QStringList printedTexts(const QList<report::Page> &pages, const QString &name)
{
    QStringList texts;
    for (const report::Page &page : pages)
        for (const report::PlacedItem *item : page.find(name))
            texts.append(item->text);
    return texts;
}

QStringList column(const reports::ReportTable &table, const QString &field)
{
    QStringList values;
    for (int row = 0; row < table.rowCount(); ++row)
        values.append(table.value(row, field).toString());
    return values;
}

// Only top-level rows are counted, and each cell's display data is read as text.
QStringList modelColumn(const QAbstractItemModel *model, int column)
{
    QStringList values;
    for (int row = 0; row < model->rowCount(); ++row)
        values.append(model->index(row, column).data().toString());
    return values;
}
