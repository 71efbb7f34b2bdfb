#include "reports/reporttable.h"

#include "common/displayformat.h"
#include "common/thaitext.h"
#include "data/storeddate.h"
#include "reports/rowsink.h"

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
    GroupTotals totals(table.data.fields, groupField, fields);
    table.data.fields += GroupTotals::sumFields(fields);
    QList<QVariantList> &rows = table.data.rows;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        totals.add(rows[row]);
        if (row + 1 == rows.size() || totals.startsGroup(rows[row + 1]))
            rows[row] += totals.take();
    }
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
