#pragma once

#include "common/clock.h"
#include "common/random.h"

#include <QList>

// A clock that stands still at a date the test chooses.
class FakeClock final : public Clock
{
public:
    explicit FakeClock(QDateTime at = QDateTime(QDate(2026, 12, 12), QTime(9, 0))) : at(at) {}
    QDate today() const override { return at.date(); }
    QDateTime now() const override { return at; }
    QDateTime at;
};

// Hands out the numbers a test queued, then 0, 1, 2, ... so that a caller drawing
// again for a number in use still gets a new one.
class FakeRandom final : public Random
{
public:
    int below(int bound) override { return (queued.isEmpty() ? next++ : queued.takeFirst()) % bound; }
    QList<int> queued;
    int next = 0;
};
