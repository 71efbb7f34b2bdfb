// datagen: fills a database with realistic registers and years of closed bills, for
// benchmarks and for trying the program on a shop-sized database. Not a test.
//
//   datagen --database URL_or_file [--customers N] [--suppliers N] [--employees N]
//           [--products N] [--lines N] [--years N] [--seed S] [--admin-password P]
//
// A database that is not installed yet is created first (administrator "admin"). The
// registers and bill tables must be empty: the generator numbers bills from 000001.

#include "data/connection.h"
#include "data/installer.h"
#include "data/statement.h"
#include "data/statistics.h"
#include "data/transaction.h"
#include "sample/registerrows.h"
#include "sample/wordlists.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>
#include <cstdio>
#include <optional>

namespace {

using namespace words;

// Turns the UTF-8 literals of the word lists and texts into QString.
QString t(const char *utf8) { return QString::fromUtf8(utf8); }
// An empty text that is stored as '' and not as null.
const QString Empty = QStringLiteral("");
// Written into header date columns that are not set: beg_date, due_date and end_date always, and
// app_date on bills without an appointment.
const QDate ZeroDate(1899, 12, 30);

// Rounds to two decimals: 3.14159 → 314.159 → 314 → 3.14.
double round2(double value) { return std::round(value * 100) / 100; }

// Rows of one table written through one prepared insert of `rowsPerStatement` rows
// (many rows a round trip for PostgreSQL). The rows left at the end go through a
// statement of their own size.
class BulkInsert
{
public:
    // Prepares the full-size statement once. It is reused for every full batch, and `connection`
    // must outlive the object.
    BulkInsert(Connection &connection, const QString &table, const QStringList &columns, int rowsPerStatement)
        : connection(connection), table(table), columns(columns), perStatement(rowsPerStatement),
          full(connection.database())
    {
        prepare(full, perStatement);
    }

    void add(const QVariantList &row)
    {
        Q_ASSERT(row.size() == columns.size());
        // Values are appended flat in row order to match the positional placeholders. With 3
        // columns and 10 rows a statement, `pending` holds 30 values bound as 0 to 29.
        pending += row;
        // A batch goes out as soon as it reaches perStatement rows.
        if (++pendingRows == perStatement) {
            execute(full);
            pending.clear();
            pendingRows = 0;
        }
    }

    // Must be called after the last add, or the leftover rows are never written. With 25 rows at
    // 10 a statement, add executes twice and flush prepares a 5-row statement for the rest.
    void flush()
    {
        if (pendingRows == 0)
            return;
        QSqlQuery rest(connection.database());
        prepare(rest, pendingRows);
        execute(rest);
        pending.clear();
        pendingRows = 0;
    }

private:
    void prepare(QSqlQuery &query, int rows)
    {
        // One row's placeholders, then the rows joined. With 2 columns and 2 rows the result is
        // "insert into t (a,b) values (?,?),(?,?)".
        const QString one = QLatin1Char('(') + QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
        const QString sql = QStringLiteral("insert into %1 (%2) values ").arg(table, columns.join(QLatin1Char(',')))
                            + QStringList(rows, one).join(QLatin1Char(','));
        // A failed prepare or exec is thrown as an exception made by the connection from the
        // driver's error.
        if (!query.prepare(sql))
            throw connection.failure(query.lastError());
    }

    void execute(QSqlQuery &query)
    {
        for (int i = 0; i < pending.size(); ++i)
            query.bindValue(i, pending[i]);
        if (!query.exec())
            throw connection.failure(query.lastError());
    }

