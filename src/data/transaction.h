#pragma once

#include "data/connection.h"

// Writes that belong together: begun on construction, rolled back on destruction unless
// commit() was called. Throws DbError when the write lock can't be had.
class Transaction
{
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    Connection &connection;
    bool open = true;
};
