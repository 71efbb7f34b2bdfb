/*
 * Brackets writes in a transaction: begun on construction, committed by commit(), otherwise rolled
 * back on destruction.
 */
#include "data/transaction.h"

#include <QSqlQuery>

Transaction::Transaction(Connection &connection) : connection(connection)
{
    connection.run(connection.dialect().beginTransaction());
}

Transaction::~Transaction()
{
    if (open) {
        QSqlQuery rollback(connection.database());
        rollback.exec(QStringLiteral("rollback"));
    }
}

void Transaction::commit()
{
    connection.run(QStringLiteral("commit"));
    // open is cleared only after the commit statement has run, so a commit that throws still
    // leaves the rollback to the destructor.
    open = false;
}