    Connection &connection;
    QString table;
    QStringList columns;
    int perStatement;
    // The perStatement-row query used for every full batch; `pending` and `pendingRows` hold the
    // rows not yet sent.
    QSqlQuery full;
    QVariantList pending;
    int pendingRows = 0;
};

// One long write, committed every so many rows so that no transaction grows too big.
class Batches
{
public:
    // A transaction is open from construction, so every write between here and finish runs inside
    // one.
    explicit Batches(Connection &connection) : connection(connection) { transaction.emplace(connection); }
    void counted(int rows = 1)
    {
        written += rows;
        // Commits once at least 50000 rows have been counted since the last commit, not at exact
        // multiples. From lastCommit 0 and written 49998, counted(7) makes 50005, which commits
        // and sets lastCommit to 50005.
        if (written - lastCommit >= RowsPerCommit) {
            transaction->commit();
            // emplace ends the committed transaction and opens the next one.
            transaction.emplace(connection);
            lastCommit = written;
        }
    }
    // Commits the rows left. counted must not be called after this, since the transaction is then
    // empty.
    void finish() { transaction->commit(); transaction.reset(); }

private:
    static constexpr qint64 RowsPerCommit = 50000;
    Connection &connection;
    std::optional<Transaction> transaction;
    qint64 written = 0, lastCommit = 0;
};

// Defaults used when an option is not given; parseOptions overwrites only the options that are
// set.
struct Options
{
    QString database;
    int customers = 2000, suppliers = 40, employees = 8, products = 800, lines = 50000, years = 3;
    quint64 seed = 1;
    QString adminPassword;
};

// A catalogue entry kept in memory so bill lines can reuse its code, name, prices and tax rate.
// buy, reorder and stock stay 0 for services.
struct Product
{
    QString no, name, unit, type, cutStock;
    double buy = 0, sell = 0, taxRate = 0, reorder = 0;
    double stock = 0; // on hand while the bills are generated, to keep it from going negative
};

// run reads the settings, then writes employees, suppliers, customers and products, then bills.
// The bills draw on the codes and catalogue the earlier phases collected, and every phase writes
// under one Batches.
class Generator
{
public:
    // `rows` is built on `dice`. Batches of 200 rows a statement go to PostgreSQL and 10 to other
    // engines.
    Generator(Connection &connection, const Options &options)
        : connection(connection), options(options), dice(options.seed), rows(dice),
          rowsPerStatement(connection.location().engine == DatabaseLocation::Engine::Postgres ? 200 : 10)
    {
    }

    void run()
    {
        // Read before any write: products take the tax rate, and bills take the number heads.
        readSettings();
        QElapsedTimer clock;
        clock.start();
        Batches batches(connection);
        phase(QStringLiteral("employees"), clock, [&] { employees(batches); });
        phase(QStringLiteral("suppliers"), clock, [&] { suppliers(batches); });
        phase(QStringLiteral("customers"), clock, [&] { customers(batches); });
        phase(QStringLiteral("products"), clock, [&] { products(batches); });
        phase(QStringLiteral("bills"), clock, [&] { bills(batches); });
        // Written inside the last transaction, before finish commits it.
        updateNumberRecord();
        batches.finish();
        std::printf("done: %lld bills, %d lines in %.1f s\n", billCount, lineCount, clock.elapsed() / 1000.0);
    }

private:
    template <typename Work> void phase(const QString &name, QElapsedTimer &clock, Work work)
    {
        const qint64 start = clock.elapsed();
        work();
        std::printf("%-10s %.1f s\n", qPrintable(name), (clock.elapsed() - start) / 1000.0);
        // Flushed so that phase times show as they happen, even when the output is piped.
        std::fflush(stdout);
    }

    void readSettings()
    {
        Statement settings(connection);
        settings << QStringLiteral(" select prefix1, prefix2, prefix3, prefix4, tax_rate from sys_sys ");
        settings.open();
        if (!settings.next())
            throw DbError(EngineCondition::Other, QStringLiteral("sys_sys has no row"));
        // Each head is the kind's prefix followed by the kind digit. With prefix "AB", kind 2
        // gives "AB2". heads[0] is unused.
        for (int kind = 1; kind <= 4; ++kind)
            heads[kind] = settings.value(kind - 1).toString() + QString::number(kind);
        taxRate = settings.value(4).toDouble();
    }

    void employees(Batches &batches)
    {
        BulkInsert insert(connection, QStringLiteral("sale"),
                          {QStringLiteral("sale_no"), QStringLiteral("sale_name"), QStringLiteral("sale_com"),
                           QStringLiteral("sale_add1"), QStringLiteral("sale_add2"), QStringLiteral("sale_add4"),
                           QStringLiteral("sale_zip"), QStringLiteral("sale_tel"), QStringLiteral("salary")},
                          rowsPerStatement);
        for (int i = 1; i <= options.employees; ++i) {
            // Codes E001 to E999; parseOptions keeps employees at or below 999 to fit this width.
            const QString no = QStringLiteral("E%1").arg(i, 3, 10, QLatin1Char('0'));
            const QStringList where = rows.address();
            insert.add({no, rows.plainName(),
                        double(dice.between(0, 20)) / 2, where[0], where[1], where[2], where[3], rows.phone(),
                        double(dice.between(9, 35) * 1000)});
            employeeCodes.append(no);
            batches.counted();
        }
        insert.flush();
    }

