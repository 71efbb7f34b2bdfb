#include "support/testdatabase.h"

#include "data/installer.h"

#include <QAtomicInt>
#include <QCoreApplication>

const QString TestDatabase::AdminName = QStringLiteral("admin");
const QString TestDatabase::AdminPassword = QStringLiteral("secret-1");

namespace {
QAtomicInt databaseCounter;
}

void TestDatabase::addEngineRows()
{
    QTest::addColumn<QString>("engine");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
    QTest::newRow("postgresql") << QStringLiteral("postgresql");
}

bool TestDatabase::available(const QString &engine)
{
    return engine == QLatin1String("sqlite") || !qEnvironmentVariableIsEmpty(ServerVariable);
}

TestDatabase::TestDatabase(const QString &engine, bool installed, bool demo) : engineName(engine)
{
    if (engine == QLatin1String("sqlite")) {
        where.filePath = folder.filePath(QStringLiteral("dat_care.ABS"));
    } else {
        QString error;
        if (!DatabaseLocation::parse(qEnvironmentVariable(ServerVariable), server, &error))
            qFatal("%s", qPrintable(error));
        where = server;
        where.databaseName = QStringLiteral("orbit_test_%1_%2")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(databaseCounter.fetchAndAddRelaxed(1));
        Connection maintenance(server, QStringLiteral("create-test-database"));
        maintenance.run(QStringLiteral("create database ") + where.databaseName);
    }
    if (installed) {
        auto connection = connect(QStringLiteral("install"));
        Installer(*connection).install(AdminName, AdminPassword, demo);
    }
}

TestDatabase::~TestDatabase()
{
    if (engineName == QLatin1String("postgresql")) {
        try {
            Connection maintenance(server, QStringLiteral("drop-test-database"));
            maintenance.run(QStringLiteral("drop database if exists %1 with (force)").arg(where.databaseName));
        } catch (const DbError &error) {
            qWarning("could not drop %s: %s", qPrintable(where.databaseName), qPrintable(error.text()));
        }
    }
}

std::unique_ptr<Connection> TestDatabase::connect(const QString &purpose)
{
    return std::make_unique<Connection>(where, purpose);
}
