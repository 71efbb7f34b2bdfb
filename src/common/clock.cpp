/*
 * Gives the real local date and time to whoever holds a Clock.
 */
#include "common/clock.h"

QDate SystemClock::today() const { return QDate::currentDate(); }
QDateTime SystemClock::now() const { return QDateTime::currentDateTime(); }