    void suppliers(Batches &batches)
    {
        BulkInsert insert(connection, QStringLiteral("supply"),
                          {QStringLiteral("cust_no"), QStringLiteral("cust_name"), QStringLiteral("cust_add1"),
                           QStringLiteral("cust_add2"), QStringLiteral("cust_add4"), QStringLiteral("cust_zip"),
                           QStringLiteral("cust_tel"), QStringLiteral("cust_fax"), QStringLiteral("cust_cre"),
                           QStringLiteral("cust_group"), QStringLiteral("cust_disc")},
                          rowsPerStatement);
        for (int i = 1; i <= options.suppliers; ++i) {
            // Codes S0001 to S9999. They are four digits wide and cannot clash with service
            // products, which use five.
            const QString no = QStringLiteral("S%1").arg(i, 4, 10, QLatin1Char('0'));
            const QString name = rows.companyName(i);
            const QStringList where = rows.address();
            insert.add({no, name, where[0], where[1], where[2], where[3], rows.phone(), rows.phone(),
                        dice.chance(0.5) ? t("สด") : t("30 วัน"), QStringLiteral("A"), 0.0});
            supplierCodes.append(no);
            batches.counted();
        }
        insert.flush();
    }

    void customers(Batches &batches)
    {
        BulkInsert insert(connection, QStringLiteral("customer"),
                          {QStringLiteral("cust_no"), QStringLiteral("cust_name"), QStringLiteral("cust_add1"),
                           QStringLiteral("cust_add2"), QStringLiteral("cust_add4"), QStringLiteral("cust_zip"),
                           QStringLiteral("cust_tel"), QStringLiteral("cust_cre"), QStringLiteral("cust_group"),
                           QStringLiteral("cust_brand"), QStringLiteral("cust_type"), QStringLiteral("cust_damage"),
                           QStringLiteral("cust_rem")},
                          rowsPerStatement);
        QSet<QString> taken;
        // Codes are drawn plates or serials, not counted numbers, so a draw can repeat. A repeat
        // is skipped, and the loop draws again until the count is reached.
        while (customerCodes.size() < options.customers) {
            // Seven customers in ten get a vehicle, the rest an appliance.
            const bool vehicle = dice.chance(0.7);
            const Item &item = vehicle ? dice.pick(Vehicles) : dice.pick(Appliances);
            const QString no = vehicle ? rows.plate() : rows.serial(item.serial);
            if (taken.contains(no))
                continue;
            taken.insert(no);
            const QStringList where = rows.address();
            insert.add({no, rows.personName(), where[0], where[1], where[2], where[3], rows.phone(),
                        dice.chance(0.9) ? t("สด") : t("30 วัน"), QString(QLatin1Char(char('A' + dice.between(0, 2)))),
                        t(item.brand), t(item.type), dice.chance(0.5) ? dice.symptom(t(item.type)) + Empty : Empty,
                        dice.chance(0.1) ? t("ลูกค้าประจำ") : Empty});
            customerCodes.append(no);
            batches.counted();
        }
        insert.flush();
    }

