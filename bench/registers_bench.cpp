// registers_bench: times what the register windows and the product finder ask of the
// database, on a generated database (see datagen). Not a test; run it by hand:
//
//   registers_bench --database URL_or_file [--runs 10] [--explain]
//
// Each measurement is the statement plus reading every row into memory, as a window
// does; the connection is opened beforehand. Prints the median, min and max in ms over
// the runs, the floor (statementfloor.h: the same statements alone), the ratio of the
// median to it, and the target each should meet; --explain prints the engine's plan of each
// statement.

#include "data/connection.h"
#include "data/statement.h"
#include "registers/customerstore.h"
#include "registers/productfinderstore.h"
#include "registers/productstore.h"
#include "registers/registerstore.h"
#include "billcore/stock.h"

#include "statementfloor.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// One row of the printed table; run gets the shared connection and is called once for warm-up and
// then once per run, and its result fills the rows column.
struct Measurement
{
    QString name;
    double targetMs;
    QStringList sql;                    // for --explain; empty when not one statement
    // Bound by name to the placeholders in sql, the same values for the timed runs and for
    // explain.
    QList<QPair<QString, QVariant>> parameters;
    // For the window, navigator and search measurements this is 1 when a record was found and 0
    // when not, not a count of rows.
    std::function<qint64(Connection &)> run; // the rows read
};

// Runs the statement and keeps every value of every row, as a browse list does.
qint64 readAll(Connection &connection, const QStringList &sql, const QList<QPair<QString, QVariant>> &parameters)
{
    Statement query(connection);
    for (const QString &fragment : sql)
        query << fragment;
    // Each pair binds one named placeholder, such as ":pcust_no", before the statement opens.
    for (const auto &[name, value] : parameters)
        query.bind(name, value);
    query.open();
    QList<QVariantList> rows;
    // The column count is read once, from the first row's record; with no rows the loop never runs
    // and 0 is returned.
    int columns = -1;
    while (query.next()) {
        if (columns < 0)
            columns = query.record().count();
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row.append(query.value(i));
        rows.append(std::move(row));
    }
    // Only the count leaves; the rows are dropped on return, so the time covers reading them, not
    // keeping them.
    return rows.size();
}

// The lambda captures sql and parameters by value, so the measurement stays whole after the
// caller's lists are gone.
Measurement statement(const QString &name, double target, const QStringList &sql,
                      const QList<QPair<QString, QVariant>> &parameters = {})
{
    return {name, target, sql, parameters,
            [sql, parameters](Connection &c) { return readAll(c, sql, parameters); }};
}

// A value found in the data, so that the searches find something on any generated database.
QString firstValue(Connection &connection, const QString &sql)
{
    // Gives the first column of the first row as text, or an empty string when the statement finds
    // no row.
    Statement query(connection);
    query << sql;
    query.open();
    return query.next() ? query.value(0).toString() : QString();
}

// Turns a search text into a LIKE pattern: "ABC" becomes "ABC%", which matches every value
// beginning with ABC.
QVariant prefix(const QString &text) { return QString(text + QLatin1Char('%')); }

