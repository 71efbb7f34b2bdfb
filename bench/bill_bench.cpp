// bill_bench: times printing one bill of 100 lines to PDF the way `orbitdesk print-bill`
// does (settings, bill and lines read from a SQLite database, layout filled, pages made
// and written), against its floor: the statements it ran, alone on an open connection,
// and the same PDF bytes written to a file. Not a test; run it by hand:
//   build-dir/bill_bench [runs] [layout: 0 half-letter, 1 letter]   (default 10 runs, letter)

#include "cli/headless.h"
#include "data/connection.h"
#include "data/installer.h"
#include "data/statement.h"
#include "statementfloor.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

// The one bill number the database is filled with and that every print-bill call below asks for.
const QString BillNo = QStringLiteral("SRVV2000001");

// Installs a fresh database, then fills it with the establishment fields, the settings row and one
// g_sale header with `lines` outstock rows under BillNo. With lines = 100 the product numbers run
// P0001 to P0100, and each line has qty 2, price 125.5 and total 251.
void fillDatabase(const DatabaseLocation &location, const QString &view, int lines)
{
    Connection connection(location, QStringLiteral("bench"));
    // The updates below have no where clause, so they change every row of crestsys and sys_sys
    // that the install leaves.
    Installer(connection).install(QStringLiteral("owner"), QStringLiteral("bench-password"));

    // The printout's head carries an establishment, as in a shop.
    Statement office(connection);
    office << QStringLiteral(" update crestsys set of_name = :pof_name , of_add1 = :pof_add1 , of_add4 = :pof_add4 , ")
           << QStringLiteral(" of_zip = '10900' , of_taxid = '0105555000001' , of_tel = '02-555-0199' ");
    office.bind(QStringLiteral(":pof_name"), QStringLiteral("ศูนย์บริการออร์บิท (ตัวอย่าง)"))
        .bind(QStringLiteral(":pof_add1"), QStringLiteral("99/9 ถนนพหลโยธิน แขวงจตุจักร"))
        .bind(QStringLiteral(":pof_add4"), QStringLiteral("กรุงเทพมหานคร"));
    office.execute();

    Statement settings(connection);
    // view1 picks the printed layout. main labels "0" as TPrnDO4 and every other value as TPrnDO8,
    // but it stores the argument here as given.
    settings << QStringLiteral(" update sys_sys set view1 = :pview1 , bill_default = '1' , prn_logo = '0' ");
    settings.bind(QStringLiteral(":pview1"), view);
    settings.execute();

    Statement header(connection);
    header << QStringLiteral(" insert into g_sale (bill_no, bill_date, cust_no, sale_no, discount, app_date) ")
           << QStringLiteral(" values (:pbill_no, :pbill_date, 'C1', 'E01', 50, :papp_date) ");
    header.bind(QStringLiteral(":pbill_no"), BillNo)
        .bind(QStringLiteral(":pbill_date"), QDate(2024, 3, 5))
        .bind(QStringLiteral(":papp_date"), QDate(2024, 4, 1));
    header.execute();

    // One statement, rebound and executed once per line.
    Statement line(connection);
    line << QStringLiteral(" insert into outstock (bill_no, accessory_no, accessory_name, accessory_sn, qty, unit_name, ")
         << QStringLiteral(" price, disc_rate, tax_rate, total) values (:pbill_no, :pno, :pname, :psn, 2, 'ชิ้น', ")
         << QStringLiteral(" 125.5, 0, 7, 251) ");
    for (int i = 1; i <= lines; ++i) {
        line.bind(QStringLiteral(":pbill_no"), BillNo)
            .bind(QStringLiteral(":pno"), QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0')))
            .bind(QStringLiteral(":pname"), QStringLiteral("ไส้กรองน้ำมันเครื่อง รุ่นที่ %1").arg(i))
            .bind(QStringLiteral(":psn"), i % 10 == 0 ? QStringLiteral("SN-%1").arg(i) : QString());
        line.execute();
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // An offscreen platform is set only when the caller chose none, so the QGuiApplication needed
    // for painting starts without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // Non-numeric or smaller counts become 1 ("abc" → 0 → 1), so `times` always has an element for
    // the median below.
    const int runs = std::max(1, arguments.value(1, QStringLiteral("10")).toInt());
    const QString view = arguments.value(2, QStringLiteral("1"));
    constexpr int Lines = 100;

    // Every file the bench makes lives in this folder, which QTemporaryDir removes when main
    // returns.
    QTemporaryDir folder;
    DatabaseLocation location;
    location.filePath = folder.filePath(QStringLiteral("dat_care.ABS"));
    fillDatabase(location, view, Lines);

    const QString pdf = folder.filePath(QStringLiteral("bill.pdf"));
    QString out, err;
    // Command output is collected in strings. `err` is printed only on failure, and the last line
    // of `out` is printed at the end.
    QTextStream outStream(&out), errStream(&err);
    QList<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const int code = headless::run({QStringLiteral("print-bill"), BillNo, QStringLiteral("--pdf"), pdf,
                                        QStringLiteral("--database"), location.filePath},
                                       outStream, errStream);
        // Nanoseconds become fractional milliseconds: 12,345,678 ns → 12.345678 ms.
        times.append(timer.nsecsElapsed() / 1e6);
        if (code != 0) {
            // Flushed so that `err` holds the text before it is printed.
            errStream.flush();
            std::fprintf(stderr, "print-bill failed: %s\n", qPrintable(err));
            return 1;
        }
    }
    outStream.flush();

    // The floor: what any program printing this bill must do, the statements print-bill
    // ran, alone on an open connection, and the same PDF bytes written to a file.
    QList<benchfloor::Traced> ran;
    {
        // One extra, untimed run made while a benchfloor::Recorder exists. Its `statements` are
        // copied out before the block ends.
        benchfloor::Recorder recorder;
        headless::run({QStringLiteral("print-bill"), BillNo, QStringLiteral("--pdf"), pdf, QStringLiteral("--database"),
                       location.filePath},
                      outStream, errStream);
        ran = recorder.statements;
    }
    // The bytes the recorded run wrote to bill.pdf, rewritten on every floor run.
    QFile written(pdf);
    written.open(QIODevice::ReadOnly);
    const QByteArray bytes = written.readAll();
    // Opened once, outside the timed loop, so the floor includes no connecting.
    Connection alone(location, QStringLiteral("bench-alone"));
    QList<double> floors;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        benchfloor::runAlone(alone, ran);
        QFile copy(folder.filePath(QStringLiteral("floor.pdf")));
        // Truncate, so each run writes the full byte count again.
        copy.open(QIODevice::WriteOnly | QIODevice::Truncate);
        copy.write(bytes);
        copy.close();
        floors.append(timer.nsecsElapsed() / 1e6);
    }
    const double floor = benchfloor::median(floors);

    std::sort(times.begin(), times.end());
    // Odd counts take the middle value and even counts average the two middle ones. With runs = 10
    // that is (times[4] + times[5]) / 2, and with runs = 1 it is times[0].
    const double median = runs % 2 ? times[runs / 2] : (times[runs / 2 - 1] + times[runs / 2]) / 2;
    std::printf("bill of %d lines, layout %s, to PDF (%lld bytes): median %.1f ms over %d runs (min %.1f, max %.1f)\n",
                Lines, view == QLatin1String("0") ? "TPrnDO4" : "TPrnDO8", QFileInfo(pdf).size(), median, runs,
                times.first(), times.last());
    std::printf("floor (its %lld statements alone, the same bytes written): %.1f ms; ratio %.2f\n",
                qlonglong(ran.size()), floor, floor > 0 ? median / floor : 0);
    // If `out` ends in a newline, its last section is empty, so starting at -2 prints the last
    // text line of the final command with its newline.
    std::printf("%s", qPrintable(out.section(QLatin1Char('\n'), -2)));
    return 0;
}
