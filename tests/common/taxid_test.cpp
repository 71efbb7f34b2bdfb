/*
 * Drives the taxid helpers through data rows. problem must return an empty text for an accepted
 * tax ID, and one of two fixed messages otherwise. branchText turns a stored five-digit branch
 * into display text. typedBranch turns what was typed into the stored five-digit form, or refuses
 * it with an error text.
 */
#include "common/taxid.h"

#include <QtTest>

class TaxIdTest : public QObject
{
    Q_OBJECT

private slots:
    void refusals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: accepted
        // Both expected messages begin with the same label that the test passes to problem below.
        const QString digits = QStringLiteral("เลขประจำตัวผู้เสียภาษี ต้องเป็นตัวเลข 13 หลัก");
        const QString check = QStringLiteral("เลขประจำตัวผู้เสียภาษี ไม่ถูกต้อง (เลขหลักสุดท้ายไม่ตรงกับเลขตรวจสอบ) กรุณาตรวจเลขอีกครั้ง");
        QTest::newRow("empty: no tax ID") << QString() << QString();
        // The check digit of 010553600031 is 3; of 123456789018, 0 (sum mod 11 is 1).
        QTest::newRow("valid") << QStringLiteral("0105536000313") << QString();
        QTest::newRow("valid, check digit 0") << QStringLiteral("1234567890180") << QString();
        QTest::newRow("wrong check digit") << QStringLiteral("0105536000315") << check;
        // Paired with the row above: for this twelve-digit stem only 0 is accepted as the last
        // digit.
        QTest::newRow("check digit 1 where 0 is due") << QStringLiteral("1234567890181") << check;
        // From here on, every row breaks the thirteen-digit rule, so each expects the digits
        // message, not the check-digit one.
        QTest::newRow("12 digits") << QStringLiteral("010553600031") << digits;
        QTest::newRow("14 digits") << QStringLiteral("01055360003150") << digits;
        QTest::newRow("letters") << QStringLiteral("01055360003A3") << digits;
        QTest::newRow("spaces") << QStringLiteral("0 1055 36000 313") << digits;
        QTest::newRow("dashes") << QStringLiteral("0-1055-36000-31-3") << digits;
        // Thai numerals are digits to Unicode but are still refused: only 0 to 9 count.
        QTest::newRow("Thai digits") << QStringLiteral("๐๑๐๕๕๓๖๐๐๐๓๑๓") << digits;
    }

    void refusals()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QCOMPARE(taxid::problem(typed, QStringLiteral("เลขประจำตัวผู้เสียภาษี")), message);
    }

    void branches_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // Exactly 00000 shows as the head-office text; other five-digit values show the branch
        // prefix followed by the stored number.
        QTest::newRow("head office") << QStringLiteral("00000") << QStringLiteral("สำนักงานใหญ่");
        QTest::newRow("branch") << QStringLiteral("00002") << QStringLiteral("สาขาที่ 00002");
        QTest::newRow("none") << QString() << QString();
        // A stored value that is not five digits shows nothing, like an empty one.
        QTest::newRow("not five digits") << QStringLiteral("2") << QString();
    }

    void branches()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(taxid::branchText(stored), shown);
    }

    void typedBranches_data()
    {
        QTest::addColumn<bool>("headOffice");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused
        // With headOffice set, the typed number is not looked at, and 00000 is stored.
        QTest::newRow("head office, number ignored") << true << QStringLiteral("7") << QStringLiteral("00000");
        QTest::newRow("branch padded") << false << QStringLiteral("2") << QStringLiteral("00002");
        QTest::newRow("branch typed padded") << false << QStringLiteral("00015") << QStringLiteral("00015");
        QTest::newRow("highest branch") << false << QStringLiteral("99999") << QStringLiteral("99999");
        // 00000 stands for the head office, so a branch typed as zero, in either form, is refused.
        QTest::newRow("branch 0") << false << QStringLiteral("0") << QString();
        QTest::newRow("branch 00000") << false << QStringLiteral("00000") << QString();
        // The limit is five digits as typed, so a leading zero does not make 000001 acceptable.
        QTest::newRow("six digits") << false << QStringLiteral("100000") << QString();
        QTest::newRow("six digits, leading zero") << false << QStringLiteral("000001") << QString();
        QTest::newRow("empty") << false << QString() << QString();
        QTest::newRow("letters") << false << QStringLiteral("A1") << QString();
        QTest::newRow("decimal") << false << QStringLiteral("1.5") << QString();
    }

    void typedBranches()
    {
        QFETCH(bool, headOffice);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QString error;
        // The label is passed so that a refusal's error text can name the box. After an accepted
        // entry, error must not contain it.
        const std::optional<QString> branch = taxid::typedBranch(headOffice, typed, QStringLiteral("สาขาที่"), &error);
        // A refusal gives an empty optional, which is compared here as an empty string.
        QCOMPARE(branch.value_or(QString()), stored);
        // A refusal names the box.
        QCOMPARE(error.contains(QStringLiteral("สาขาที่")), stored.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TaxIdTest)
#include "taxid_test.moc"
