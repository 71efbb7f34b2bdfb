// billentry_bench: times the bill entry window's database work on a generated database
// (build/datagen): choosing a customer and resuming the held bill (party, held header,
// its lines, totals, employee), saving a line with its transaction, and closing a bill
// under the next number. Not a test; it adds bills to the database it is given.
//
//   billentry_bench --database URL_or_file [--runs 20]

#include "bills/billstore.h"
#include "common/random.h"
#include "data/statement.h"

#include "statementfloor.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

double medianMs(int runs, const std::function<void()> &prepare, const std::function<void()> &work)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        times.append(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The customer with the most lines that has a held service bill: the slowest to resume.
QString busiestHeldCustomer(BillStore &store)
{
    Statement query(store.connection());
    query << QStringLiteral(" select g.cust_no, (select count(*) from outstock o where o.cust_no = g.cust_no) as n ")
          << QStringLiteral(" from g_sale g where substr(g.bill_no, 1, 4) = 'TEMP' order by n desc limit 1 ");
    query.open();
    return query.next() ? query.value(0).toString() : QString();
}

QString stockedProduct(BillStore &store)
{
    Statement query(store.connection());
    query << QStringLiteral(" select pro_no from product where cut_stock = '1' order by pro_no limit 1 ");
    query.open();
    return query.next() ? query.value(0).toString() : QString();
}

LineInput lineFor(const QString &billNo, const QString &party, const QString &product)
{
    LineInput line;
    line.billNo = billNo;
    line.partyNo = party;
    line.today = QDate::currentDate();
    line.productNo = product;
    line.productName = QStringLiteral("bench");
    line.productType = QStringLiteral("0");
    line.accessoryType = QStringLiteral("0");
    // Counted as not in stock so that runs never run short; the stock figure is still
    // read for stock-tracked products by the stock check, timed separately below.
    line.cutStock = QStringLiteral("0");
    line.qty = 1;
    line.price = 100;
    line.total = 100;
    line.taxRate = 7;
    return line;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("database"), QStringLiteral("Database URL or file."), QStringLiteral("url")});
    parser.addOption({QStringLiteral("runs"), QStringLiteral("Runs per measurement."), QStringLiteral("n"), QStringLiteral("20")});
    parser.process(app);
    DatabaseLocation where;
    QString problem;
    if (!DatabaseLocation::parse(parser.value(QStringLiteral("database")), where, &problem)) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 2;
    }
    const int runs = std::max(1, parser.value(QStringLiteral("runs")).toInt());

    BillStore store(where, BillKind(2));
    SystemRandom random;
    const QString customer = busiestHeldCustomer(store);
    const QString product = stockedProduct(store);
    if (customer.isEmpty() || product.isEmpty()) {
        std::fprintf(stderr, "the database has no held bill or no stock-tracked product\n");
        return 2;
    }
    HeaderInput header;
    header.billDate = QDate::currentDate();
    header.partyNo = customer;
    header.now = QDateTime::currentDateTime();

    // Each measurement with its floor (statementfloor.h).
    struct Figure
    {
        double program = 0, floor = 0;
    };
    Connection alone(where, QStringLiteral("bench-alone"));
    const auto measure = [&](const std::function<void()> &prepare, const std::function<void()> &work, bool writes) {
        const double program = medianMs(runs, prepare, work);
        if (prepare)
            prepare();
        return Figure{program, benchfloor::floorOf(alone, runs, work, writes)};
    };

    const Figure resume = measure(nullptr, [&] {
        store.party(customer);
        const std::optional<HeldBill> held = store.heldBill(customer);
        store.heldLines(customer);
        store.totals(held->billNo, held->discount);
        store.employeeNameOf(held->saleNo);
    }, false);

    const QString held = store.heldBill(customer)->billNo;
    const Figure save = measure(nullptr, [&] { store.saveLine(lineFor(held, customer, product), header); }, true);
    LineInput stocked = lineFor(held, customer, product);
    stocked.cutStock = QStringLiteral("1");
    stocked.qty = -1; // a return: always covered, and the check reads the stock figure
    const Figure saveStocked = measure(nullptr, [&] { store.saveLine(stocked, header); }, true);

    QString closing;
    BillTotals totals;
    const Figure close = measure([&] {
        closing = store.newHeldNumber(random);
        store.saveLine(lineFor(closing, customer, product), header);
        store.saveLine(lineFor(closing, customer, product), header);
        totals = store.totals(closing, 0);
    }, [&] { store.closeBill(closing, header, totals, QStringLiteral("000001")); }, true);

    std::printf("customer %s, product %s, %d runs, median ms\n", qPrintable(customer), qPrintable(product), runs);
    std::printf("%-44s %9s %9s %7s\n", "measurement", "program", "floor", "ratio");
    benchfloor::printFigure("choose a customer and resume the held bill", resume.program, resume.floor);
    benchfloor::printFigure("save a line (not counted in stock)", save.program, save.floor);
    benchfloor::printFigure("save a line of a stock-tracked product", saveStocked.program, saveStocked.floor);
    // The floor replays the closing of one more bill on the bill it already closed.
    benchfloor::printFigure("close a bill under the next number (*)", close.program, close.floor);
    std::printf("(*) floor: that closing's statements again, on rows it already moved: a lower bound\n");
    return 0;
}
