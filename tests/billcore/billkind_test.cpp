/*
 * Checks how BillKind reads a bill's kind from the fifth character of a bill number and derives
 * the tables, the VAT flag and the prefix column from that kind. Kinds 1 and 2 are service bills
 * and kinds 3 and 4 are stock-in bills, with the even kinds carrying VAT. Anything else reads as
 * kind 0.
 */
#include "billcore/billkind.h"

#include <QTest>

// What a bill number says of its kind, and what follows from the kind.
class BillKindTest : public QObject
{
    Q_OBJECT

private slots:
    void fromBillNumber_data()
    {
        QTest::addColumn<QString>("billNo");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("headerTable");
        QTest::addColumn<QString>("partyTable");
        QTest::addColumn<bool>("vat");
        QTest::addColumn<QString>("prefixColumn");
        QTest::newRow("service, lump sum") << "SRVN1000001" << 1 << "g_sale" << "customer" << false << "prefix1";
        QTest::newRow("service, VAT") << "SRVV2000001" << 2 << "g_sale" << "customer" << true << "prefix2";
        QTest::newRow("stock-in, lump sum") << "BUYN3000001" << 3 << "g_buy" << "supply" << false << "prefix3";
        QTest::newRow("stock-in, VAT") << "BUYV4000001" << 4 << "g_buy" << "supply" << true << "prefix4";
        // Only the fifth character counts: in 12344000001 it is 4, whatever comes before it.
        QTest::newRow("a prefix of digits") << "12344000001" << 4 << "g_buy" << "supply" << true << "prefix4";
        // The unknown kind reads the service/sale tables, adds no tax, numbers as kind 1.
        QTest::newRow("unknown digit") << "SRVV5000001" << 0 << "g_sale" << "customer" << false << "prefix1";
        QTest::newRow("letter in place of the digit") << "SRVVX000001" << 0 << "g_sale" << "customer" << false << "prefix1";
        // SRV2000001 has 0 as its fifth character, so the 2 before it is not read.
        QTest::newRow("digit one place early") << "SRV2000001" << 0 << "g_sale" << "customer" << false << "prefix1";
        // SRVV has no fifth character, so it reads as kind 0, as does an empty number.
        QTest::newRow("no room for a digit") << "SRVV" << 0 << "g_sale" << "customer" << false << "prefix1";
        QTest::newRow("empty") << "" << 0 << "g_sale" << "customer" << false << "prefix1";
    }
    void fromBillNumber()
    {
        QFETCH(QString, billNo);
        QFETCH(int, kind);
        QFETCH(bool, vat);
        const BillKind read = BillKind::fromBillNumber(billNo);
        QCOMPARE(read.number(), kind);
        QCOMPARE(read.known(), kind != 0);
        QTEST(read.headerTable(), "headerTable");
        QTEST(read.partyTable(), "partyTable");
        QCOMPARE(read.isVat(), vat);
        QTEST(read.prefixColumn(), "prefixColumn");
        // The line table follows the side: outstock for sales and instock for purchases.
        QCOMPARE(read.lineTable(), read.isSale() ? QStringLiteral("outstock") : QStringLiteral("instock"));
        // The round trip through side and VAT is checked only for known kinds, since kind 0 does
        // not come from any such pair.
        if (read.known())
            QCOMPARE(BillKind::of(read.side(), read.isVat()), read);
    }

    // The tables of a side are those of both its kinds.
    void tablesOfASide_data()
    {
        QTest::addColumn<BillSide>("side");
        QTest::addColumn<QStringList>("tables"); // header, lines, party
        QTest::newRow("purchases") << BillSide::Purchases << QStringList{"g_buy", "instock", "supply"};
        QTest::newRow("sales") << BillSide::Sales << QStringList{"g_sale", "outstock", "customer"};
    }
    void tablesOfASide()
    {
        QFETCH(BillSide, side);
        QFETCH(QStringList, tables);
        const BillTables ofSide = BillKind::tablesOf(side);
        // The fields are compared in the order header, line, party, and both kinds of the side
        // must agree with them.
        QCOMPARE((QStringList{ofSide.header, ofSide.line, ofSide.party}), tables);
        for (const bool vat : {false, true}) {
            const BillKind kind = BillKind::of(side, vat);
            QCOMPARE(kind.side(), side);
            QCOMPARE(kind.isVat(), vat);
            QCOMPARE(kind.headerTable(), ofSide.header);
            QCOMPARE(kind.lineTable(), ofSide.line);
        }
    }
};

// No application object is needed, since only value types are tested.
QTEST_APPLESS_MAIN(BillKindTest)
#include "billkind_test.moc"
