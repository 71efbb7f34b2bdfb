/*
 * Tests NoteStore's credit and debit notes against closed VAT bills of the fixture month. It
 * covers numbers, values and VAT, stock given back for returned parts only, refusals that write
 * nothing, numbering from two processes at once, and the rollback left by a process killed
 * mid-save. The executable is also its own worker. main reads its arguments and either runs one of
 * two worker functions against a database URL or runs the test class, and the tests start the
 * executable again with those switches. Amounts are qint64 satang (20000 is 200.00 baht), while
 * the tables hold doubles compared through rounding::satang.
 */
#include "bills/notestore.h"

#include "billcore/stock.h"
#include "data/dberror.h"
#include "data/statement.h"
#include "support/vatfixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <limits>

using billfixture::scalar;

namespace {

// The tests and main must use the same switches. The save worker takes the switch, a count and a
// URL; the killed-note worker takes the switch and a URL.
const QString SaveNotesSwitch = QStringLiteral("--save-debit-notes");
const QString KilledNoteSwitch = QStringLiteral("--killed-credit-note");

// Two at 100 make the invoice worth 200.00, the 20000 the return test expects as oldValue.
const QString PartBill = QStringLiteral("SRVV2000001");    // P1 x 2 at 100, stock-tracked
const QString ServiceBill = QStringLiteral("SRVV2000002"); // SV x 1 at 10.07, three lines
const QString LargeBill = QStringLiteral("SRVV2000003");   // SV x 1 at 1,000

// Every note is dated 2027-01-05 with the kind's first reason; refusals() overrides the date and
// reason where a row needs to.
NoteInput input(NoteKind kind, const QString &billNo, QList<NoteChange> changes)
{
    NoteInput in;
    in.kind = kind;
    in.billNo = billNo;
    in.date = QDate(2027, 1, 5);
    in.reason = notekind::reasons(kind).first();
    in.user = QStringLiteral("admin");
    in.now = QDateTime(QDate(2027, 1, 5), QTime(14, 5));
    in.changes = std::move(changes);
    return in;
}

// NoteChange fields run kind, line id, quantity, new price, amount; each helper fills only the
// field its kind uses and leaves the rest 0.
NoteChange returned(qint64 lineId, double quantity)
{
    return {NoteChange::Kind::Return, lineId, quantity, 0, 0};
}

NoteChange repriced(qint64 lineId, double newPrice)
{
    return {NoteChange::Kind::Price, lineId, 0, newPrice, 0};
}

NoteChange wholeBill(double amount)
{
    // A whole-bill change names no line, so its line id is 0.
    return {NoteChange::Kind::WholeBill, 0, 0, 0, amount};
}

qint64 firstLine(NoteStore &store, const QString &billNo)
{
    // Takes the first line of the invoice as NoteStore reads it, so the bill must be one NoteStore
    // can read and must have lines.
    return store.invoice(billNo).lines.first().lineId;
}

bool waitedForLock(const DbError &error)
{
    // Either kind of lock counts as contention to try again; any other DbError ends the worker.
    return error.condition() == EngineCondition::TableLocked || error.condition() == EngineCondition::RecordLocked;
}

// A worker program: saves `count` debit notes of one baht on the large bill, trying
// again while another program holds the numbering lock.
int saveDebitNotes(const QString &url, int count)
{
    DatabaseLocation where;
    // Exit code 2 means the URL didn't parse, 1 that a save failed for another reason or after 500
    // retries of one note, and 0 success. Retries follow at once, with no wait. LargeBill is worth
    // 1,000, so 60 notes of one baht end at 1,060.
    if (!DatabaseLocation::parse(url, where))
        return 2;
    NoteStore store(where);
    for (int i = 0; i < count; ++i)
        for (int attempt = 0;; ++attempt) {
            try {
                store.save(input(NoteKind::Debit, LargeBill, {wholeBill(1)}));
                break;
            } catch (const DbError &error) {
                if (!waitedForLock(error) || attempt == 500) {
                    std::fprintf(stderr, "%s\n", qPrintable(error.text()));
                    return 1;
                }
            }
        }
    return 0;
}

// A worker program killed on the spot while it writes the second line of a credit
// note (a part returned and an amount off the whole bill): the note's number, header
// and first line, with the stock it brought back, are written but not committed.
int saveKilledCreditNote(const QString &url)
{
    DatabaseLocation where;
    // The observer sees each statement and counts inserts into debt_line. At the second one it
    // kills the process with SIGKILL, so the note's transaction is never committed and the test
    // sees a crash exit. The return 0 is reached only if the save runs fewer than two such
    // inserts.
    if (!DatabaseLocation::parse(url, where))
        return 2;
    NoteStore store(where);
    int lines = 0;
    Statement::observer() = [&lines](const Statement &statement) {
        if (statement.text().contains(QLatin1String("insert into debt_line")) && ++lines == 2)
            ::raise(SIGKILL);
    };
    store.save(input(NoteKind::Credit, PartBill, {returned(firstLine(store, PartBill), 1), wholeBill(10)}));
    return 0;
}

} // namespace

