// reports_bench: times the look-ups and reports on a generated database (see datagen).
// Not a test; run it by hand:
//
//   reports_bench --database FILE_or_URL [--runs 5] [--only TEXT] [--shots FOLDER] [--memory]
//
// A database file is copied fresh to a temporary folder before measuring; a PostgreSQL
// database (a postgresql:// URL) is only read. For each
// report it prints, as medians over the runs: the statement alone (run and every value
// read, on the same connection), the report's data (ReportStore::run), their ratio, and
// the time from the button (data and layout included) to the first page laid out, to
// the preview window painting that page, and to every page laid out. --only measures
// the reports whose name holds TEXT; --shots saves pictures of the preview window of
// the first such report in FOLDER.
//
// --memory measures the sales register of a year instead, as a user works it: the rows
// read into the window's grid (the process button, beside its floor, the statement
// alone), then the time from the preview button, which lays out the grid's rows, to the
// first page painted; the process's peak memory while the preview finds every page and
// goes to the last page and back, and its memory before the rows are read and after
// the preview closes (the grid still holding the rows).

#include "printouts/report/paginator.h"
#include "printouts/report/printpreview.h"
#include "reports/reportlayouts.h"
#include "reports/reportstore.h"
#include "data/statement.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <malloc.h>
#include <cstdio>
#include <functional>
#include <optional>

using namespace reports;

namespace {

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

double timed(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e6;
}

// A figure of /proc/self/status ("VmRSS", "VmHWM") in megabytes.
double statusMb(const char *name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(name) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return -1;
}

// Starts the peak memory (VmHWM) again from the memory in use.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Notes when the watched widget has painted itself for the first time.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(const QElapsedTimer &clock) : clock(clock) {}
    double paintedMs = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || paintedMs >= 0)
            return false;
        watched->event(event); // painted here, to time the painting too
        paintedMs = clock.nsecsElapsed() / 1e6;
        return true;
    }

private:
    const QElapsedTimer &clock;
};

