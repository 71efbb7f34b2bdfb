/*
 * Gives each test its own database. For SQLite this is a file in the object's temporary folder.
 * For PostgreSQL it is a database with a unique name on the server from the environment variable,
 * created in the constructor and force-dropped in the destructor. Construction can also run the
 * installer with the administrator account and then insert a fixed set of register rows.
 * addEngineRows and available let a data-driven test run once per engine and skip PostgreSQL when
 * no server URL is set. url and connect both reach the same database.
 */
#include "support/testdatabase.h"

#include <QUrl>
#include <QUrlQuery>

#include "data/installer.h"
#include "data/statement.h"

#include <QAtomicInt>
#include <QCoreApplication>

// The administrator account the installer creates in each installed database.
const QString TestDatabase::AdminName = QStringLiteral("admin");
const QString TestDatabase::AdminPassword = QStringLiteral("secret-1");

namespace {

// Counts the databases made in this process. Combined with the process id, it keeps names distinct
// between tests in one run and between processes sharing a server.
QAtomicInt databaseCounter;

// Non-ASCII literals are UTF-8 in the source, so they are decoded explicitly.
QString t(const char *utf8) { return QString::fromUtf8(utf8); }

// The establishment and the few customers, suppliers, employees and products the
// window tests work with.
void insertRegisterRows(Connection &connection)
{
    Statement profile(connection);
    // This updates crestsys rather than inserting into it, so it changes only the rows the
    // installer has already left there.
    profile << QStringLiteral(" update crestsys set of_name = :pof_name , of_add1 = :pof_add1 , of_add4 = :pof_add4 , ")
            << QStringLiteral(" of_zip = :pof_zip , of_taxid = :pof_taxid , of_tel = :pof_tel ");
    profile.checkAgainst(QStringLiteral("crestsys"))
        .bind(QStringLiteral(":pof_name"), t("ศูนย์บริการออร์บิท (ตัวอย่าง)"))
        .bind(QStringLiteral(":pof_add1"), t("99/9 ถนนพหลโยธิน แขวงจตุจักร"))
        .bind(QStringLiteral(":pof_add4"), t("กรุงเทพมหานคร"))
        .bind(QStringLiteral(":pof_zip"), QStringLiteral("10900"))
        .bind(QStringLiteral(":pof_taxid"), QStringLiteral("0105555000001"))
        .bind(QStringLiteral(":pof_tel"), QStringLiteral("02-555-0199"));
    profile.execute();

    const QString customer = QStringLiteral("customer");
    const QList<QStringList> customers{
        {t("กข 1234 กทม"), t("สมชาย ใจดี"), t("12 ซอยลาดพร้าว 5"), t("กรุงเทพมหานคร"), QStringLiteral("10900"), QStringLiteral("081-234-5678"), t("ฮอนด้า / ซีวิค"), t("รถยนต์")},
        {t("3กท 5521"), t("วิภา ศรีสุข"), t("45/2 ถนนนิมมานเหมินท์"), t("เชียงใหม่"), QStringLiteral("50200"), QStringLiteral("089-111-2233"), t("โตโยต้า / วีออส"), t("รถยนต์")},
        {QStringLiteral("SN-AC-778812"), t("ประเสริฐ มั่นคง"), t("8 หมู่ 3 ตำบลบางพูด"), t("นนทบุรี"), QStringLiteral("11120"), QStringLiteral("02-980-1122"), t("ไดกิ้น / FTKM12"), t("เครื่องปรับอากาศ")}};
    // Each list's entries follow the order of the fields named below. Every customer gets the same
    // credit term and group A.
    for (const QStringList &c : customers)
        insertRow(connection, customer,
                  {{QStringLiteral("cust_no"), c[0]}, {QStringLiteral("cust_name"), c[1]},
                   {QStringLiteral("cust_add1"), c[2]}, {QStringLiteral("cust_add4"), c[3]},
                   {QStringLiteral("cust_zip"), c[4]}, {QStringLiteral("cust_tel"), c[5]},
                   {QStringLiteral("cust_brand"), c[6]}, {QStringLiteral("cust_type"), c[7]},
                   {QStringLiteral("cust_cre"), t("สด")}, {QStringLiteral("cust_group"), QStringLiteral("A")}});

    const QList<QStringList> suppliers{
        {QStringLiteral("S0001"), t("บริษัท อะไหล่ยนต์ไทย จำกัด"), t("100 ถนนสุขุมวิท"), t("กรุงเทพมหานคร"), QStringLiteral("10110"), QStringLiteral("02-222-3344")},
        {QStringLiteral("S0002"), t("ห้างหุ้นส่วนจำกัด เย็นฉ่ำแอร์"), t("7 ถนนรัตนาธิเบศร์"), t("นนทบุรี"), QStringLiteral("11000"), QStringLiteral("02-525-6677")}};
    // Suppliers use the same cust_ field names, but in the supply table.
    for (const QStringList &s : suppliers)
        insertRow(connection, QStringLiteral("supply"),
                  {{QStringLiteral("cust_no"), s[0]}, {QStringLiteral("cust_name"), s[1]},
                   {QStringLiteral("cust_add1"), s[2]}, {QStringLiteral("cust_add4"), s[3]},
                   {QStringLiteral("cust_zip"), s[4]}, {QStringLiteral("cust_tel"), s[5]},
                   {QStringLiteral("cust_cre"), t("สด")}});

    const QList<QPair<QStringList, double>> employees{
        {{QStringLiteral("E01"), t("มานพ ช่างดี"), QStringLiteral("086-000-1111")}, 5.0},
        {{QStringLiteral("E02"), t("สุดา ขยันงาน"), QStringLiteral("086-000-2222")}, 3.0}};
    // Each employee's commission comes from its pair, and the salary is fixed at 15000.
    for (const auto &[e, commission] : employees)
        insertRow(connection, QStringLiteral("sale"),
                  {{QStringLiteral("sale_no"), e[0]}, {QStringLiteral("sale_name"), e[1]},
                   {QStringLiteral("sale_tel"), e[2]}, {QStringLiteral("sale_com"), commission},
                   {QStringLiteral("salary"), 15000.0}});

    // Codes and types are ASCII and decoded as Latin-1, while names and units go through t(). Type
    // "1" rows have no buy price and cut_stock "0". Every row has tax rate 7 and a pro_total of 0.
    struct Item { const char *no; const char *name; const char *type; const char *unit; double buy; double sell; const char *cutStock; };
    const Item items[]{{"P001", "น้ำมันเครื่อง 4 ลิตร", "0", "แกลลอน", 650, 890, "1"},
                       {"P002", "ไส้กรองน้ำมันเครื่อง", "0", "ชิ้น", 120, 250, "1"},
                       {"P003", "ผ้าเบรกหน้า", "0", "ชุด", 800, 1250, "1"},
                       {"S001", "ค่าแรงเปลี่ยนถ่ายน้ำมันเครื่อง", "1", "ครั้ง", 0, 200, "0"},
                       {"S002", "ล้างแอร์บ้าน", "1", "ครั้ง", 0, 500, "0"}};
    for (const Item &item : items)
        insertRow(connection, QStringLiteral("product"),
                  {{QStringLiteral("pro_no"), QString::fromLatin1(item.no)}, {QStringLiteral("pro_name"), t(item.name)},
                   {QStringLiteral("pro_type"), QString::fromLatin1(item.type)}, {QStringLiteral("pro_unit"), t(item.unit)},
                   {QStringLiteral("pro_bprice"), item.buy}, {QStringLiteral("pro_sprice"), item.sell},
                   {QStringLiteral("tax_status"), QStringLiteral("1")}, {QStringLiteral("tax_rate"), 7.0},
                   {QStringLiteral("cut_stock"), QString::fromLatin1(item.cutStock)},
                   {QStringLiteral("pro_total"), 0.0}, {QStringLiteral("pro_rorder"), 2.0},
                   {QStringLiteral("pro_pict"), QStringLiteral("temp.jpg")}});
}

} // namespace