    void products(Batches &batches)
    {
        BulkInsert insert(connection, QStringLiteral("product"),
                          {QStringLiteral("pro_no"), QStringLiteral("pro_name"), QStringLiteral("pro_type"),
                           QStringLiteral("pro_unit"), QStringLiteral("pro_group"), QStringLiteral("attrib"),
                           QStringLiteral("pro_bprice"), QStringLiteral("pro_sprice"), QStringLiteral("pro_sp2"),
                           QStringLiteral("pro_sp3"), QStringLiteral("pro_sp4"), QStringLiteral("pro_sp5"),
                           QStringLiteral("tax_status"), QStringLiteral("tax_rate"), QStringLiteral("cut_stock"),
                           QStringLiteral("warn_term"), QStringLiteral("pro_total"), QStringLiteral("pro_rorder"),
                           QStringLiteral("pro_memo")},
                          rowsPerStatement);
        // The last quarter of the products, at least one, are services. With 800 products, i = 601
        // to 800 are services S00601 to S00800, and parts are P00001 to P00600.
        const int serviceCount = std::max(1, options.products / 4);
        for (int i = 1; i <= options.products; ++i) {
            Product p;
            const bool service = i > options.products - serviceCount;
            QString group;
            if (service) {
                const Service &s = dice.pick(Services);
                p.no = QStringLiteral("S%1").arg(i, 5, 10, QLatin1Char('0'));
                p.name = t(s.name) + QLatin1Char(' ') + t(dice.pick(ServiceTargets));
                p.unit = t("ครั้ง");
                p.type = QStringLiteral("1");
                p.cutStock = QStringLiteral("0");
                // Services sell at a drawn price rounded to tens: 347 → 34.7 → 35 → 350.
                p.sell = std::round(dice.real(s.lowPrice, s.highPrice) / 10) * 10;
                group = QStringLiteral("SRV");
            } else {
                const Part &part = dice.pick(Parts);
                p.no = QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'));
                p.name = t(part.name) + QLatin1Char(' ') + t(dice.pick(Models));
                const QString grade = QStringLiteral(" (%1)").arg(t(dice.pick(Grades)));
                // The grade is added only if the name stays within 45 characters.
                if (p.name.size() + grade.size() <= 45)
                    p.name += grade;
                p.unit = t(part.unit);
                p.type = QStringLiteral("0");
                p.cutStock = QStringLiteral("1");
                p.buy = round2(dice.real(part.lowPrice, part.highPrice));
                // Parts sell at 1.2 to 1.6 times cost, rounded to fives: 83.4 × 1.3 = 108.42 →
                // 21.684 → 22 → 110.
                p.sell = std::round(p.buy * dice.real(1.2, 1.6) / 5) * 5;
                p.reorder = dice.between(2, 10);
                p.stock = dice.between(0, 20);
                group = QString::fromLatin1(part.group);
            }
            p.name.truncate(45); // the width of a bill line's product name
            p.taxRate = taxRate;
            // The extra price columns pro_sp2 to pro_sp5 get 97, 95, 92 and 90 percent of the sell
            // price. pro_total gets the starting stock, and one part in ten gets an attrib serial.
            insert.add({p.no, p.name, p.type, p.unit, group,
                        !service && dice.chance(0.1) ? QStringLiteral("SN%1").arg(dice.between(100000, 999999)) : Empty,
                        p.buy, p.sell, round2(p.sell * 0.97), round2(p.sell * 0.95), round2(p.sell * 0.92),
                        round2(p.sell * 0.9), QStringLiteral("1"), p.taxRate, p.cutStock,
                        service ? Empty : t(dice.pick(Warranties)), p.stock, p.reorder, Empty});
            (service ? serviceIndexes : partIndexes).append(int(catalogue.size()));
            // The index recorded just above was catalogue.size() before this append, so it is the
            // new product's position.
            catalogue.append(p);
            batches.counted();
        }
        insert.flush();
    }

    struct Line
    {
        // An index into catalogue, or -1 when there is no service to fall back on.
        int product;
        double qty, price, discRate, total;
    };

    // A part that is in stock (taking at most what there is), else a service.
    Line saleLine(bool preferService)
    {
        if (!preferService && !partIndexes.isEmpty()) {
            // Up to three parts are drawn, and an out-of-stock draw is skipped. After three misses
            // a service is sold even when none was preferred.
            for (int attempt = 0; attempt < 3; ++attempt) {
                const int index = partIndexes[dice.between(0, partIndexes.size() - 1)];
                Product &p = catalogue[index];
                if (p.stock < 1)
                    continue;
                // One unit seven times in ten, otherwise 2 to 4, capped at stock. Stock 3 with a
                // draw of 4 sells 3, so stock never goes below zero.
                const double qty = std::min(p.stock, double(dice.chance(0.7) ? 1 : dice.between(2, 4)));
                p.stock -= qty;
                return {index, qty, p.sell, 0, 0};
            }
        }
        // bills returns before writing anything when there are no services, so the -1 entry is not
        // reached from there.
        if (serviceIndexes.isEmpty())
            return {-1, 0, 0, 0, 0};
        const int index = serviceIndexes[dice.between(0, serviceIndexes.size() - 1)];
        return {index, 1, catalogue[index].sell, 0, 0};
    }

