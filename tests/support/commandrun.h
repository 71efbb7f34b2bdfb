#pragma once

#include "cli/headless.h"
#include "support/testdatabase.h"

#include <QStringList>
#include <QTextStream>
#include <QUrl>

// A headless command run in the test's own process, with what it printed.
struct CommandOutcome
{
    int code;
    QString out;
    QString err;
};

inline CommandOutcome runCommand(const QStringList &arguments)
{
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const int code = headless::run(arguments, outStream, errStream);
    outStream.flush();
    errStream.flush();
    return {code, out, err};
}

// The --database argument that names a test database: the file, or the server's URL
// with the database's name.
inline QString databaseArgument(const TestDatabase &database)
{
    if (database.engine() == QLatin1String("sqlite"))
        return database.location().filePath;
    QUrl url(qEnvironmentVariable(TestDatabase::ServerVariable));
    url.setPath(QLatin1Char('/') + database.location().databaseName);
    return url.toString();
}
