#pragma once

class Clock;
class Connection;

// The planner's statistics (row counts and the spread of values in each index), from
// which both engines choose how to run a statement. SQLite gathers none on its own, and
// a database that grows for years outgrows the figures it was given.
namespace statistics {

// Gathers them now, outside any transaction. Throws DbError.
void update(Connection &connection);

// Gathers them unless that was done on the clock's today already (the day is kept in
// the table upkeep, for every program copy on the database); returns whether it ran.
// Throws DbError.
bool updateIfDue(Connection &connection, const Clock &clock);

} // namespace statistics
