/*
 * Reads a date or date-time column into QDate or QDateTime, whichever form the engine returns. A
 * typed value is converted directly, and anything else is read as ISO text. storedDate builds on
 * dateValue and reads the stored empty date as a null QDate.
 */
#include "data/storeddate.h"

#include "common/thaitext.h"

QDate dateValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    // Only the first ten characters are read, so text that carries a time part still gives its
    // date.
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

QDate storedDate(const QVariant &value)
{
    const QDate date = dateValue(value);
    return date == thai::EmptyDate() ? QDate() : date;
}

QDateTime dateTimeValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    return QDateTime::fromString(value.toString(), Qt::ISODate);
}
