// stock_bench: times the line writes of bill entry and the stock figures on a generated
// database (build/datagen), each run on a fresh copy of it, so that no run sees what an
// earlier one wrote. Not a test; run it by hand:
//
//   stock_bench --database URL_or_file [--runs 10]
//
// The database given is only read: it is copied once into a master that is brought up to
// date as the program does at start (tables, sums and indices it lacks, planner
// statistics), and the master is copied afresh for every run (SQLite: a file in a
// temporary folder; PostgreSQL: a database made from it as template, on the same server).
// Each run, on its copy, times:
//   - (five times each, in turns) saving a line of a stock-tracked product that has
//     stock on the busiest customer's held bill, through BillStore (with the stock
//     check), and the same statements run alone, by hand, in one transaction;
//   - (five times each, in turns) closing a bill of two lines through BillStore, and the
//     same statements alone;
//   - the stock on hand of that product, and the product finder's list of every product
//     with its stock.
// Prints the median of all the times of each, in ms.

#include "bills/billstore.h"
#include "common/random.h"
#include "data/connection.h"
#include "data/installer.h"
#include "data/statement.h"
#include "data/statistics.h"
#include "data/transaction.h"
#include "registers/productfinderstore.h"
#include "billcore/stock.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

namespace {

const QDate Today(2030, 1, 2);
// Line writes timed per copy, store and statements alone in turns: a commit's flush to
// disk varies more than the statements do.
constexpr int Turns = 5;

double median(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return times.isEmpty() ? 0 : times[times.size() / 2];
}

double timeMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

QVariant first(Connection &connection, const QString &sql)
{
    Statement query(connection);
    query << sql;
    query.open();
    return query.next() ? query.value(0) : QVariant();
}

// Copies of the database given: a master brought up to date once, then one copy per run.
class Copies
{
public:
    explicit Copies(const DatabaseLocation &source) : source(source)
    {
        master = copyOf(source, QStringLiteral("master"));
        Connection connection(master, QStringLiteral("bench"));
        Installer(connection).addMissingTables();
        statistics::update(connection);
    }
    ~Copies()
    {
        if (source.engine == DatabaseLocation::Engine::Postgres)
            for (const QString &name : made)
                server().run(QStringLiteral("drop database if exists %1").arg(name));
    }

    DatabaseLocation fresh(int run)
    {
        const QString name = QStringLiteral("run%1").arg(run);
        if (source.engine == DatabaseLocation::Engine::Postgres)
            server().run(QStringLiteral("drop database if exists %1").arg(databaseName(name)));
        else
            QFile::remove(folder.filePath(name));
        return copyOf(master, name);
    }

private:
    QString databaseName(const QString &name) const { return QStringLiteral("stock_bench_") + name; }

    Connection &server()
    {
        if (!maintenance) {
            DatabaseLocation postgres = source;
            postgres.databaseName = QStringLiteral("postgres");
            maintenance = std::make_unique<Connection>(postgres, QStringLiteral("bench-server"));
        }
        return *maintenance;
    }

    DatabaseLocation copyOf(const DatabaseLocation &from, const QString &name)
    {
        DatabaseLocation to = from;
        if (from.engine == DatabaseLocation::Engine::Postgres) {
            to.databaseName = databaseName(name);
            server().run(QStringLiteral("drop database if exists %1").arg(to.databaseName));
            server().run(QStringLiteral("create database %1 template %2").arg(to.databaseName, from.databaseName));
            made.append(to.databaseName);
        } else {
            to.filePath = folder.filePath(name);
            if (!QFile::copy(from.filePath, to.filePath))
                throw DbError(EngineCondition::Other, QStringLiteral("cannot copy %1").arg(from.filePath));
        }
        return to;
    }

    DatabaseLocation source;
    DatabaseLocation master;
    QTemporaryDir folder;
    std::unique_ptr<Connection> maintenance;
    QStringList made;
};

LineInput lineFor(const QString &billNo, const QString &party, const QString &product)
{
    LineInput line;
    line.billNo = billNo;
    line.partyNo = party;
    line.today = Today;
    line.productNo = product;
    line.productName = QStringLiteral("bench");
    line.productType = QStringLiteral("0");
    line.accessoryType = QStringLiteral("0");
    line.cutStock = QStringLiteral("1");
    line.qty = 1;
    line.price = 100;
    line.total = 100;
    line.taxRate = 7;
    line.saleNo = QString(QStringLiteral(""));
    line.serialNo = QString(QStringLiteral(""));
    return line;
}

// Runs prepared statements by hand: what the store sends, without the store.
class Raw
{
public:
    explicit Raw(Connection &connection) : connection(connection) {}
    QSqlQuery run(const QString &sql, const QVariantList &values)
    {
        QSqlQuery query(connection.database());
        query.setForwardOnly(true);
        if (!query.prepare(sql))
            throw connection.failure(query.lastError());
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values[i]);
        if (!query.exec())
            throw connection.failure(query.lastError());
        return query;
    }

private:
    Connection &connection;
};

