#include "data/installer.h"

#include "common/passwordhash.h"
#include "data/schema.h"
#include "data/sqlitefile.h"
#include "data/statement.h"
#include "data/transaction.h"

namespace {

// Inserts one row given as column/value pairs; the values are checked against the table.
void insertRow(Connection &connection, const QString &table, const QList<QPair<QString, QVariant>> &values)
{
    QStringList columns, parameters;
    for (const auto &[column, value] : values) {
        columns.append(column);
        parameters.append(QStringLiteral(":p") + column);
    }
    Statement insert(connection);
    insert.checkAgainst(table);
    insert << QStringLiteral(" insert into %1 ").arg(table) << QStringLiteral(" (%1) ").arg(columns.join(QStringLiteral(", ")))
           << QStringLiteral(" values (%1) ").arg(parameters.join(QStringLiteral(", ")));
    for (const auto &[column, value] : values)
        insert.bind(QStringLiteral(":p") + column, value);
    insert.execute();
}

QString t(const char *utf8) { return QString::fromUtf8(utf8); }

} // namespace

QString Installer::checkTarget(const DatabaseLocation &location)
{
    if (!location.exists())
        return {};
    QStringList tables;
    try {
        if (location.engine == DatabaseLocation::Engine::Sqlite) {
            tables = SqliteFile(location.filePath, true).tablesAndColumns().keys();
        } else {
            Connection connection(location, QStringLiteral("setup"));
            tables = connection.database().tables();
        }
    } catch (const DbError &error) {
        return QStringLiteral("%1 ไม่ใช่ฐานข้อมูลของโปรแกรม: %2").arg(location.describe(), error.text());
    }
    if (tables.isEmpty() || tables.contains(QStringLiteral("sys_sys"), Qt::CaseInsensitive))
        return {};
    return QStringLiteral("%1 มีตารางของโปรแกรมอื่นอยู่ (%2) จึงไม่สร้างฐานข้อมูลของโปรแกรมลงไป "
                          "กรุณาเลือกแฟ้มหรือฐานข้อมูลอื่น")
        .arg(location.describe(), tables.mid(0, 5).join(QStringLiteral(", ")) + (tables.size() > 5 ? QStringLiteral(", ...") : QString()));
}

bool Installer::isInstalled() { return connection.hasTable(QStringLiteral("sys_sys")); }

bool Installer::hasUsers()
{
    Statement count(connection);
    count << QStringLiteral(" select count(*) from market ");
    count.open();
    return count.next() && count.value(0).toInt() > 0;
}

QString Installer::checkAdministrator(const QString &name, const QString &password)
{
    if (name.trimmed().isEmpty() || name.trimmed().size() > 16)
        return QStringLiteral("กรุณาใส่ชื่อผู้ใช้ ( Login Name ) ไม่เกิน 16 ตัวอักษร");
    if (password.size() < PasswordHash::MinimumLength)
        return QStringLiteral("รหัสผ่านต้องมีอย่างน้อย %1 ตัวอักษร").arg(PasswordHash::MinimumLength);
    return {};
}

void Installer::install(const QString &adminName, const QString &adminPassword, bool demo)
{
    const QString problem = checkAdministrator(adminName, adminPassword);
    if (!problem.isEmpty())
        throw DbError(EngineCondition::Invalid, problem);

    Transaction transaction(connection);
    for (const schema::Table &table : schema::tables())
        for (const QString &sql : connection.dialect().createTable(table))
            connection.run(sql);

    insertRow(connection, QStringLiteral("crestsys"),
              {{QStringLiteral("of_name"), demo ? t("ศูนย์บริการออร์บิท (ตัวอย่าง)") : QString()},
               {QStringLiteral("of_add1"), demo ? t("99/9 ถนนพหลโยธิน แขวงจตุจักร") : QString()},
               {QStringLiteral("of_add4"), demo ? t("กรุงเทพมหานคร") : QString()},
               {QStringLiteral("of_zip"), demo ? QStringLiteral("10900") : QString()},
               {QStringLiteral("of_taxid"), demo ? QStringLiteral("0105555000001") : QString()},
               {QStringLiteral("of_tel"), demo ? QStringLiteral("02-555-0199") : QString()}});
    insertRow(connection, QStringLiteral("sys_sys"),
              {{QStringLiteral("of_name"), QString()},
               {QStringLiteral("prefix1"), QStringLiteral("SRVN")},
               {QStringLiteral("prefix2"), QStringLiteral("SRVV")},
               {QStringLiteral("prefix3"), QStringLiteral("BUYN")},
               {QStringLiteral("prefix4"), QStringLiteral("BUYV")},
               {QStringLiteral("view1"), QStringLiteral("0")},
               {QStringLiteral("view5"), QStringLiteral("0")},
               {QStringLiteral("bill_default"), QStringLiteral("0")},
               {QStringLiteral("prn_top"), 0.0},
               {QStringLiteral("prn_left"), 0.0},
               {QStringLiteral("prn_preview"), QStringLiteral("0")},
               {QStringLiteral("prn_logo"), QStringLiteral("1")},
               {QStringLiteral("tax_status"), QStringLiteral("0")},
               {QStringLiteral("tax_rate"), 7.0},
               {QStringLiteral("com_port"), QStringLiteral("1")},
               {QStringLiteral("skin1"), QStringLiteral("0")}});
    QList<QPair<QString, QVariant>> numbers;
    for (const schema::Column &column : schema::find(QStringLiteral("que"))->columns)
        numbers.append({column.name, QString()});
    insertRow(connection, QStringLiteral("que"), numbers);
    insertRow(connection, QStringLiteral("type"), {{QStringLiteral("type_no"), QStringLiteral("0")}, {QStringLiteral("type_name"), t("อะไหล่")}});
    insertRow(connection, QStringLiteral("type"), {{QStringLiteral("type_no"), QStringLiteral("1")}, {QStringLiteral("type_name"), t("บริการ")}});
    insertAdministrator(adminName, adminPassword);
    if (demo)
        insertDemoRows();
    transaction.commit();
}