// Credit and debit notes of closed VAT service/sale bills, on the December tax month of
// a VAT shop (support/vatfixture.h).
class NoteStoreTest : public QObject
{
    Q_OBJECT

private slots:
    // A part returned: the note's own number, its values and VAT, the part back in
    // stock, and what is left of the invoice for a later note.
    void creditNoteForAReturnedPart_data() { TestDatabase::addEngineRows(); }
    // Returning one of the two at 100 gives old 20000, new 10000, difference 10000 and 7 % VAT of
    // 700. The returned line is kind "R" with stockPost 2, and the part's on-hand rises by 1.
    void creditNoteForAReturnedPart()
    {
        ORBIT_TEST_DATABASE(database);
        BillFixture bills(database);
        vatfixture::fill(bills);
        NoteStore store(database.location());
        const double stockBefore = stock::onHand(bills.db(), QStringLiteral("P1"));

        const Note saved = store.save(input(NoteKind::Credit, PartBill, {returned(firstLine(store, PartBill), 1)}));

        QCOMPARE(saved.noteNo, QStringLiteral("CNVT0000001"));
        QCOMPARE(stock::onHand(bills.db(), QStringLiteral("P1")), stockBefore + 1);
        const std::optional<Note> stored = store.note(saved.noteNo);
        QVERIFY(stored);
        QCOMPARE(stored->kind, NoteKind::Credit);
        QCOMPARE(stored->billNo, PartBill);
        QCOMPARE(stored->billDate, vatfixture::First);
        QCOMPARE(stored->partyNo, vatfixture::Company);
        QCOMPARE(stored->oldValue, 20000);
        QCOMPARE(stored->newValue, 10000);
        QCOMPARE(stored->difference, 10000);
        QCOMPARE(stored->vat, 700);
        QCOMPARE(stored->reasonText(), QStringLiteral("รับคืนสินค้า"));
        QCOMPARE(stored->lines.size(), 1);
        QCOMPARE(stored->lines[0].lineKind, QStringLiteral("R"));
        QCOMPARE(stored->lines[0].qty, 1.0);
        QCOMPARE(stored->lines[0].stockPost, 2);

        // invoiceValue stays as issued while currentValue follows the notes, and the invoice line
        // now counts one returned.
        const NoteInvoice after = store.invoice(PartBill);
        QCOMPARE(after.invoiceValue, 20000);
        QCOMPARE(after.currentValue, 10000);
        QCOMPARE(after.lines[0].returned, 1.0);
        // The tax invoice itself is as issued.
        QCOMPARE(scalar(bills.db(), QStringLiteral("select sum(qty) from outstock where bill_no = :p"), PartBill).toDouble(), 2.0);
    }

