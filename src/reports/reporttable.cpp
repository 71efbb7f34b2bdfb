#include "reports/reporttable.h"

#include "common/displayformat.h"
#include "common/thaitext.h"

namespace reports {

bool numberOf(const QVariant &value, double &number)
{
    if (!value.isValid() || value.isNull())
        return false;
    bool ok = false;
    number = value.toDouble(&ok);
    return ok;
}

QDate dateOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    const QDate date = value.typeId() == QMetaType::QDate ? value.toDate()
                       : value.typeId() == QMetaType::QDateTime
                           ? value.toDateTime().date()
                           : QDate::fromString(value.toString().left(10), Qt::ISODate);
    return date == thai::EmptyDate() ? QDate() : date;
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
