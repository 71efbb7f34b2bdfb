#include "reports/reporttable.h"

#include "common/displayformat.h"
#include "common/thaitext.h"
#include "data/storeddate.h"

namespace reports {

bool numberOf(const QVariant &value, double &number)
{
    if (!value.isValid() || value.isNull())
        return false;
    bool ok = false;
    number = value.toDouble(&ok);
    return ok;
}

QDate dateOf(const QVariant &value) { return storedDate(value); }

qint64 sumSatang(const ReportTable &table, const QString &field)
{
    const int column = int(table.data.fields.indexOf(field, Qt::CaseInsensitive));
    rounding::PerRowSum sum;
    if (column >= 0)
        for (const QVariantList &row : table.data.rows)
            sum.add(row.value(column).toDouble());
    return sum.inSatang();
}

ReportTable withGroupSums(ReportTable table, const QString &groupField, const QStringList &fields)
{
    const int key = int(table.data.fields.indexOf(groupField, Qt::CaseInsensitive));
    QList<int> columns;
    for (const QString &field : fields) {
        columns.append(int(table.data.fields.indexOf(field, Qt::CaseInsensitive)));
        table.data.fields.append(QStringLiteral("sum_") + field);
    }
    QList<QVariantList> &rows = table.data.rows;
    for (qsizetype first = 0; first < rows.size();) {
        qsizetype end = first + 1;
        while (end < rows.size() && rows[end].value(key) == rows[first].value(key))
            ++end;
        QVariantList sums;
        for (const int column : columns) {
            rounding::PerRowSum sum;
            for (qsizetype row = first; row < end; ++row)
                sum.add(rows[row].value(column).toDouble());
            sums.append(baht(sum.inSatang()));
        }
        for (qsizetype row = first; row < end; ++row)
            rows[row] += sums;
        first = end;
    }
    return table;
}

ReportTable groupRows(const ReportTable &grouped, const QString &groupField, const QList<Column> &columns)
{
    ReportTable table;
    table.columns = columns;
    table.data.fields = grouped.data.fields;
    const int key = int(grouped.data.fields.indexOf(groupField, Qt::CaseInsensitive));
    const QList<QVariantList> &rows = grouped.data.rows;
    for (qsizetype row = 0; row < rows.size(); ++row)
        if (row + 1 == rows.size() || rows[row + 1].value(key) != rows[row].value(key))
            table.data.rows.append(rows[row]);
    return table;
}

QString displayText(const Column &column, const QVariant &value)
{
    double number = 0;
    switch (column.kind) {
    case ColumnKind::Date: {
        const QDate date = dateOf(value);
        return date.isValid() ? thai::DateToThai(date) : QString();
    }
    case ColumnKind::Number:
        return numberOf(value, number) ? QString::number(number, 'g', 15) : QString();
    case ColumnKind::Money:
        return numberOf(value, number) ? FormatNumber(number, Fmt::Money) : QString();
    case ColumnKind::Text: break;
    }
    return value.toString();
}

} // namespace reports