// Shows the preview window; returns the time from `clock`'s start to its first page
// painted.
double showUntilPainted(PreviewDialog &dialog, const QElapsedTimer &clock)
{
    FirstPaint watcher(clock);
    dialog.findChild<QWidget *>(QStringLiteral("pageView"))->installEventFilter(&watcher);
    dialog.show();
    while (watcher.paintedMs < 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The watcher took the first paint from the window, which starts finding the rest of
    // the pages once it sees its page painted: it sees the next.
    dialog.findChild<QWidget *>(QStringLiteral("pageView"))->removeEventFilter(&watcher);
    dialog.findChild<QWidget *>(QStringLiteral("pageView"))->update();
    return watcher.paintedMs;
}

// The time from `clock`'s start to the preview window's first page painted.
double timeToFirstPaint(report::Report &layout, const QElapsedTimer &clock)
{
    PreviewDialog dialog(layout);
    return showUntilPainted(dialog, clock);
}

// The report's statement alone: run, and every value read, on the store's connection.
double timeStatement(ReportStore &store, const Query &query)
{
    return timed([&] {
        Statement s(store.connection());
        for (QString line : query.sql)
            s << line.replace(Bytewise, store.connection().dialect().bytewiseCollation());
        for (const auto &[name, value] : query.parameters)
            s.bind(name, value);
        s.open();
        const int fields = int(query.fields.size());
        while (s.next())
            for (int i = 0; i < fields; ++i)
                (void)s.value(i);
    });
}

struct PreviewMemory
{
    double rowsMs = 0, firstMs = 0, beforeMb = 0, gridMb = 0, peakMb = 0, afterMb = 0;
    int rows = 0, pages = 0;
};

// The rows read as the window's grid reads them, then one preview as a user opens it
// from the button: the first page painted, every page found, the last page and the
// first again, then closed.
PreviewMemory measurePreview(ReportStore &store, const Query &query,
                             const std::function<report::Report(const ReportTable &)> &makeLayout)
{
    PreviewMemory measured;
    // Each run starts as the program's first report does: with no freed memory left
    // over from the run before to fill.
    malloc_trim(0);
    measured.beforeMb = statusMb("VmRSS");
    resetPeak();
    QElapsedTimer clock;
    clock.start();
    const ReportTable grid = store.run(query);
    measured.rowsMs = clock.nsecsElapsed() / 1e6;
    measured.rows = grid.rowCount();
    measured.gridMb = statusMb("VmRSS");
    clock.start();
    {
        report::Report layout = makeLayout(grid);
        PreviewDialog dialog(layout);
        measured.firstMs = showUntilPainted(dialog, clock);
        while (!dialog.pagination().atEnd())
            QCoreApplication::processEvents();
        measured.pages = int(dialog.pagination().pageCount());
        dialog.findChild<QAction *>(QStringLiteral("lastPage"))->trigger();
        dialog.findChild<QAction *>(QStringLiteral("firstPage"))->trigger();
        QCoreApplication::processEvents();
    }
    // Back in the event loop, as the report window is once the preview closes.
    QCoreApplication::processEvents();
    measured.peakMb = statusMb("VmHWM");
    measured.afterMb = statusMb("VmRSS");
    return measured;
}

// Pictures of the preview window: its first page at each zoom, and its last page.
void saveShots(report::Report &layout, const QString &folder)
{
    QDir().mkpath(folder);
    PreviewDialog dialog(layout);
    dialog.resize(1280, 860);
    dialog.show();
    QCoreApplication::processEvents();
    const auto shoot = [&](const char *name) {
        QCoreApplication::processEvents();
        dialog.grab().save(QDir(folder).filePath(QLatin1String(name) + QStringLiteral(".png")));
    };
    shoot("first-page-fit-width");
    dialog.findChild<QAction *>(QStringLiteral("fitPage"))->trigger();
    shoot("first-page-fit-page");
    dialog.findChild<QAction *>(QStringLiteral("actualSize"))->trigger();
    shoot("first-page-actual-size");
    dialog.findChild<QAction *>(QStringLiteral("fitWidth"))->trigger();
    dialog.findChild<QAction *>(QStringLiteral("lastPage"))->trigger();
    shoot("last-page-fit-width");
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{QStringLiteral("database"), QString(), QStringLiteral("file")},
                       {QStringLiteral("runs"), QString(), QStringLiteral("n"), QStringLiteral("5")},
                       {QStringLiteral("only"), QString(), QStringLiteral("text")},
                       {QStringLiteral("shots"), QString(), QStringLiteral("folder")},
                       {QStringLiteral("memory"), QStringLiteral("the sales register's preview: time and memory")}});
    parser.process(app);
    const int runs = std::max(1, parser.value(QStringLiteral("runs")).toInt());

    // The reports only read: a PostgreSQL database is used as it is, a file copied.
    QTemporaryDir folder;
    QString database = parser.value(QStringLiteral("database"));
    if (!database.startsWith(QStringLiteral("postgresql:"))) {
        const QString copy = folder.filePath(QStringLiteral("dat_care.ABS"));
        if (!QFile::copy(database, copy)) {
            std::fprintf(stderr, "cannot copy the database\n");
            return 1;
        }
        database = copy;
    }
    DatabaseLocation location;
    QString error;
    if (!DatabaseLocation::resolve(database, location, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    ReportStore store(location);

    // The busiest customer and the best-selling product, and the last day with bills.
    QString customer, productName;
    QDate lastDay;
    {
        Statement s(store.connection());
        s << QStringLiteral("select cust_no from g_sale group by cust_no order by count(*) desc limit 1");
        s.open();
        s.next();
        customer = s.value(0).toString();
        Statement p(store.connection());
        p << QStringLiteral("select pro_name from product where pro_no = (select accessory_no from outstock "
                            "group by accessory_no order by count(*) desc limit 1)");
        p.open();
        p.next();
        productName = p.value(0).toString();
        Statement d(store.connection());
        d << QStringLiteral("select max(bill_date) from g_sale");
        d.open();
        d.next();
        lastDay = QDate::fromString(d.value(0).toString().left(10), Qt::ISODate);
    }
    const Period month{lastDay.addMonths(-1).addDays(1), lastDay};
    const Period year{lastDay.addYears(-1).addDays(1), lastDay};
    const QDateTime now = QDateTime::currentDateTime();

    struct Case
    {
        QString name;
        double targetMs;
        Query query;
        std::function<report::Report(const ReportTable &)> layout;
    };
    using layouts::History;
    auto history = [&](History kind) {
        return [kind, now](const ReportTable &t) { return layouts::history(kind, t, now); };
    };
    auto state = [&](ServiceDate date, ServiceState s) {
        return [date, s, now](const ReportTable &t) { return layouts::serviceState(date, s, t, now); };
    };
    QList<Case> cases;
    for (const auto &[label, period, target] : {std::tuple{"month", month, 200.0}, std::tuple{"year", year, 1000.0}}) {
        const QString suffix = QStringLiteral(" (") + QLatin1String(label) + QLatin1Char(')');
        cases.append({QStringLiteral("history-item") + suffix, target, queries::historyByItem(customer, period),
                      history(History::ByItem)});
        cases.append({QStringLiteral("history-product") + suffix, target, queries::historyByProduct(productName, period),
                      history(History::ByProduct)});
        cases.append({QStringLiteral("in-service") + suffix, target,
                      queries::serviceState(ServiceDate::BillDate, ServiceState::InService, period, ServiceOrder::ByCustomer),
                      state(ServiceDate::BillDate, ServiceState::InService)});
        cases.append({QStringLiteral("finished") + suffix, target,
                      queries::serviceState(ServiceDate::BillDate, ServiceState::Finished, period, ServiceOrder::ByCustomer),
                      state(ServiceDate::BillDate, ServiceState::Finished)});
        cases.append({QStringLiteral("appointments") + suffix, target,
                      queries::serviceState(ServiceDate::Appointment, ServiceState::Finished, period, ServiceOrder::ByDate),
                      state(ServiceDate::Appointment, ServiceState::Finished)});
        cases.append({QStringLiteral("purchases") + suffix, target, queries::billLines(BillSide::Purchases, ProductType::All, period),
                      [now](const ReportTable &t) { return layouts::billRegister(BillSide::Purchases, false, t, now); }});
        cases.append({QStringLiteral("sales") + suffix, target, queries::billLines(BillSide::Sales, ProductType::All, period),
                      [now](const ReportTable &t) { return layouts::billRegister(BillSide::Sales, false, t, now); }});
        cases.append({QStringLiteral("purchase-tax") + suffix, target, queries::taxLines(BillSide::Purchases, period),
                      [now](const ReportTable &t) { return layouts::taxReport(BillSide::Purchases, false, t, now); }});
        cases.append({QStringLiteral("sales-tax") + suffix, target, queries::taxLines(BillSide::Sales, period),
                      [now](const ReportTable &t) { return layouts::taxReport(BillSide::Sales, false, t, now); }});
        cases.append({QStringLiteral("commission") + suffix, target, queries::commission(period, std::nullopt),
                      [now](const ReportTable &t) { return layouts::commission(true, t, now); }});
        cases.append({QStringLiteral("profit") + suffix, target, queries::profit(period),
                      [now, period](const ReportTable &t) { return layouts::profit(t, period, now); }});
    }
    cases.append({QStringLiteral("customer labels (all)"), 1000.0,
                  queries::parties(Party::Customers, PartyCriterion::Name, {}, {}),
                  [now](const ReportTable &t) { return layouts::partyLabels(t, now); }});
    cases.append({QStringLiteral("products (all)"), 1000.0, queries::products(ProductType::All, ProductOrder::ByCode),
                  [now](const ReportTable &t) { return layouts::products(t, now); }});
    cases.append({QStringLiteral("reorder (all)"), 1000.0, queries::reorder(ProductOrder::ByCode),
                  [now](const ReportTable &t) { return layouts::reorder(t, now); }});

    if (parser.isSet(QStringLiteral("memory"))) {
        const Case &sales = *std::find_if(cases.begin(), cases.end(),
                                          [](const Case &c) { return c.name == QStringLiteral("sales (year)"); });
        QList<double> statement, rowsMs, first, before, grid, peak, after;
        PreviewMemory last;
        for (int run = 0; run < runs; ++run) {
            statement.append(timeStatement(store, sales.query));
            last = measurePreview(store, sales.query, sales.layout);
            rowsMs.append(last.rowsMs);
            first.append(last.firstMs);
            before.append(last.beforeMb);
            grid.append(last.gridMb);
            peak.append(last.peakMb);
            after.append(last.afterMb);
        }
        const double floorMs = median(statement), rowsMedian = median(rowsMs), firstMs = median(first);
        std::printf("sales register of a year: %d rows, %d pages (medians of %d runs)\n", last.rows, last.pages, runs);
        std::printf("  rows into the grid %8.1f ms   floor (the statement alone) %.1f ms, ratio %.2f\n", rowsMedian,
                    floorMs, floorMs > 0 ? rowsMedian / floorMs : 0);
        std::printf("  preview button to first page %8.1f ms   target 1000 ms%s\n", firstMs,
                    firstMs > 1000 ? "  OVER" : "");
        std::printf("  memory before      %8.1f MB\n", median(before));
        std::printf("  grid holding rows  %8.1f MB   %+.1f MB\n", median(grid), median(grid) - median(before));
        std::printf("  peak memory        %8.1f MB   target 250 MB%s\n", median(peak), median(peak) > 250 ? "  OVER" : "");
        std::printf("  after it closes    %8.1f MB   %+.1f MB over the grid; target 50 MB%s\n", median(after),
                    median(after) - median(grid), median(after) - median(grid) > 50 ? "  OVER" : "");
        return 0;
    }

    const QString only = parser.value(QStringLiteral("only"));
    QString shots = parser.value(QStringLiteral("shots"));
    std::printf("%-26s %8s %10s %10s %6s %10s %10s %10s %8s %7s\n", "report", "rows", "stmt ms", "data ms", "ratio",
                "first ms", "shown ms", "all ms", "target", "pages");
    for (const Case &c : cases) {
        if (!c.name.contains(only))
            continue;
        QList<double> statementMs, dataMs, firstMs, shownMs, allMs;
        int rows = 0, pages = 0;
        for (int run = 0; run < runs; ++run) {
            statementMs.append(timeStatement(store, c.query));
            dataMs.append(timed([&] { rows = store.run(c.query).rowCount(); }));
            // From the button: the rows, the layout and the first page.
            firstMs.append(timed([&] {
                report::Report layout = c.layout(store.run(c.query));
                report::Pagination(layout).layOutTo(1);
            }));
            {
                QElapsedTimer clock;
                clock.start();
                report::Report layout = c.layout(store.run(c.query));
                shownMs.append(timeToFirstPaint(layout, clock));
            }
            allMs.append(timed([&] {
                report::Report layout = c.layout(store.run(c.query));
                pages = int(report::paginate(layout).size());
            }));
        }
        if (!shots.isEmpty()) {
            report::Report layout = c.layout(store.run(c.query));
            saveShots(layout, shots);
            shots.clear();
        }
        const double statement = median(statementMs), data = median(dataMs), first = median(firstMs),
                     shown = median(shownMs), all = median(allMs);
        std::printf("%-26s %8d %10.1f %10.1f %6.2f %10.1f %10.1f %10.1f %8.0f %7d%s\n", qPrintable(c.name), rows,
                    statement, data, statement > 0 ? data / statement : 0, first, shown, all, c.targetMs, pages,
                    shown > c.targetMs ? "  OVER" : "");
    }
    return 0;
}
