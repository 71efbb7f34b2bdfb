// billedit_bench: times the bill editing window's database work on a generated database
// (build/datagen): opening the window on the first closed bill of a kind (connection,
// establishment, product list, first bill and its lines), stepping to the next bill,
// finding a bill by number, and saving a changed line with its transaction (header
// lock, line, totals, header, change record). Each step is also timed as the same
// statements run alone. Not a test; it changes the bills of the database it is given,
// so run it on a fresh copy.
//
//   billedit_bench --database URL_or_file [--runs 20] [--kind 2]

#include "bills/billeditstore.h"
#include "bills/billtotals.h"
#include "data/statement.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

double medianMs(int runs, const std::function<void(int)> &work)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work(i);
        times.append(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("database"), QStringLiteral("Database URL or file."), QStringLiteral("url")});
    parser.addOption({QStringLiteral("runs"), QStringLiteral("Runs per measurement."), QStringLiteral("n"), QStringLiteral("20")});
    parser.addOption({QStringLiteral("kind"), QStringLiteral("Bill kind 1..4."), QStringLiteral("k"), QStringLiteral("2")});
    parser.process(app);
    DatabaseLocation where;
    QString problem;
    if (!DatabaseLocation::parse(parser.value(QStringLiteral("database")), where, &problem)) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 2;
    }
    const int runs = std::max(1, parser.value(QStringLiteral("runs")).toInt());
    const BillKind kind(parser.value(QStringLiteral("kind")).toInt());

    // Opening: what the window reads before it shows the first bill.
    std::optional<ClosedBill> first;
    const double open = medianMs(runs, [&](int) {
        BillEditStore store(where, kind, QStringLiteral("bench"));
        store.bills().establishmentName();
        store.bills().productsOfType(QStringLiteral("1"));
        first = store.firstBill();
        if (first)
            store.lines(first->billNo);
    });
    if (!first) {
        std::fprintf(stderr, "the database has no closed bill of kind %d\n", kind.number());
        return 2;
    }

    BillEditStore store(where, kind, QStringLiteral("bench"));
    const QString head = store.head();

    // The next bill from a point in the middle of the list, a different one each run.
    QStringList numbers;
    {
        Statement query(store.bills().connection());
        query << QStringLiteral(" select bill_no from ") + kind.headerTable()
              << QStringLiteral(" where bill_no like :phead order by bill_no ");
        query.bind(QStringLiteral(":phead"), QString(head + QLatin1Char('%')));
        query.open();
        while (query.next())
            numbers.append(query.value(0).toString());
    }
    const qsizetype middle = numbers.size() / 2;
    const double next = medianMs(runs, [&](int i) {
        const std::optional<ClosedBill> bill = store.billAfter(numbers.at(middle + i % (numbers.size() - middle - 1)));
        if (bill)
            store.lines(bill->billNo);
    });
    const double find = medianMs(runs, [&](int i) {
        const std::optional<ClosedBill> bill = store.billStartingWith(numbers.at((i * 7919) % numbers.size()));
        if (bill)
            store.lines(bill->billNo);
    });

    // Saving a line: the first line of a bill in the middle, its price changed each run
    // (services are not stock-checked; a price change never runs short of stock).
    const std::optional<ClosedBill> shown = store.bill(numbers.at(middle));
    const QList<ClosedLine> lines = store.lines(shown->billNo);
    if (lines.isEmpty()) {
        std::fprintf(stderr, "bill %s has no lines\n", qPrintable(shown->billNo));
        return 2;
    }
    LineInput line;
    const BillLine &stored = lines.first().line;
    line.lineId = stored.id;
    line.partyNo = lines.first().partyNo;
    line.today = shown->billDate;
    line.productNo = stored.productNo;
    line.productName = stored.productName;
    line.productUnit = stored.unitName;
    line.productType = stored.projType;
    line.accessoryType = stored.accessoryType;
    line.cutStock = stored.stockPost == 5 ? QStringLiteral("0") : QStringLiteral("1");
    line.qty = stored.qty;
    line.discRate = stored.discRate;
    line.taxRate = stored.taxRate;
    line.saleNo = shown->saleNo;
    const double save = medianMs(runs, [&](int i) {
        line.price = stored.price + i + 1;
        line.total = lineTotal(line.qty, line.price, line.discRate);
        store.saveLine(line, *shown, QDateTime::currentDateTime());
    });

    // The statements alone: one indexed look-up of a header and the read of its lines.
    const double alone = medianMs(runs, [&](int i) {
        Statement header(store.bills().connection());
        header << QStringLiteral(" select bill_no from ") + kind.headerTable()
               << QStringLiteral(" where bill_no > :pbill_no and bill_no like :phead order by bill_no limit 1 ");
        header.bind(QStringLiteral(":pbill_no"), numbers.at(middle + i % (numbers.size() - middle - 1)))
            .bind(QStringLiteral(":phead"), QString(head + QLatin1Char('%')));
        header.open();
        header.next();
        Statement rows(store.bills().connection());
        rows << QStringLiteral(" select * from ") + kind.lineTable() + QStringLiteral(" where bill_no =:pbill_no ");
        rows.bind(QStringLiteral(":pbill_no"), header.value(0).toString());
        rows.open();
        while (rows.next()) {
        }
    });

    std::printf("kind %d, %lld closed bills of head %s, %d runs, median ms\n", kind.number(),
                static_cast<long long>(numbers.size()), qPrintable(head), runs);
    std::printf("open the window on the first bill         %.2f\n", open);
    std::printf("next bill (header and lines)              %.2f\n", next);
    std::printf("the same statements run alone             %.2f\n", alone);
    std::printf("find a bill by number (header and lines)  %.2f\n", find);
    std::printf("save a changed line (transaction, log)    %.2f\n", save);
    return 0;
}
