#include "reports/reporttable.h"

#include "common/displayformat.h"
#include "common/thaitext.h"
#include "data/storeddate.h"
#include "reports/rowsink.h"

#include <charconv>
#include <cmath>

namespace reports {

bool numberOf(const QVariant &value, double &number)
{
    if (!value.isValid() || value.isNull())
        return false;
    bool ok = false;
    number = value.toDouble(&ok);
    return ok;
}

QString generalNumber(double number)
{
    // The shortest text that reads back as the number is the 15-digit rounding, with
    // its trailing zeros dropped, whenever it has no more than 15 significant digits;
    // between 1e-4 and 1e15 that form is positional as well. Only other numbers take
    // the slower exact conversion.
    const double size = std::abs(number);
    if (size >= 1e-4 && size < 1e15) {
        char text[32];
        const auto [end, failure] = std::to_chars(text, text + sizeof text, number, std::chars_format::fixed);
        if (failure == std::errc()) {
            int significant = 0;
            bool leading = true;
            for (const char *c = text; c != end; ++c) {
                if (*c < '0' || *c > '9' || (leading && *c == '0'))
                    continue;
                leading = false;
                ++significant;
            }
            if (significant <= 15)
                return QString::fromLatin1(text, end - text);
        }
    }
    return QString::number(number, 'g', 15);
}

QString plainMoney(qint64 satang)
{
    const quint64 size = satang < 0 ? quint64(0) - quint64(satang) : quint64(satang);
    // Up to 2^45 baht the amount in a double rounds back to its satang; beyond, the
    // file keeps what the double holds, as it always has.
    if (size >= (quint64(1) << 45) * 100)
        return QString::number(baht(satang), 'f', 2);
    const unsigned cents = unsigned(size % 100);
    QString text = QString::number(size / 100);
    text += QLatin1Char('.');
    text += QLatin1Char(char('0' + cents / 10));
    text += QLatin1Char(char('0' + cents % 10));
    return satang < 0 ? QLatin1Char('-') + text : text;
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
        return numberOf(value, number) ? generalNumber(number) : QString();
    case ColumnKind::Money:
        return numberOf(value, number) ? FormatNumber(number, Fmt::Money) : QString();
    case ColumnKind::Text: break;
    }
    return value.toString();
}

} // namespace reports
