/*
 * Builds the column list that saved bill lines are selected with, and turns a row selected that
 * way into a BillLine. Both sides take the same fifteen columns by position.
 */
#include "bills/billline.h"

#include "data/statement.h"

#include <QStringList>

QString billLineColumns(const QString &alias)
{
    static const QStringList columns = {
        QStringLiteral("bill_id"),   QStringLiteral("bill_no"),   QStringLiteral("bill_date"),
        QStringLiteral("accessory_no"), QStringLiteral("accessory_name"), QStringLiteral("accessory_type"),
        QStringLiteral("proj_type"), QStringLiteral("unit_name"), QStringLiteral("qty"),
        QStringLiteral("price"),     QStringLiteral("disc_rate"), QStringLiteral("tax_status"),
        QStringLiteral("tax_rate"),  QStringLiteral("total"),     QStringLiteral("stk_post"),
    };
    // The list and the positions read in billLineOf must stay in step: a column added here needs a
    // value read below and a larger BillLineColumnCount.
    Q_ASSERT(columns.size() == BillLineColumnCount);
    QStringList prefixed;
    for (const QString &column : columns)
        prefixed.append(alias + QLatin1Char('.') + column);
    // The spaces on both sides let a caller paste the list straight between "select" and "from".
    return QLatin1Char(' ') + prefixed.join(QStringLiteral(", ")) + QLatin1Char(' ');
}

BillLine billLineOf(const Statement &row)
{
    BillLine line;
    // Indexes 0 to 14 follow the list in billLineColumns; any columns the statement selects after
    // them start at index 15 and are left to the caller.
    line.id = row.value(0).toLongLong();
    line.billNo = row.value(1).toString();
    line.billDate = storedDate(row.value(2));
    line.productNo = row.value(3).toString();
    line.productName = row.value(4).toString();
    line.accessoryType = row.value(5).toString();
    line.projType = row.value(6).toString();
    line.unitName = row.value(7).toString();
    line.qty = row.value(8).toDouble();
    line.price = row.value(9).toDouble();
    line.discRate = row.value(10).toDouble();
    line.taxStatus = row.value(11).toString();
    line.taxRate = row.value(12).toDouble();
    line.total = row.value(13).toDouble();
    line.stockPost = row.value(14).toInt();
    return line;
}