const QString HeaderUpdate = QStringLiteral(
    "update g_sale set bill_no=?, bill_date=?, cust_no=?, beg_date=?, due_date=?, end_date=?, app_date=?, "
    "total=?, discount=?, grand_total=?, sale_no=?, vat=?, fg_paid=?, status=?, add_in=?, damage=?, meter=?, rem=? "
    "where bill_no=?");

QVariantList headerValues(const QString &billNo, const QString &party, const QString &paid, const QString &heldNo)
{
    const QDate empty(1899, 12, 30);
    return {billNo, Today, party, empty, empty, QDateTime(Today, QTime(10, 0)), empty, 200.0, 0.0, 214.0,
            QStringLiteral(""), 14.0, paid, QStringLiteral(""), QStringLiteral(""), QStringLiteral(""),
            QStringLiteral(""), QStringLiteral(""), heldNo};
}

// BillStore::saveLine's statements for a new line of a stock-tracked product.
void saveLineAlone(Connection &connection, const QString &billNo, const QString &party, const QString &product)
{
    Transaction transaction(connection);
    Raw raw(connection);
    QSqlQuery flag = raw.run(QStringLiteral("select cut_stock from product where pro_no = ?") + connection.dialect().lockRowSuffix(),
                             {product});
    flag.next();
    QSqlQuery onHand = raw.run(QStringLiteral("select ") + stock::onHandExpression() + QStringLiteral(" from product p ")
                                   + stock::groupedJoins() + QStringLiteral(" where p.pro_no = ?"),
                               {product});
    onHand.next();
    raw.run(QStringLiteral("insert into outstock (bill_no, bill_date, cust_no, accessory_no, accessory_name, "
                           "accessory_type, accessory_sn, proj_no, proj_type, qty, unit_name, price, disc_rate, tax_status, "
                           "tax_rate, warn_term, warn_date, total, p_bill, fg_clear, fg_end, stk_post, sale_no) "
                           "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {billNo, Today, party, product, QStringLiteral("bench"), QStringLiteral("0"), QStringLiteral(""),
             QStringLiteral(""), QStringLiteral("0"), 1.0, QString(), 100.0, 0.0, QString(), 7.0, QStringLiteral(""),
             QStringLiteral(""), 100.0, QStringLiteral(""), QStringLiteral("1"), QStringLiteral(""), 1, QStringLiteral("")});
    QSqlQuery amounts = raw.run(QStringLiteral("select total, tax_rate from outstock where bill_no = ? order by bill_id"), {billNo});
    while (amounts.next()) {
    }
    raw.run(HeaderUpdate, headerValues(billNo, party, QStringLiteral("1"), billNo));
    QSqlQuery id = raw.run(QStringLiteral("select bill_id, bill_no from g_sale where bill_no = ?"), {billNo});
    id.next();
    transaction.commit();
}

