#pragma once

#include <QDate>
#include <QDateTime>
#include <QVariant>

// A date column as the engines hand it back: SQLite as ISO text, PostgreSQL as QDate or
// QDateTime. Null for a null value.
QDate dateValue(const QVariant &value);

// A date-time column the same way; null for a null value.
QDateTime dateTimeValue(const QVariant &value);

// The same, with the stored empty date (1899-12-30) read as no date.
QDate storedDate(const QVariant &value);
