#include "data/location.h"

#include <QTest>

class LocationTest : public QObject
{
    Q_OBJECT

private slots:
    void parses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("postgres");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("options");

        QTest::newRow("default file") << "" << false << "dat_care.ABS" << "" << -1 << "" << "" << "";
        QTest::newRow("plain path") << "/srv/shop/dat_care.ABS" << false << "/srv/shop/dat_care.ABS" << "" << -1 << "" << "" << "";
        QTest::newRow("sqlite url") << "sqlite:copy.ABS" << false << "copy.ABS" << "" << -1 << "" << "" << "";
        QTest::newRow("server") << "postgresql://shop@db.local:5433/orbitdesk" << true << "" << "db.local" << 5433
                                << "orbitdesk" << "shop" << "";
        QTest::newRow("socket and tls")
            << "postgres://shop@/orbit?host=/tmp/pg&port=5499&sslmode=require&connect_timeout=5" << true << ""
            << "/tmp/pg" << 5499 << "orbit" << "shop" << "sslmode=require;connect_timeout=5";
    }

    void parses()
    {
        QFETCH(QString, url);
        QFETCH(bool, postgres);
        DatabaseLocation location;
        QString error;
        QVERIFY2(DatabaseLocation::parse(url, location, &error), qPrintable(error));
        QCOMPARE(location.engine == DatabaseLocation::Engine::Postgres, postgres);
        QTEST(location.filePath, "file");
        QTEST(location.host, "host");
        QTEST(location.port, "port");
        QTEST(location.databaseName, "database");
        QTEST(location.userName, "user");
        QTEST(location.connectOptions, "options");
    }

    void describesServerWithoutPassword()
    {
        DatabaseLocation location;
        QVERIFY(DatabaseLocation::parse(QStringLiteral("postgresql://shop:hunter2@db.local/orbit"), location));
        QCOMPARE(location.password, QStringLiteral("hunter2"));
        QVERIFY(!location.describe().contains(QStringLiteral("hunter2")));
    }

    void refusesUnknownScheme()
    {
        DatabaseLocation location;
        QString error;
        QVERIFY(!DatabaseLocation::parse(QStringLiteral("mysql://shop@db/orbit"), location, &error));
        QVERIFY(!error.isEmpty());
    }

    void environmentGivesTheDefault()
    {
        qputenv(DatabaseLocation::EnvironmentVariable, "postgresql://env@h/envdb");
        DatabaseLocation location;
        QVERIFY(DatabaseLocation::resolve(QString(), location));
        QCOMPARE(location.databaseName, QStringLiteral("envdb"));
        QVERIFY(DatabaseLocation::resolve(QStringLiteral("other.ABS"), location));
        QCOMPARE(location.filePath, QStringLiteral("other.ABS"));
        qunsetenv(DatabaseLocation::EnvironmentVariable);
    }
};

QTEST_GUILESS_MAIN(LocationTest)
#include "location_test.moc"
