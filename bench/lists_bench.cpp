// lists_bench: times the lists that are read a page at a time, on a generated database
// (see datagen): the product finder's list of every product with its stock on hand,
// and the bill window's party search. Not a test; run it by hand:
//
//   lists_bench --database URL_or_file [--runs 10]
//
// "first screen" is what a search does before the grid shows: the look-up, the first
// page read into the grid's model. Prints the median, min and max in ms over the runs
// (after one warm-up run), the floor (statementfloor.h: the same statements alone), the
// ratio of the median to it and the target each should meet.

#include "billcore/billkind.h"
#include "bills/billstore.h"
#include "data/statement.h"
#include "registers/productfinderstore.h"
#include "widgets/pagedtablemodel.h"

#include "statementfloor.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

struct Measurement
{
    QString name;
    double targetMs;
    std::function<int()> run; // the rows the grid then holds
};

double median(QList<double> times)
{
    std::sort(times.begin(), times.end());
    const qsizetype n = times.size();
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

QString firstValue(Connection &connection, const QString &sql)
{
    Statement query(connection);
    query << sql;
    query.open();
    return query.next() ? query.value(0).toString() : QString();
}

// A model with as many columns as the rows carry, as a grid holds them.
PagedTableModel gridModel()
{
    return PagedTableModel({{QStringLiteral("code"), [](const PagedTableModel::Row &row) { return row.value(0).toString(); }},
                            {QStringLiteral("name"), [](const PagedTableModel::Row &row) { return row.value(1).toString(); }}});
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the lists read a page at a time on a generated database."));
    parser.addHelpOption();
    const QCommandLineOption databaseOption(QStringLiteral("database"), QStringLiteral("postgresql:// URL or SQLite file"),
                                            QStringLiteral("url"));
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("runs of each measurement (10)"),
                                        QStringLiteral("n"), QStringLiteral("10"));
    parser.addOptions({databaseOption, runsOption});
    parser.process(app);
    const int runs = std::max(1, parser.value(runsOption).toInt());

    DatabaseLocation location;
    QString problem;
    if (!DatabaseLocation::resolve(parser.value(databaseOption), location, &problem) || !location.exists()) {
        std::fprintf(stderr, "lists_bench: no database %s\n",
                     qPrintable(problem.isEmpty() ? location.describe() : problem));
        return 2;
    }

    try {
        using Kind = ProductFinderStore::Kind;
        using Order = ProductFinderStore::Order;
        using PartyOrder = BillStore::PartyOrder;
        ProductFinderStore finder(location);
        BillStore customers(location, BillKind(1));
        BillStore suppliers(location, BillKind(3));

        // Search texts from the middle of the data: a customer code and an owner's name
        // cut to a few characters, a part's name cut to its first word.
        const QString middleCustomer = QStringLiteral(" from customer order by cust_no limit 1 offset 10000 ");
        const QString customerCode = firstValue(customers.connection(), QStringLiteral(" select cust_no ") + middleCustomer).left(4);
        const QString customerName = firstValue(customers.connection(), QStringLiteral(" select cust_name ") + middleCustomer).left(5);
        const QString supplierCode = firstValue(customers.connection(), QStringLiteral(" select max(cust_no) from supply ")).left(3);
        const QString productName = firstValue(customers.connection(),
                                               QStringLiteral(" select pro_name from product order by pro_no limit 1 offset 2500 "))
                                        .section(QLatin1Char(' '), 0, 0);
        std::printf("search texts: customer code \"%s\", name \"%s\"; supplier code \"%s\"; product name \"%s%%\"\n",
                    qPrintable(customerCode), qPrintable(customerName), qPrintable(supplierCode), qPrintable(productName));

        PagedTableModel grid = gridModel();
        const auto finderScreen = [&](Kind kind, const QString &text, Order order) {
            const KeysetList list = ProductFinderStore::list(kind, text, order);
            grid.setReader([&finder, list](const PagedTableModel::Row *after, int count) { return finder.page(list, after, count); });
            return grid.rowCount();
        };
        // Enter in the party search: the first party that begins so, and the list from it.
        const auto partyScreen = [&](BillStore &store, PartyOrder order, const QString &text) {
            const KeysetList::Row first = store.firstPartyBeginning(order, text);
            const KeysetList list = store.partyList(order, first);
            grid.setReader([&store, list](const PagedTableModel::Row *after, int count) { return store.partyPage(list, after, count); });
            return grid.rowCount();
        };

        const QList<Measurement> measurements{
            {QStringLiteral("finder: all + stock, first screen"), 20,
             [&] { return finderScreen(Kind::All, QString(), Order::ByName); }},
            // A finder window just opened: its own connection, the first page by name.
            {QStringLiteral("finder: by name, new window"), 5,
             [&] {
                 ProductFinderStore opened(location);
                 const KeysetList list = ProductFinderStore::list(Kind::All, QString(), Order::ByName);
                 return int(opened.page(list, nullptr, 100).size());
             }},
            {QStringLiteral("finder: all + stock, next page"), 20,
             [&] {
                 finderScreen(Kind::All, QString(), Order::ByCode);
                 grid.fetchMore({});
                 return grid.rowCount();
             }},
            {QStringLiteral("finder: name prefix + stock"), 5,
             [&] { return finderScreen(Kind::Name, productName + QLatin1Char('%'), Order::ByName); }},
            {QStringLiteral("party list, first screen"), 20,
             [&] {
                 const KeysetList list = customers.partyList(PartyOrder::ByCode);
                 grid.setReader([&customers, list](const PagedTableModel::Row *after, int count) {
                     return customers.partyPage(list, after, count);
                 });
                 return grid.rowCount();
             }},
            {QStringLiteral("party: customer code prefix"), 5,
             [&] { return partyScreen(customers, PartyOrder::ByCode, customerCode); }},
            {QStringLiteral("party: customer name prefix"), 5,
             [&] { return partyScreen(customers, PartyOrder::ByName, customerName); }},
            {QStringLiteral("party: customer, nothing begins so"), 5,
             [&] { return int(customers.firstPartyBeginning(PartyOrder::ByName, QStringLiteral("~~~")).size()); }},
            {QStringLiteral("party: supplier code prefix"), 5,
             [&] { return partyScreen(suppliers, PartyOrder::ByCode, supplierCode); }},
        };

        std::printf("%-36s %9s %9s %7s %9s %9s %6s %8s\n", "measurement", "median", "floor", "ratio", "min", "max", "rows",
                    "target");
        bool allMet = true;
        for (const Measurement &m : measurements) {
            QList<benchfloor::Traced> ran;
            {
                benchfloor::Recorder recorder; // warm-up: first preparation and the engine's cache
                m.run();
                ran = recorder.statements;
            }
            QList<double> times, floors;
            int rows = 0;
            for (int run = 0; run < runs; ++run) {
                QElapsedTimer timer;
                timer.start();
                rows = m.run();
                times.append(timer.nsecsElapsed() / 1e6);
                floors.append(benchfloor::runAlone(customers.connection(), ran));
            }
            const double middle = median(times), floor = benchfloor::median(floors);
            const bool met = middle < m.targetMs;
            allMet = allMet && met;
            std::printf("%-36s %9.2f %9.2f %7.2f %9.2f %9.2f %6d %6.0f %s\n", qPrintable(m.name), middle, floor,
                        floor > 0 ? middle / floor : 0, *std::min_element(times.begin(), times.end()),
                        *std::max_element(times.begin(), times.end()), rows, m.targetMs, met ? "ok" : "MISSED");
            std::fflush(stdout);
        }
        return allMet ? 0 : 1;
    } catch (const DbError &error) {
        std::fprintf(stderr, "lists_bench: %s\n", qPrintable(error.text()));
        return 1;
    }
}
