#pragma once

#include "billcore/money.h"
#include "printouts/report/report.h"

#include <QList>
#include <QString>
#include <QVariant>

// The result of a report as the windows, the printouts and the exports share it: the
// grid's columns (title, field, kind) over rows that may carry more fields than are
// shown (a bill's remark, a product's stock flag).
namespace reports {

enum class ColumnKind {
    Text,
    Date,   // a QDate: dd/mm/yyyy in the Buddhist Era, the empty date blank
    Number, // a plain number (quantities), in its general form
    Money,  // an amount: two decimals
};

struct Column
{
    QString field;
    QString title;
    ColumnKind kind = ColumnKind::Text;
    report::Align align = report::Align::Left;
};

struct ReportTable
{
    QList<Column> columns;
    report::Dataset data;

    int rowCount() const { return data.count(); }
    QVariant value(int row, const QString &field) const { return data.value(row, field); }
};

// A value as the grid shows it: dates in the Buddhist Era (the empty date and no date
// blank), amounts as "##,###,##0.00", numbers in their general form.
QString displayText(const Column &column, const QVariant &value);
// A number in its general form: up to 15 significant digits, no trailing zeros
// ("1.5", "1234.567", "100"), as QString::number(number, 'g', 15) writes it.
QString generalNumber(double number);
// An amount of satang in baht with two decimals and no separator ("-1234.50").
QString plainMoney(qint64 satang);
// The number in a value, or none for a null or non-numeric one.
bool numberOf(const QVariant &value, double &number);
// A date value, or an invalid date for a null one or the empty date.
QDate dateOf(const QVariant &value);

// Money in the money reports is worked in whole satang by the reports' per-row rule
// (billcore/money.h): each row's amount is rounded once, and every total is the sum of
// those rounded rows.
using rounding::baht;
using rounding::satang;
// The sum of a field's values over the rows, each rounded to the satang (a null value
// counts 0).
qint64 sumSatang(const ReportTable &table, const QString &field);
// The table with the sums of `fields` over each group, a run of rows with the same
// `groupField`, as fields "sum_<field>" on the group's last row, where a group footer
// prints them. The other rows are shared with `table`, not copied.
ReportTable withGroupSums(ReportTable table, const QString &groupField, const QStringList &fields);

} // namespace reports