    // Stock-in buys what is running low: the lower of two parts drawn.
    Line buyLine()
    {
        int index = partIndexes[dice.between(0, partIndexes.size() - 1)];
        const int other = partIndexes[dice.between(0, partIndexes.size() - 1)];
        if (catalogue[other].stock < catalogue[index].stock)
            index = other;
        Product &p = catalogue[index];
        // Buys enough to reach three times the reorder level, at least 5, plus 0 to 10 more.
        // Reorder 4 with stock 2 gives max(5, 10) = 10 plus the extra.
        const double qty = std::max(5.0, p.reorder * 3 - p.stock) + dice.between(0, 10);
        p.stock += qty;
        return {index, qty, p.buy, 0, 0};
    }

    void bills(Batches &batches)
    {
        const QStringList lineColumns{
            QStringLiteral("bill_no"), QStringLiteral("bill_date"), QStringLiteral("cust_no"),
            QStringLiteral("accessory_no"), QStringLiteral("accessory_name"), QStringLiteral("accessory_type"),
            QStringLiteral("accessory_sn"), QStringLiteral("proj_no"), QStringLiteral("proj_type"),
            QStringLiteral("qty"), QStringLiteral("unit_name"), QStringLiteral("price"),
            QStringLiteral("disc_rate"), QStringLiteral("tax_status"), QStringLiteral("tax_rate"),
            QStringLiteral("warn_term"), QStringLiteral("warn_date"), QStringLiteral("total"),
            QStringLiteral("p_bill"), QStringLiteral("fg_clear"), QStringLiteral("fg_end"),
            QStringLiteral("stk_post"), QStringLiteral("sale_no")};
        const QStringList headerColumns{
            QStringLiteral("bill_no"), QStringLiteral("bill_date"), QStringLiteral("cust_no"),
            QStringLiteral("beg_date"), QStringLiteral("due_date"), QStringLiteral("end_date"),
            QStringLiteral("app_date"), QStringLiteral("total"), QStringLiteral("discount"),
            QStringLiteral("grand_total"), QStringLiteral("sale_no"), QStringLiteral("vat"),
            QStringLiteral("fg_paid"), QStringLiteral("status"), QStringLiteral("add_in"),
            QStringLiteral("damage"), QStringLiteral("meter"), QStringLiteral("rem")};
        // Sale lines go to outstock and buy lines to instock; their headers go to g_sale and
        // g_buy.
        BulkInsert saleLines(connection, QStringLiteral("outstock"), lineColumns, rowsPerStatement);
        BulkInsert buyLines(connection, QStringLiteral("instock"), lineColumns, rowsPerStatement);
        BulkInsert saleHeaders(connection, QStringLiteral("g_sale"), headerColumns, rowsPerStatement);
        BulkInsert buyHeaders(connection, QStringLiteral("g_buy"), headerColumns, rowsPerStatement);

        if (customerCodes.isEmpty() || supplierCodes.isEmpty() || employeeCodes.isEmpty() || partIndexes.isEmpty()
            || serviceIndexes.isEmpty()) {
            std::printf("no bills: they need customers, suppliers, employees, parts and services\n");
            return;
        }
        const QDate today = QDate::currentDate();
        const QDate first = today.addYears(-options.years);
        const qint64 days = first.daysTo(today);
        // One held bill per 50 lines, at most 10, each with 2 lines. With 200 lines that makes 4
        // held bills and 8 held lines; under 50 lines there are none.
        const int heldBills = std::min(10, options.lines / 50);
        const int closedLines = options.lines - heldBills * 2;
        QElapsedTimer progress;
        progress.start();
        int reported = 0;
        QSet<QString> heldNumbers;

        while (lineCount < options.lines) {
            // Held bills come last: once lineCount reaches closedLines, every further bill is
            // held, dated today and sells two lines.
            const bool held = lineCount >= closedLines;
            const bool buying = !held && dice.chance(0.09);
            // About 9 closed bills in 100 are stock-ins, 30% of them kind 3 and the rest kind 4.
            // Sales are kind 1 at 40% and kind 2 otherwise. Kinds 2 and 4 carry VAT.
            const int kind = buying ? (dice.chance(0.3) ? 3 : 4) : (dice.chance(0.4) ? 1 : 2);
            const bool vatKind = kind == 2 || kind == 4;
            // Closed bills are dated by how far the line count has got. With 49980 closed lines
            // over 1096 days, lineCount 24990 gives 24990 × 1096 / 49980 = 548 days after `first`.
            const QDate date = held ? today : first.addDays(qint64(lineCount) * days / std::max(1, closedLines));
            QString billNo;
            if (held) {
                // Redrawn until unused within this run.
                do
                    billNo = QStringLiteral("TEMP") + QString::number(dice.between(0, 999998));
                while (heldNumbers.contains(billNo));
                heldNumbers.insert(billNo);
            } else {
                // Numbers run from 1 for each kind and are padded to six digits: head "AB2" and
                // running 42 give "AB2000042".
                const int running = ++lastRunning[kind];
                if (running > 999999)
                    throw DbError(EngineCondition::Other, QStringLiteral("more than 999999 bills of kind %1").arg(kind));
                billNo = heads[kind] + QStringLiteral("%1").arg(running, 6, 10, QLatin1Char('0'));
            }
            const QString party = buying ? supplierCodes[dice.between(0, supplierCodes.size() - 1)]
                                         : customerCodes[dice.skewed(customerCodes.size())];
            const QString employee = employeeCodes[dice.between(0, employeeCodes.size() - 1)];
            // A held bill has 2 lines, a stock-in 3 to 12 and a sale 1 to 6. Each is capped by the
            // lines left, so the last bill can be short.
            const int wanted = held ? 2 : buying ? dice.between(3, 12) : dice.between(1, 6);
            const int count = std::min(wanted, options.lines - lineCount);

            double total = 0, vat = 0;
            for (int i = 0; i < count; ++i) {
                // The first line of a sale prefers a service 60% of the time.
                Line line = buying ? buyLine() : saleLine(i == 0 && dice.chance(0.6));
                const Product &p = catalogue[line.product];
                // One sale line in ten gets a 5 or 10 percent discount; stock-in lines never do.
                line.discRate = !buying && dice.chance(0.1) ? dice.pick({5.0, 10.0}) : 0.0;
                const double amount = line.price * line.qty;
                // Price 120, qty 2 and discount 10 give 240 − 24 = 216.
                line.total = amount - amount * line.discRate / 100;
                const double lineTaxRate = vatKind ? p.taxRate : 0.0;
                total += line.total;
                // Only VAT kinds add tax, unrounded: 7% of 216 adds 15.12.
                if (vatKind && lineTaxRate > 0)
                    vat += lineTaxRate * line.total / 100;
                // stk_post is 5 for products with cut_stock "0", 2 for stock-in lines of parts and
                // 1 for sale lines of parts.
                const double stockMark = p.cutStock == QLatin1String("0") ? 5.0 : buying ? 2.0 : 1.0;
                (buying ? buyLines : saleLines)
                    .add({billNo, date, party, p.no, p.name, p.type, Empty, Empty, p.type, line.qty, p.unit,
                          line.price, line.discRate, vatKind ? Empty : QStringLiteral("0"), lineTaxRate, Empty,
                          Empty, line.total, Empty, held ? QStringLiteral("1") : QStringLiteral("0"), Empty,
                          stockMark, employee});
            }
            lineCount += count;
            // The bill's lines plus its header.
            batches.counted(count + 1);

            // Only non-VAT bills get a header discount, one in five, as a drawn 0 to 5 percent
            // floored to tens. Total 3000 at 4% gives 120 → 12 → 120. grand_total is total −
            // discount + vat.
            const double discount = !vatKind && dice.chance(0.2) ? std::floor(total * dice.real(0, 0.05) / 10) * 10 : 0.0;
            const QDateTime savedAt(date, QTime(dice.between(8, 18), dice.between(0, 59), dice.between(0, 59)));
            // Three sale bills in ten get an appointment 30, 90 or 180 days after the bill date.
            const bool appointment = !buying && dice.chance(0.3);
            (buying ? buyHeaders : saleHeaders)
                .add({billNo, date, party, ZeroDate, ZeroDate, savedAt,
                      appointment ? date.addDays(dice.pick({30, 90, 180})) : ZeroDate, total, discount,
                      total - discount + vat, employee, vat, held ? QStringLiteral("1") : Empty,
                      buying ? Empty : t(held ? "กำลังซ่อม" : dice.pick(Statuses)),
                      buying ? Empty : t(dice.pick(HandedInWithVehicles)), buying ? Empty : t(dice.pick(CarSymptoms)), Empty,
                      dice.chance(0.05) ? t("ลูกค้ารับของเอง") : Empty});
            ++billCount;

            // Progress is reported every 100000 lines and once at the end.
            if (lineCount - reported >= 100000 || lineCount == options.lines) {
                reported = lineCount;
                std::printf("  lines %d/%d  bills %lld  (%.1f s)\n", lineCount, options.lines, billCount,
                            progress.elapsed() / 1000.0);
                std::fflush(stdout);
            }
        }
        // Written before run calls finish, so the leftover rows fall inside the final commit.
        for (BulkInsert *insert : {&saleLines, &buyLines, &saleHeaders, &buyHeaders})
            insert->flush();
    }