// BillStore::closeBill's statements.
void closeBillAlone(Connection &connection, const QString &heldNo, const QString &party)
{
    Transaction transaction(connection);
    Raw raw(connection);
    QSqlQuery record = raw.run(QStringLiteral("select que_inv_n from que") + connection.dialect().lockRowSuffix(), {});
    record.next();
    QSqlQuery own = raw.run(QStringLiteral("select count(*) from outstock where bill_no = ? and fg_clear = ?"),
                            {heldNo, QStringLiteral("1")});
    own.next();
    QSqlQuery prefix = raw.run(QStringLiteral("select prefix2 from sys_sys"), {});
    prefix.next();
    const QString head = prefix.value(0).toString() + QStringLiteral("2");
    QString last;
    for (const QString &table : {QStringLiteral("outstock"), QStringLiteral("g_sale")}) {
        QSqlQuery query = raw.run(QStringLiteral("select bill_no from ") + table
                                      + QStringLiteral(" where bill_no between ? and ? and length(bill_no) = ? "
                                                       "order by bill_no desc limit 1"),
                                  {QString(head + QStringLiteral("000000")), QString(head + QStringLiteral("999999")),
                                   int(head.size() + 6)});
        if (query.next())
            last = std::max(last, query.value(0).toString());
    }
    const QString number = head + QStringLiteral("%1").arg(last.mid(head.size()).toInt() + 1, 6, 10, QLatin1Char('0'));
    raw.run(QStringLiteral("update que set que_inv_v = ?"), {number});
    raw.run(HeaderUpdate, headerValues(number, party, QStringLiteral(""), heldNo));
    raw.run(QStringLiteral("update outstock set bill_no = ?, fg_clear = ? where bill_no = ?"), {number, QStringLiteral("0"), heldNo});
    transaction.commit();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("database"), QStringLiteral("Database URL or file (only read)."), QStringLiteral("url")});
    parser.addOption({QStringLiteral("runs"), QStringLiteral("Runs, each on a fresh copy."), QStringLiteral("n"), QStringLiteral("10")});
    parser.process(app);
    DatabaseLocation where;
    QString problem;
    if (!DatabaseLocation::parse(parser.value(QStringLiteral("database")), where, &problem)) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 2;
    }
    const int runs = std::max(1, parser.value(QStringLiteral("runs")).toInt());

    try {
        Copies copies(where);
        std::map<QString, QList<double>> times;
        QString customer, product;
        qint64 lines = 0;
        double onHand = 0;
        for (int run = 0; run < runs; ++run) {
            const DatabaseLocation copy = copies.fresh(run);
            BillStore store(copy, BillKind(2));
            if (customer.isEmpty()) {
                Connection &c = store.connection();
                lines = first(c, QStringLiteral("select count(*) from outstock")).toLongLong()
                        + first(c, QStringLiteral("select count(*) from instock")).toLongLong();
                // The customer with the most lines, and of the 200 best-selling parts the one with
                // the most in stock.
                customer = first(c, QStringLiteral("select cust_no from outstock group by cust_no order by count(*) desc limit 1")).toString();
                Statement stocked(c);
                stocked << QStringLiteral(" select o.accessory_no from outstock o join product p on p.pro_no = o.accessory_no ")
                        << QStringLiteral(" where p.cut_stock = '1' and o.stk_post = 1 group by o.accessory_no order by count(*) desc ");
                stocked.open();
                QStringList candidates;
                while (stocked.next())
                    candidates << stocked.value(0).toString();
                double most = 0;
                for (const QString &candidate : candidates.mid(0, 200))
                    if (const double onHand = stock::onHand(c, candidate); onHand > most) {
                        most = onHand;
                        product = candidate;
                    }
                // Each run sells 1 + 6 * Turns.
                if (most < 1 + 6 * Turns)
                    throw DbError(EngineCondition::Other, QStringLiteral("no part sold has enough in stock"));
            }
            SystemRandom random;
            HeaderInput header;
            header.billDate = Today;
            header.partyNo = customer;
            header.now = QDateTime(Today, QTime(10, 0));
            const auto newBill = [&] {
                const QString number = store.newHeldNumber(random);
                store.saveLine(lineFor(number, customer, product), header);
                store.saveLine(lineFor(number, customer, product), header);
                return number;
            };
            const std::optional<HeldBill> held = store.heldBill(customer);
            const QString heldNo = held ? held->billNo : newBill();
            store.saveLine(lineFor(heldNo, customer, product), header); // warms the connection

            // Store and statements alone take turns at going first.
            const auto saveStore = [&] {
                times["save a line (store)"].append(timeMs([&] {
                    if (store.saveLine(lineFor(heldNo, customer, product), header).status != BillStore::LineSaved::Saved)
                        throw DbError(EngineCondition::Other, QStringLiteral("the line was refused"));
                }));
            };
            const auto saveAlone = [&] {
                times["save a line (statements alone)"].append(
                    timeMs([&] { saveLineAlone(store.connection(), heldNo, customer, product); }));
            };
            const auto closeStore = [&] {
                const QString closing = newBill();
                const BillTotals totals = store.totals(closing, 0);
                times["close a bill (store)"].append(
                    timeMs([&] { store.closeBill(closing, header, totals, QStringLiteral("000001")); }));
            };
            const auto closeAlone = [&] {
                const QString closing = newBill();
                times["close a bill (statements alone)"].append(
                    timeMs([&] { closeBillAlone(store.connection(), closing, customer); }));
            };
            for (int turn = 0; turn < Turns; ++turn) {
                if ((run + turn) % 2 == 0) {
                    saveStore(), saveAlone(), closeStore(), closeAlone();
                } else {
                    saveAlone(), saveStore(), closeAlone(), closeStore();
                }
            }

            times["stock on hand of one product"].append(timeMs([&] { onHand = stock::onHand(store.connection(), product); }));
            ProductFinderStore finder(copy);
            qint64 listed = 0;
            finder.search(ProductFinderStore::Kind::All, QString(), ProductFinderStore::Order::ByName); // opens the connection
            times["finder: every product with stock"].append(timeMs([&] {
                listed = finder.search(ProductFinderStore::Kind::All, QString(), ProductFinderStore::Order::ByName).size();
            }));
            if (listed == 0)
                throw DbError(EngineCondition::Other, QStringLiteral("the finder listed nothing"));
        }
        std::printf("%s: %lld lines; customer %s, product %s (stock %.0f); %d runs, each on a fresh copy; median ms\n",
                    qPrintable(where.describe()), lines, qPrintable(customer), qPrintable(product), onHand, runs);
        for (const auto &[name, list] : times)
            std::printf("  %-36s %8.2f\n", qPrintable(name), median(list));
        const double save = median(times["save a line (store)"]) / median(times["save a line (statements alone)"]);
        const double close = median(times["close a bill (store)"]) / median(times["close a bill (statements alone)"]);
        std::printf("  store / alone: save %.2f, close %.2f (target 1.3 or less)\n", save, close);
    } catch (const DbError &error) {
        std::fprintf(stderr, "stock_bench: %s\n", qPrintable(error.text()));
        return 1;
    }
    return 0;
}