// Takes the list by value, so sorting leaves the caller's list alone: {3, 1, 4, 2} sorts to {1, 2,
// 3, 4} and gives (2 + 3) / 2 = 2.5, while three times give the one at index 1.
double median(QList<double> times)
{
    std::sort(times.begin(), times.end());
    const qsizetype n = times.size();
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

void explain(Connection &connection, const Measurement &m)
{
    // The engine decides the prefix and which column of each plan row holds the text.
    const bool postgres = connection.location().engine == DatabaseLocation::Engine::Postgres;
    Statement query(connection);
    // On PostgreSQL "explain analyze" runs the statement as well; SQLite's "explain query plan"
    // only describes it.
    query << (postgres ? QStringLiteral("explain analyze ") : QStringLiteral("explain query plan "));
    for (const QString &fragment : m.sql)
        query << fragment;
    for (const auto &[name, value] : m.parameters)
        query.bind(name, value);
    query.open();
    const int detail = postgres ? 0 : 3; // SQLite: id, parent, notused, detail
    while (query.next())
        std::printf("    %s\n", qPrintable(query.value(detail).toString()));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the register lists and searches on a generated database."));
    parser.addHelpOption();
    const QCommandLineOption databaseOption(QStringLiteral("database"), QStringLiteral("postgresql:// URL or SQLite file"), QStringLiteral("url"));
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("runs of each measurement (10)"), QStringLiteral("n"), QStringLiteral("10"));
    const QCommandLineOption explainOption(QStringLiteral("explain"), QStringLiteral("print the plan of each statement"));
    parser.addOptions({databaseOption, runsOption, explainOption});
    parser.process(app);
    // toInt gives 0 for text that is not a number, so "--runs 0" or "--runs x" still runs each
    // measurement once.
    const int runs = std::max(1, parser.value(runsOption).toInt());

    DatabaseLocation location;
    QString problem;
    // Ends with exit code 2 when the location cannot be resolved or does not exist, naming the
    // resolver's problem if it gave one.
    if (!DatabaseLocation::resolve(parser.value(databaseOption), location, &problem) || !location.exists()) {
        std::fprintf(stderr, "registers_bench: no database %s\n", qPrintable(problem.isEmpty() ? location.describe() : problem));
        return 2;
    }

    try {
        // The one connection shared by the search texts, the plain statements, the stock look-ups
        // and every floor.
        Connection connection(location, QStringLiteral("registers_bench"));

        // Search texts taken from the data: the first three characters of the highest
        // customer key, the first word of an owner's name, a product code prefix and
        // the first word of a part's name.
        const QString customerCode = firstValue(connection, QStringLiteral(" select max(cust_no) from customer ")).left(3);
        // section keeps the text before the first space, or the whole name when it has none.
        const QString customerName = firstValue(connection, QStringLiteral(" select cust_name from customer order by cust_no "))
                                         .section(QLatin1Char(' '), 0, 0);
        const QString productCode = firstValue(connection, QStringLiteral(" select pro_no from product order by pro_no ")).left(4);
        const QString productName = firstValue(connection, QStringLiteral(" select pro_name from product order by pro_no "))
                                        .section(QLatin1Char(' '), 0, 0);
        // A part on the outstock bill with the highest bill_id; if that bill has no rows, the text
        // is empty.
        const QString busyProduct = firstValue(connection, QStringLiteral(
            " select accessory_no from outstock where bill_id = (select max(bill_id) from outstock) "));

        // Made before timing, so opening the finder's connection is not part of its measurement.
        ProductFinderStore finder(location);
        // What a register window does: a new connection and the record it opens on (with
        // the two look-ups that enable its navigator), a navigator step, a prefix search.
        const auto window = [&location](const RegisterTable &table, bool atLast) {
            // The shared connection is ignored: each run builds its own RegisterStore, so opening
            // it is timed too, and atLast picks the Last step over First.
            return [&location, table, atLast](Connection &) {
                RegisterStore store(location, table);
                const auto row = store.step(atLast ? RegisterStore::Step::Last : RegisterStore::Step::First);
                // With no record the key is empty, and the Previous and Next look-ups are still
                // asked from it.
                const QString key = row ? row->value(0).toString() : QString();
                store.step(RegisterStore::Step::Previous, key);
                store.step(RegisterStore::Step::Next, key);
                return qint64(row.has_value());
            };
        };
        // These two stay open across all runs, so the navigator and search timings leave out
        // opening a connection.
        RegisterStore customerWindow(location, CustomerStore::table());
        RegisterStore productWindow(location, ProductStore::table());
        // The key at offset 10000 in key order; empty when the table holds 10000 rows or fewer.
        const QString middleCustomer = firstValue(connection, QStringLiteral(
            " select cust_no from customer order by cust_no limit 1 offset 10000 "));
        // The returned lambda holds the store by reference; customerWindow and productWindow live
        // in this scope for as long as the measurements do.
        const auto stepFrom = [](RegisterStore &store, RegisterStore::Step step, const QString &key) {
            return [&store, step, key](Connection &) { return qint64(store.step(step, key).has_value()); };
        };
        // Counts 1 when firstStartingWith finds a record beginning with the text in the chosen
        // column, else 0.
        const auto search = [](RegisterStore &store, RegisterStore::By by, const QString &text) {
            return [&store, by, text](Connection &) { return qint64(store.firstStartingWith(by, text).has_value()); };
        };
        // Rows print in this order; entries with empty sql get no plan under --explain.
        const QList<Measurement> measurements{
            {QStringLiteral("customer window: first record"), 20, {}, {}, window(CustomerStore::table(), true)},
            {QStringLiteral("product window: first record"), 20, {}, {}, window(ProductStore::table(), false)},
            {QStringLiteral("customer next"), 5, {}, {}, stepFrom(customerWindow, RegisterStore::Step::Next, middleCustomer)},
            {QStringLiteral("customer previous"), 5, {}, {}, stepFrom(customerWindow, RegisterStore::Step::Previous, middleCustomer)},
            {QStringLiteral("customer last"), 5, {}, {}, stepFrom(customerWindow, RegisterStore::Step::Last, QString())},
            {QStringLiteral("customer code prefix (window)"), 5, {}, {}, search(customerWindow, RegisterStore::By::Code, customerCode)},
            {QStringLiteral("customer name prefix (window)"), 5, {}, {}, search(customerWindow, RegisterStore::By::Name, customerName)},
            {QStringLiteral("product code prefix (window)"), 5, {}, {}, search(productWindow, RegisterStore::By::Code, productCode)},
            {QStringLiteral("product name prefix (window)"), 5, {}, {}, search(productWindow, RegisterStore::By::Name, productName)},
            statement(QStringLiteral("plan: customer name prefix"), 5,
                      {QStringLiteral(" select cust_no, cust_name from customer where cust_name >= :pfrom "),
                       QStringLiteral(" order by cust_name, cust_no limit 1 ")},
                      {{QStringLiteral(":pfrom"), customerName}}),
            statement(QStringLiteral("customer by code prefix"), 100,
                      {QStringLiteral(" select * from customer where cust_no like :pcust_no ")},
                      {{QStringLiteral(":pcust_no"), prefix(customerCode)}}),
            statement(QStringLiteral("customer by name prefix"), 100,
                      {QStringLiteral(" select * from customer where cust_name like :pcust_name ")},
                      {{QStringLiteral(":pcust_name"), prefix(customerName)}}),
            statement(QStringLiteral("product by code prefix"), 100,
                      {QStringLiteral("select * from Product where pro_no like :mspr_no"), QStringLiteral(" order by  Pro_No ")},
                      {{QStringLiteral(":mspr_no"), prefix(productCode)}}),
            statement(QStringLiteral("product by name prefix"), 100,
                      {QStringLiteral("select * from Product where pro_name like :mspr_no"), QStringLiteral(" order by  Pro_Name ")},
                      {{QStringLiteral(":mspr_no"), prefix(productName)}}),
            {QStringLiteral("finder: all products + stock"), 100, {}, {},
             [&finder](Connection &) {
                 // All products with their stock on hand, in name order; the count of rows
                 // returned is what is printed.
                 return qint64(finder.search(ProductFinderStore::Kind::All, QString(),
                                             ProductFinderStore::Order::ByName).size());
             }},
            {QStringLiteral("stock::onHandForAll alone"), 100, {}, {},
             [](Connection &c) { return qint64(stock::onHandForAll(c).size()); }},
            {QStringLiteral("stock::onHand of one product"), 2, {}, {},
             [busyProduct](Connection &c) { return qint64(stock::onHand(c, busyProduct) != 0); }},
        };

        std::printf("%s, %d runs\n", qPrintable(location.describe()), runs);
        std::printf("search texts: customer code \"%s%%\", name \"%s%%\"; product code \"%s%%\", name \"%s%%\"; "
                    "stock of %s\n",
                    qPrintable(customerCode), qPrintable(customerName), qPrintable(productCode),
                    qPrintable(productName), qPrintable(busyProduct));
        // The column widths here match the row format below.
        std::printf("%-32s %9s %9s %7s %9s %9s %8s %8s\n", "measurement", "median", "floor", "ratio", "min", "max",
                    "rows", "target");
        bool allMet = true;
        for (const Measurement &m : measurements) {
            QList<double> times, floors;
            qint64 rows = 0;
            QList<benchfloor::Traced> ran;
            {
                benchfloor::Recorder recorder; // warm-up: first preparation and the engine's cache
                // The warm-up result and its time are dropped; only its statements are kept.
                m.run(connection);
                // The statements traced in the warm-up are what runAlone replays after each timed
                // run to give that run's floor.
                ran = recorder.statements;
            }
            for (int run = 0; run < runs; ++run) {
                QElapsedTimer timer;
                timer.start();
                rows = m.run(connection);
                times.append(timer.nsecsElapsed() / 1e6);
                // The floor always runs on the shared connection, even for measurements that
                // opened their own.
                floors.append(benchfloor::runAlone(connection, ran));
            }
            const double middle = median(times), floor = benchfloor::median(floors);
            // Met only when the median is strictly below the target: a median of 5.00 against a
            // target of 5 is MISSED.
            const bool met = middle < m.targetMs;
            allMet = allMet && met;
            // The ratio is the median over the floor, so 6 ms against 2 ms prints 3.00; a floor of
            // 0 prints 0.
            std::printf("%-32s %9.2f %9.2f %7.2f %9.2f %9.2f %8lld %6.0f %s\n", qPrintable(m.name), middle, floor,
                        floor > 0 ? middle / floor : 0, *std::min_element(times.begin(), times.end()),
                        *std::max_element(times.begin(), times.end()), rows, m.targetMs, met ? "ok" : "MISSED");
            // Flushed row by row, so the rows already printed stay on screen if a later
            // measurement throws.
            std::fflush(stdout);
            // The plan follows its measurement's row, only with --explain and only for
            // measurements built from SQL text.
            if (parser.isSet(explainOption) && !m.sql.isEmpty())
                explain(connection, m);
        }
        // Exit 0 when every target was met, 1 when any was missed; 2 is kept for a missing
        // database.
        return allMet ? 0 : 1;
    } catch (const DbError &error) {
        // A DbError from any statement ends the whole run with exit code 1.
        std::fprintf(stderr, "registers_bench: %s\n", qPrintable(error.text()));
        return 1;
    }
}