    // The last number issued per kind, as closing a bill records it.
    void updateNumberRecord()
    {
        Statement update(connection);
        update << QStringLiteral(" update que set que_inv_n = :pque_inv_n , que_inv_v = :pque_inv_v , ")
               << QStringLiteral(" que_ord_n = :pque_ord_n , que_ord_v = :pque_ord_v ");
        update.checkAgainst(QStringLiteral("que"));
        // Kind 1 sets que_inv_n, 2 que_inv_v, 3 que_ord_n and 4 que_ord_v. A kind with no bills
        // gets Empty; fields[0] is never used.
        const char *fields[] = {nullptr, ":pque_inv_n", ":pque_inv_v", ":pque_ord_n", ":pque_ord_v"};
        for (int kind = 1; kind <= 4; ++kind)
            update.bind(QString::fromLatin1(fields[kind]),
                        lastRunning[kind] ? heads[kind] + QStringLiteral("%1").arg(lastRunning[kind], 6, 10, QLatin1Char('0'))
                                          : Empty);
        update.execute();
    }

    Connection &connection;
    const Options &options;
    Dice dice;
    RegisterRows rows;
    const int rowsPerStatement;
    QString heads[5];
    int lastRunning[5] = {};
    double taxRate = 7;
    QStringList employeeCodes, supplierCodes, customerCodes;
    QList<Product> catalogue;
    QList<int> partIndexes, serviceIndexes;
    qint64 billCount = 0;
    int lineCount = 0;
};

bool hasRows(Connection &connection, const QString &table)
{
    Statement count(connection);
    // The table name is put into the SQL text; main passes only its fixed names.
    count << QStringLiteral(" select count(*) from %1 ").arg(table);
    count.open();
    return count.next() && count.value(0).toLongLong() > 0;
}

QString randomPassword()
{
    // 56 symbols: letters and digits without l, o, I, O, 0 and 1. The password has 14 of them.
    const QString letters = QStringLiteral("abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    QString password;
    for (int i = 0; i < 14; ++i)
        password += letters[QRandomGenerator::system()->bounded(int(letters.size()))];
    return password;
}

// Returns false when --database is missing, when a count is not a whole number at or above its
// minimum, or when a count exceeds its code width. Each such problem is printed before returning.
bool parseOptions(const QStringList &arguments, Options &options)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Fills a database with registers and years of bills."));
    parser.addHelpOption();
    const QCommandLineOption database(QStringLiteral("database"), QStringLiteral("postgresql:// URL or SQLite file"), QStringLiteral("url"));
    const QCommandLineOption customers(QStringLiteral("customers"), QStringLiteral("customers (2000)"), QStringLiteral("n"));
    const QCommandLineOption suppliers(QStringLiteral("suppliers"), QStringLiteral("suppliers (40)"), QStringLiteral("n"));
    const QCommandLineOption employees(QStringLiteral("employees"), QStringLiteral("employees (8)"), QStringLiteral("n"));
    const QCommandLineOption products(QStringLiteral("products"), QStringLiteral("products, a quarter services (800)"), QStringLiteral("n"));
    const QCommandLineOption lines(QStringLiteral("lines"), QStringLiteral("bill lines (50000)"), QStringLiteral("n"));
    const QCommandLineOption years(QStringLiteral("years"), QStringLiteral("years of bills up to today (3)"), QStringLiteral("n"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("random seed (1)"), QStringLiteral("s"));
    const QCommandLineOption password(QStringLiteral("admin-password"), QStringLiteral("password of the first administrator"), QStringLiteral("p"));
    parser.addOptions({database, customers, suppliers, employees, products, lines, years, seed, password});
    parser.process(arguments);
    if (!parser.isSet(database)) {
        std::fprintf(stderr, "datagen: --database is required\n%s", qPrintable(parser.helpText()));
        return false;
    }
    options.database = parser.value(database);
    options.adminPassword = parser.value(password);
    bool ok = true;
    // Leaves unset options at their defaults. A bad value sets `ok` to false but keeps checking,
    // so every bad option is reported.
    auto number = [&](const QCommandLineOption &option, int &target, int low) {
        if (!parser.isSet(option))
            return;
        bool valid = false;
        target = parser.value(option).toInt(&valid);
        if (!valid || target < low) {
            std::fprintf(stderr, "datagen: --%s needs a whole number of at least %d\n", qPrintable(option.names().first()), low);
            ok = false;
        }
    };
    number(customers, options.customers, 0);
    number(suppliers, options.suppliers, 0);
    number(employees, options.employees, 0);
    number(products, options.products, 0);
    number(lines, options.lines, 0);
    number(years, options.years, 1);
    if (parser.isSet(seed))
        options.seed = parser.value(seed).toULongLong(&ok);
    // Limits set by the code widths: E plus 3 digits, S plus 4 digits, and P or S plus 5 digits.
    if (options.suppliers > 9999 || options.employees > 999 || options.products > 99999) {
        std::fprintf(stderr, "datagen: at most 9999 suppliers, 999 employees and 99999 products (width of their codes)\n");
        ok = false;
    }
    return ok;
}

} // namespace

// Exits with 2 for bad arguments, 1 for a database error or a non-empty table, and 0 when done.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Options options;
    if (!parseOptions(QCoreApplication::arguments(), options))
        return 2;
    DatabaseLocation location;
    QString problem;
    if (!DatabaseLocation::parse(options.database, location, &problem)) {
        std::fprintf(stderr, "datagen: %s\n", qPrintable(problem));
        return 2;
    }
    try {
        Connection connection(location, QStringLiteral("datagen"));
        if (location.engine == DatabaseLocation::Engine::Sqlite) {
            // A generated file can be made again: no need to sync every commit.
            connection.run(QStringLiteral("pragma synchronous = normal"));
            // A negative cache_size counts kibibytes, so -262144 asks SQLite for 256 MiB of page
            // cache.
            connection.run(QStringLiteral("pragma cache_size = -262144"));
        }
        Installer installer(connection);
        if (!installer.isInstalled()) {
            // A generated password is printed once, since it is shown nowhere else.
            const bool generated = options.adminPassword.isEmpty();
            const QString password = generated ? randomPassword() : options.adminPassword;
            installer.install(QStringLiteral("admin"), password);
            std::printf("created %s; administrator \"admin\"%s%s\n", qPrintable(location.describe()),
                        generated ? ", password: " : "", generated ? qPrintable(password) : "");
        }
        // Any row in these eight tables stops the run, because bill numbers start at 000001 and
        // codes from 1.
        for (const char *table : {"customer", "supply", "sale", "product", "g_sale", "g_buy", "outstock", "instock"})
            if (hasRows(connection, QString::fromLatin1(table))) {
                std::fprintf(stderr, "datagen: table %s already has rows; give a new database\n", table);
                return 1;
            }
        Generator(connection, options).run();
        // Times only the work after generation: the PostgreSQL vacuum and the statistics::update
        // call.
        QElapsedTimer clock;
        clock.start();
        // Every line written added a row version to its product's sum; PostgreSQL keeps
        // the dead ones in the table until it is rewritten.
        if (location.engine == DatabaseLocation::Engine::Postgres)
            connection.run(QStringLiteral("vacuum full stock_sum"));
        statistics::update(connection);
        std::printf("statistics %.1f s\n", clock.elapsed() / 1000.0);
    } catch (const DbError &error) {
        std::fprintf(stderr, "datagen: %s\n", qPrintable(error.text()));
        return 1;
    }
    return 0;
}
