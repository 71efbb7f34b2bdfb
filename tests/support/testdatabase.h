#pragma once

#include "data/connection.h"
#include "data/location.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A fresh database for one test, on either engine: a SQLite file in a temporary folder,
// or a new database on the PostgreSQL server named by ORBITDESK_TEST_DATABASE_URL (the
// test command starts one). Dropped again when the test ends.
class TestDatabase
{
public:
    static constexpr const char *ServerVariable = "ORBITDESK_TEST_DATABASE_URL";
    static const QString AdminName;
    static const QString AdminPassword;

    // Adds one data row per engine ("sqlite", "postgresql") with a QString column "engine".
    static void addEngineRows();
    static bool available(const QString &engine);

    // installed: the tables and first rows are created (with the administrator);
    // registers: a few customers, suppliers, employees and products are added (three
    // customers "กข 1234 กทม", "3กท 5521", "SN-AC-778812"; suppliers S0001, S0002;
    // employees E01, E02; parts P001-P003 and services S001, S002), none with stock.
    explicit TestDatabase(const QString &engine, bool installed = true, bool registers = false);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    const DatabaseLocation &location() const { return where; }
    std::unique_ptr<Connection> connect(const QString &purpose = QStringLiteral("test"));
    // How a second program reaches this database (its --database URL).
    QString url() const;
    QString engine() const { return engineName; }

private:
    QString engineName;
    QTemporaryDir folder;
    DatabaseLocation server;
    DatabaseLocation where;
};

// Declares `database` for the engine of the current data row, or skips the row when
// that engine is not available to this run.
#define ORBIT_TEST_DATABASE(database, ...)                                                    \
    QFETCH(QString, engine);                                                                   \
    if (!TestDatabase::available(engine))                                                      \
        QSKIP("no PostgreSQL server for this run (set ORBITDESK_TEST_DATABASE_URL)");          \
    TestDatabase database(engine __VA_OPT__(, ) __VA_ARGS__)