    // What each kind of change is worth, and its VAT at the invoice's rate rounded once
    // to the satang (half away from zero), as stored.
    void amountsOfANote_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("billNo");
        // For RP one unit is returned and value is the new price of the line.
        QTest::addColumn<QString>("change"); // R return, P price, B whole bill, RP both
        QTest::addColumn<double>("value");   // units returned, new price or amount
        QTest::addColumn<qint64>("difference");
        QTest::addColumn<qint64>("vat");
        QTest::addColumn<qint64>("newValue");
        // The service bill is worth 30.21. The price cut leaves 30.21 - 1.07 = 29.14 and the
        // whole-bill cut 30.21 - 10.07 = 20.14.
        for (const QString engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            const auto row = [&engine](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(engine + QLatin1Char(' ') + QLatin1String(name))) << engine;
            };
            const int credit = int(NoteKind::Credit), debit = int(NoteKind::Debit);
            // 1.07 x 7 % = 0.0749.
            row("price of a service cut") << credit << ServiceBill << "P" << 9.0 << qint64(107) << qint64(7) << qint64(2914);
            // 10.07 x 7 % = 0.7049.
            row("amount off the whole bill") << credit << ServiceBill << "B" << 10.07 << qint64(1007) << qint64(70) << qint64(2014);
            // One returned at 100 and the other repriced from 100 to 90.
            row("part returned and the rest repriced") << credit << PartBill << "RP" << 90.0 << qint64(11000) << qint64(770)
                                                      << qint64(9000);
            // 1,000 raised to 1,100 gives 100.00 more and 7.00 VAT, new value 1,100.00; the
            // half-satang row then adds 0.50 to 1,000.00.
            row("price of a service raised") << debit << LargeBill << "P" << 1100.0 << qint64(10000) << qint64(700)
                                             << qint64(110000);
            // 0.50 x 7 % = 0.035: half a satang rounds up.
            row("half a satang of VAT") << debit << LargeBill << "B" << 0.5 << qint64(50) << qint64(4) << qint64(100050);
        }
    }
    // Both the returned Note and the stored debt_note row are checked. old_value - new_value
    // equals the difference for a credit note and its negative for a debit note, so the difference
    // is positive either way. Only the RP case writes a debt_line with stk_post 2, the one for the
    // returned unit.
    void amountsOfANote()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(int, kind);
        QFETCH(QString, billNo);
        QFETCH(QString, change);
        QFETCH(double, value);
        BillFixture bills(database);
        vatfixture::fill(bills);
        NoteStore store(database.location());
        const qint64 line = firstLine(store, billNo);
        QList<NoteChange> changes;
        if (change == QLatin1String("B"))
            changes = {wholeBill(value)};
        else if (change == QLatin1String("P"))
            changes = {repriced(line, value)};
        else
            changes = {returned(line, 1), repriced(line, value)};

        const Note saved = store.save(input(NoteKind(kind), billNo, changes));

        QTEST(saved.difference, "difference");
        QTEST(saved.vat, "vat");
        QTEST(saved.newValue, "newValue");
        Statement row(bills.db());
        row << QStringLiteral(" select diff, vat, new_value, old_value - new_value from debt_note where note_no = :pno ");
        row.bind(QStringLiteral(":pno"), saved.noteNo);
        row.open();
        QVERIFY(row.next());
        QTEST(rounding::satang(row.value(0).toDouble()), "difference");
        QTEST(rounding::satang(row.value(1).toDouble()), "vat");
        QTEST(rounding::satang(row.value(2).toDouble()), "newValue");
        QCOMPARE(rounding::satang(row.value(3).toDouble()), NoteKind(kind) == NoteKind::Credit ? saved.difference : -saved.difference);
        // A debit note moves no stock, nor does a repriced line.
        QCOMPARE(scalar(bills.db(), QStringLiteral("select count(*) from debt_line where stk_post = 2")).toInt(),
                 change == QLatin1String("RP") ? 1 : 0);
    }

    // Each note the invoice or the input does not allow is refused with why, and
    // nothing is written: no note, no line, no number used.
    void refusals_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("earlier"); // "return": one P1 returned before; "cancel": invoice cancelled
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("billNo");
        QTest::addColumn<QString>("change");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("daysAfterInvoice");
        QTest::addColumn<QString>("message");
        // NaN as the quantity of a return must be refused with the same message as a quantity that
        // isn't greater than 0.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        for (const QString engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            const auto row = [&engine](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(engine + QLatin1Char(' ') + QLatin1String(name))) << engine;
            };
            const int credit = int(NoteKind::Credit), debit = int(NoteKind::Debit);
            const QString returnGoods = notekind::reasons(NoteKind::Credit).first();
            // One of the two was returned first, so returning 2 exceeds the 1 that remains.
            row("returns more than remains") << "return" << credit << PartBill << "R" << 2.0 << returnGoods << 3
                                             << "ขายไป 2 รับคืนแล้ว 1 รับคืนได้อีกไม่เกิน 1";
            // The bill is worth 200.00, so 200.01 off goes one satang below zero; after a return
            // of one at 100, 100.01 does the same against the 100.00 left.
            row("below zero") << "" << credit << PartBill << "B" << 200.01 << returnGoods << 3
                              << "ลดได้อีกไม่เกิน 200.00 บาท";
            row("below zero after a return") << "return" << credit << PartBill << "B" << 100.01 << returnGoods << 3
                                             << "มีมูลค่าคงเหลือ 100.00 บาท";
            row("debit note returning goods") << "" << debit << PartBill << "R" << 1.0
                                              << notekind::reasons(NoteKind::Debit).first() << 3
                                              << "ใบเพิ่มหนี้รับคืนสินค้าไม่ได้";
            row("credit note raising a price") << "" << credit << PartBill << "P" << 100.0 << returnGoods << 3
                                               << "ต้องต่ำกว่าราคาเดิม";
            row("no quantity") << "" << credit << PartBill << "R" << nan << returnGoods << 3
                               << "จำนวนที่รับคืนของ สินค้า P1 ต้องมากกว่า 0";
            row("no reason") << "" << credit << PartBill << "R" << 1.0 << "" << 3 << "กรุณาเลือกเหตุผลที่ออกใบลดหนี้";
            row("other reason without a text") << "" << credit << PartBill << "R" << 1.0 << notekind::otherReason() << 3
                                               << "กรุณาพิมพ์เหตุผลที่ออกใบลดหนี้";
            // A daysAfterInvoice of -1 dates the note the day before the invoice's date First.
            row("dated before the invoice") << "" << credit << PartBill << "R" << 1.0 << returnGoods << -1
                                            << "ต้องไม่ก่อนวันที่ใบกำกับภาษี (01/12/2569)";
            row("held bill") << "" << credit << vatfixture::HeldVatBill << "B" << 1.0 << returnGoods << 3 << "ยังพักไว้";
            row("lump-sum bill") << "" << credit << "SRVN1000001" << "B" << 1.0 << returnGoods << 3
                                 << "ไม่ใช่ใบกำกับภาษีขาย/บริการแบบ VAT";
            row("no such bill") << "" << credit << "SRVV2999999" << "B" << 1.0 << returnGoods << 3
                                << "ไม่พบใบกำกับภาษีเลขที่ SRVV2999999";
            row("cancelled invoice") << "cancel" << debit << PartBill << "B" << 1.0
                                     << notekind::reasons(NoteKind::Debit).first() << 3 << "ถูกยกเลิกแล้ว";
        }
    }
    void refusals()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, earlier);
        QFETCH(int, kind);
        QFETCH(QString, billNo);
        QFETCH(QString, change);
        QFETCH(double, value);
        QFETCH(QString, reason);
        QFETCH(int, daysAfterInvoice);
        QFETCH(QString, message);
        BillFixture bills(database);
        vatfixture::fill(bills);
        NoteStore store(database.location());
        if (earlier == QLatin1String("return"))
            store.save(input(NoteKind::Credit, PartBill, {returned(firstLine(store, PartBill), 1)}));
        if (earlier == QLatin1String("cancel"))
            bills.db().run(QStringLiteral("update g_sale set fg_cancel = '1' where bill_no = 'SRVV2000001'"));
        const QString notesBefore = scalar(bills.db(), QStringLiteral("select count(*) from debt_note")).toString();
        const QString linesBefore = scalar(bills.db(), QStringLiteral("select count(*) from debt_line")).toString();
        const QString numbersBefore = scalar(bills.db(), QStringLiteral("select count(*) from bill_number")).toString();
        const double stockBefore = stock::onHand(bills.db(), QStringLiteral("P1"));

        const qint64 line = earlier == QLatin1String("cancel") || !billNo.startsWith(QLatin1String("SRVV2000"))
                                ? 0 : firstLine(store, billNo);
        NoteInput in = input(NoteKind(kind), billNo,
                             {change == QLatin1String("R")   ? returned(line, value)
                              : change == QLatin1String("P") ? repriced(line, value)
                                                             : wholeBill(value)});
        in.reason = reason;
        in.date = vatfixture::First.addDays(daysAfterInvoice);
        try {
            store.save(in);
            QFAIL("the note was saved");
        } catch (const Refused &refused) {
            QVERIFY2(refused.message().contains(message), qPrintable(refused.message()));
        }
        QCOMPARE(scalar(bills.db(), QStringLiteral("select count(*) from debt_note")).toString(), notesBefore);
        QCOMPARE(scalar(bills.db(), QStringLiteral("select count(*) from debt_line")).toString(), linesBefore);
        QCOMPARE(scalar(bills.db(), QStringLiteral("select count(*) from bill_number")).toString(), numbersBefore);
        QCOMPARE(stock::onHand(bills.db(), QStringLiteral("P1")), stockBefore);
    }

    // Two programs saving notes at the same moment: every number once, none skipped.
    void numbersFromTwoProgramsAtOnce_data() { TestDatabase::addEngineRows(); }
    // The executable is started twice as the save worker with 30 notes each and a wait of up to
    // 120 s per process. A non-zero exit fails with the worker's error text. The 60 notes must use
    // DNVT0000001 to DNVT0000060 once each, with last_no at the last of them. A new value of 1,060
    // and each note exactly one baht above its old value show every save read the value left by
    // the one before.
    void numbersFromTwoProgramsAtOnce()
    {
        ORBIT_TEST_DATABASE(database);
        BillFixture bills(database);
        vatfixture::fill(bills);
        constexpr int Each = 30;
        QList<QProcess *> programs;
        for (int i = 0; i < 2; ++i) {
            auto *program = new QProcess(this);
            program->start(QCoreApplication::applicationFilePath(), {SaveNotesSwitch, QString::number(Each), database.url()});
            programs.append(program);
        }
        for (QProcess *program : programs) {
            QVERIFY(program->waitForFinished(120000));
            QVERIFY2(program->exitCode() == 0, program->readAllStandardError().constData());
        }
        Connection &c = bills.db();
        QCOMPARE(scalar(c, QStringLiteral("select count(distinct note_no) from debt_note")).toInt(), 2 * Each);
        QCOMPARE(scalar(c, QStringLiteral("select min(note_no) from debt_note")).toString(), QStringLiteral("DNVT0000001"));
        QCOMPARE(scalar(c, QStringLiteral("select max(note_no) from debt_note")).toString(), QStringLiteral("DNVT0000060"));
        QCOMPARE(scalar(c, QStringLiteral("select last_no from bill_number where head = 'DNVT'")).toString(),
                 QStringLiteral("DNVT0000060"));
        // Each note saw the one before: the values follow on without a gap.
        QCOMPARE(scalar(c, QStringLiteral("select max(new_value) from debt_note")).toDouble(), 1060.0);
        QCOMPARE(scalar(c, QStringLiteral("select count(*) from debt_note where new_value - old_value <> 1")).toInt(), 0);
    }

    // A program killed while it saves a note leaves nothing of it: no number used, no
    // header, no line, the stock as it was; the next note takes the first number.
    void killedWhileSavingLeavesNothing_data() { TestDatabase::addEngineRows(); }
    // The worker must end in a crash exit within 60 s. No note, line or CNVT numbering row may be
    // left, and P1's stock must be unchanged. The next note then starts numbering at CNVT0000001.
    void killedWhileSavingLeavesNothing()
    {
        ORBIT_TEST_DATABASE(database);
        BillFixture bills(database);
        vatfixture::fill(bills);
        Connection &c = bills.db();
        const double stockBefore = stock::onHand(c, QStringLiteral("P1"));

        QProcess program;
        program.start(QCoreApplication::applicationFilePath(), {KilledNoteSwitch, database.url()});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);

        QCOMPARE(scalar(c, QStringLiteral("select count(*) from debt_note")).toInt(), 0);
        QCOMPARE(scalar(c, QStringLiteral("select count(*) from debt_line")).toInt(), 0);
        QCOMPARE(scalar(c, QStringLiteral("select count(*) from bill_number where head = 'CNVT'")).toInt(), 0);
        QCOMPARE(stock::onHand(c, QStringLiteral("P1")), stockBefore);
        NoteStore store(database.location());
        QCOMPARE(store.save(input(NoteKind::Credit, PartBill, {wholeBill(10)})).noteNo, QStringLiteral("CNVT0000001"));
    }
};

int main(int argc, char **argv)
{
    // The application object comes first so its argument list can be read. Four arguments
    // (program, switch, count, URL) run the save worker and three run the killed-note worker.
    // Anything else runs the tests with the original argc and argv, so test options still apply.
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 4 && arguments[1] == SaveNotesSwitch)
        return saveDebitNotes(arguments[3], arguments[2].toInt());
    if (arguments.size() == 3 && arguments[1] == KilledNoteSwitch)
        return saveKilledCreditNote(arguments[2]);
    NoteStoreTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "notestore_test.moc"
