#pragma once

#include <QString>
#include <QVariant>

class TestDatabase;

// Adds a row to market as another program would: `passwd` is stored as given (a hash,
// or a password in the clear as older installations kept it), `level` goes to AC1.
void addUser(const TestDatabase &database, const QString &login, const QString &passwd, const QString &name,
             const QVariant &level);