QStringList Installer::addMissingTables()
{
    QStringList added;
    Transaction transaction(connection);
    for (const schema::Table &table : schema::tables()) {
        if (connection.hasTable(table.name))
            continue;
        for (const QString &sql : connection.dialect().createTable(table))
            connection.run(sql);
        added.append(table.name);
    }
    transaction.commit();
    return added;
}

void Installer::addAdministrator(const QString &adminName, const QString &adminPassword)
{
    const QString problem = checkAdministrator(adminName, adminPassword);
    if (!problem.isEmpty())
        throw DbError(EngineCondition::Invalid, problem);
    Transaction transaction(connection);
    insertAdministrator(adminName, adminPassword);
    transaction.commit();
}

void Installer::insertAdministrator(const QString &name, const QString &password)
{
    const QString hash = PasswordHash::make(password);
    if (hash.isEmpty())
        throw DbError(EngineCondition::Other, QStringLiteral("เข้ารหัสรหัสผ่านไม่สำเร็จ"));
    insertRow(connection, QStringLiteral("market"),
              {{QStringLiteral("usrname"), name.trimmed()},
               {QStringLiteral("passwd"), hash},
               {QStringLiteral("name"), t("ผู้ดูแลระบบ")},
               {QStringLiteral("position"), QStringLiteral("Admin")},
               {QStringLiteral("ac1"), 1}});
}

void Installer::insertDemoRows()
{
    const QString customer = QStringLiteral("customer");
    const QList<QStringList> customers{
        {t("กข 1234 กทม"), t("สมชาย ใจดี"), t("12 ซอยลาดพร้าว 5"), t("กรุงเทพมหานคร"), QStringLiteral("10900"), QStringLiteral("081-234-5678"), t("ฮอนด้า / ซีวิค"), t("รถยนต์")},
        {t("3กท 5521"), t("วิภา ศรีสุข"), t("45/2 ถนนนิมมานเหมินท์"), t("เชียงใหม่"), QStringLiteral("50200"), QStringLiteral("089-111-2233"), t("โตโยต้า / วีออส"), t("รถยนต์")},
        {QStringLiteral("SN-AC-778812"), t("ประเสริฐ มั่นคง"), t("8 หมู่ 3 ตำบลบางพูด"), t("นนทบุรี"), QStringLiteral("11120"), QStringLiteral("02-980-1122"), t("ไดกิ้น / FTKM12"), t("เครื่องปรับอากาศ")}};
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
    for (const QStringList &s : suppliers)
        insertRow(connection, QStringLiteral("supply"),
                  {{QStringLiteral("cust_no"), s[0]}, {QStringLiteral("cust_name"), s[1]},
                   {QStringLiteral("cust_add1"), s[2]}, {QStringLiteral("cust_add4"), s[3]},
                   {QStringLiteral("cust_zip"), s[4]}, {QStringLiteral("cust_tel"), s[5]},
                   {QStringLiteral("cust_cre"), t("สด")}});

    const QList<QPair<QStringList, double>> employees{
        {{QStringLiteral("E01"), t("มานพ ช่างดี"), QStringLiteral("086-000-1111")}, 5.0},
        {{QStringLiteral("E02"), t("สุดา ขยันงาน"), QStringLiteral("086-000-2222")}, 3.0}};
    for (const auto &[e, commission] : employees)
        insertRow(connection, QStringLiteral("sale"),
                  {{QStringLiteral("sale_no"), e[0]}, {QStringLiteral("sale_name"), e[1]},
                   {QStringLiteral("sale_tel"), e[2]}, {QStringLiteral("sale_com"), commission},
                   {QStringLiteral("salary"), 15000.0}});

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