void TestDatabase::addEngineRows()
{
    // The column name has to match the QFETCH in ORBIT_TEST_DATABASE.
    QTest::addColumn<QString>("engine");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
    QTest::newRow("postgresql") << QStringLiteral("postgresql");
}

bool TestDatabase::available(const QString &engine)
{
    // SQLite always runs. Any other engine runs only when the server variable is set.
    return engine == QLatin1String("sqlite") || !qEnvironmentVariableIsEmpty(ServerVariable);
}

TestDatabase::TestDatabase(const QString &engine, bool installed, bool registers) : engineName(engine)
{
    // The file lives in the temporary folder, which QTemporaryDir removes when the object is
    // destroyed.
    if (engine == QLatin1String("sqlite")) {
        where.filePath = folder.filePath(QStringLiteral("dat_care.ABS"));
    } else {
        QString error;
        // A malformed server URL stops the run with qFatal, so no test runs against an unknown
        // location.
        if (!DatabaseLocation::parse(qEnvironmentVariable(ServerVariable), server, &error))
            qFatal("%s", qPrintable(error));
        where = server;
        where.databaseName = QStringLiteral("orbit_test_%1_%2")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(databaseCounter.fetchAndAddRelaxed(1));
        // Connects to the server's own location, because the new database does not exist yet.
        Connection maintenance(server, QStringLiteral("create-test-database"));
        maintenance.run(QStringLiteral("create database ") + where.databaseName);
    }
    // With installed false the database stays empty. registers takes effect only when installed is
    // true.
    if (installed) {
        auto connection = connect(QStringLiteral("install"));
        Installer(*connection).install(AdminName, AdminPassword);
        if (registers)
            insertRegisterRows(*connection);
    }
}

TestDatabase::~TestDatabase()
{
    if (engineName == QLatin1String("postgresql")) {
        // Idle connections are closed first, and "with (force)" ends any remaining sessions,
        // because PostgreSQL refuses to drop a database that still has connections.
        Connection::closeIdle();
        try {
            Connection maintenance(server, QStringLiteral("drop-test-database"));
            maintenance.run(QStringLiteral("drop database if exists %1 with (force)").arg(where.databaseName));
        } catch (const DbError &error) {
            qWarning("could not drop %s: %s", qPrintable(where.databaseName), qPrintable(error.text()));
        }
    }
}

QString TestDatabase::url() const
{
    // For SQLite, the URL is the file path with a "sqlite:" prefix.
    if (where.engine == DatabaseLocation::Engine::Sqlite)
        return QStringLiteral("sqlite:") + where.filePath;
    QUrl url(qEnvironmentVariable(ServerVariable));
    QUrlQuery query(url);
    // Any dbname already in the server URL is replaced. For example, "?dbname=x" becomes
    // "?dbname=orbit_test_1234_0" for process 1234's first database.
    query.removeAllQueryItems(QStringLiteral("dbname"));
    query.addQueryItem(QStringLiteral("dbname"), where.databaseName);
    url.setQuery(query);
    return url.toString();
}

std::unique_ptr<Connection> TestDatabase::connect(const QString &purpose)
{
    // Each call opens a new connection, which the caller owns.
    return std::make_unique<Connection>(where, purpose);
}
