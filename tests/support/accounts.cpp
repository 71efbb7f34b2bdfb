/*
 * Inserts one account row into the market table of a test database, binding every value as a named
 * parameter over a connection opened just for this call.
 */
#include "support/accounts.h"

#include "data/statement.h"
#include "support/testdatabase.h"

void addUser(const TestDatabase &database, const QString &login, const QString &passwd, const QString &name,
             const QVariant &level)
{
    // Each call opens its own connection named "fixture" to the database location, so no other
    // connection is needed.
    Connection connection(database.location(), QStringLiteral("fixture"));
    Statement insert(connection);
    insert << QStringLiteral(" insert into market (usrname, passwd, name, ac1) ")
           << QStringLiteral(" values (:pusrname, :ppasswd, :pname, :pac1) ");
    insert.bind(QStringLiteral(":pusrname"), login);
    insert.bind(QStringLiteral(":ppasswd"), passwd);
    insert.bind(QStringLiteral(":pname"), name);
    insert.bind(QStringLiteral(":pac1"), level);
    insert.execute();
}
