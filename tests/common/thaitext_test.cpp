/*
 * Tests the Thai date and text helpers through data rows. They cover dates to and from dd/mm/yyyy
 * text with a Buddhist-era year (Christian year + 543, so 2007 shows as 2550), reading a date that
 * may be blank, the last day of a month, zero padding, and numbers and baht amounts in Thai words.
 * Date reading reports a bad entry through a FakeDialogs, which records each box instead of
 * showing it. The tests therefore check both the returned date and the exact message text.
 */
#include "common/thaitext.h"
#include "support/fakedialogs.h"

#include <QTest>

#include <cmath>

using namespace thai;

namespace {
// Both texts are compared character for character, including the double space here and the spacing
// inside the first word of Wrong.
const QString Incomplete = QStringLiteral("ข้อมูล วัน เดือน ปี  ไม่ครบ");
const QString Wrong = QStringLiteral("ข้ อ ม ู ล วัน เดือน ปี ผิด ต้องตรวจสอบทันที");
} // namespace

class ThaiTextTest : public QObject
{
    Q_OBJECT
private slots:
    void dateToThai_data();
    void dateToThai();
    void thaiToDate_data();
    void thaiToDate();
    void thaiToOptionalDate_data();
    void thaiToOptionalDate();
    void monthEndThai_data();
    void monthEndThai();
    void zeroPad_data();
    void zeroPad();
    void thaiNumberText_data();
    void thaiNumberText();
    void bahtText_data();
    void bahtText();
};

void ThaiTextTest::dateToThai_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("expected");
    QTest::newRow("1 Jan 2007") << QDate(2007, 1, 1) << "01/01/2550";
    QTest::newRow("31 Dec 2006") << QDate(2006, 12, 31) << "31/12/2549";
    QTest::newRow("29 Feb 2004") << QDate(2004, 2, 29) << "29/02/2547";
    // EmptyDate and a null QDate both print as the blank mask, with spaces in the day, month and
    // year places.
    QTest::newRow("empty date") << EmptyDate() << "  /  /    ";
    QTest::newRow("null date shows as empty") << QDate() << "  /  /    ";
}

void ThaiTextTest::dateToThai()
{
    QFETCH(QDate, date);
    QFETCH(QString, expected);
    QCOMPARE(DateToThai(date), expected);
}

void ThaiTextTest::thaiToDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");
    QTest::addColumn<QString>("message"); // empty: no box shown

    QTest::newRow("leap day 2547") << "29/02/2547" << QDate(2004, 2, 29) << "";
    QTest::newRow("5 Jan 2549") << "05/01/2549" << QDate(2006, 1, 5) << "";
    QTest::newRow("trailing blanks accepted") << "29/02/2547   " << QDate(2004, 2, 29) << "";
    // The blank inside the year is dropped, so the year reads as 550, and 550 − 543 gives the
    // Christian year 7.
    QTest::newRow("blank inside year ignored") << "01/01/ 550" << QDate(7, 1, 1) << "";
    QTest::newRow("31 February") << "31/02/2547" << EmptyDate() << Wrong;
    QTest::newRow("29 Feb of a non-leap year") << "29/02/2548" << EmptyDate() << Wrong;
    // 2643 − 543 = 2100, which is divisible by 4 but not by 400, so 29 February is refused.
    QTest::newRow("2100 is not a leap year") << "29/02/2643" << EmptyDate() << Wrong;
    QTest::newRow("month 13") << "01/13/2547" << EmptyDate() << Wrong;
    QTest::newRow("day 00") << "00/01/2547" << EmptyDate() << Wrong;
    // The fields sit at fixed places, so one leading blank moves every character off its slot.
    QTest::newRow("leading blank shifts the fields") << " 29/02/2547" << EmptyDate() << Wrong;
    QTest::newRow("non-numeric year") << "01/01/25A7" << EmptyDate() << Wrong;
    QTest::newRow("non-numeric day") << "x1/01/2547" << EmptyDate() << Wrong;
    QTest::newRow("wrong separator") << "01-01-2547" << EmptyDate() << Wrong;
    // 0543 − 543 = 0, and a Christian year below 1 is refused.
    QTest::newRow("Christian year below 1") << "01/01/0543" << EmptyDate() << Wrong;
    // A text that is too short or too long once trailing blanks are ignored, or the bare mask,
    // gets Incomplete rather than Wrong.
    QTest::newRow("short 1/1/2547") << "1/1/2547" << EmptyDate() << Incomplete;
    QTest::newRow("too long") << "01/01/25470" << EmptyDate() << Incomplete;
    QTest::newRow("empty text") << "" << EmptyDate() << Incomplete;
    QTest::newRow("text of the empty date") << "  /  /    " << EmptyDate() << Incomplete;
}

void ThaiTextTest::thaiToDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    QFETCH(QString, message);

    FakeDialogs dialogs;
    // A refused text returns EmptyDate, not a null QDate.
    QCOMPARE(ThaiToDate(text, dialogs), expected);
    if (message.isEmpty()) {
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.lastText()));
    } else {
        QCOMPARE(dialogs.texts(), QStringList{message});
        // A refusal must be exactly one box, of kind Information.
        QCOMPARE(dialogs.shown.first().kind, FakeDialogs::Kind::Information);
    }
}

void ThaiTextTest::thaiToOptionalDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("blankIsNoDate");
    QTest::addColumn<bool>("read");     // false: refused
    QTest::addColumn<QDate>("expected"); // null: no date
    QTest::addColumn<QString>("message");

    QTest::newRow("a date") << "15/01/2570" << true << true << QDate(2027, 1, 15) << "";
    // Unlike ThaiToDate, this reader accepts blanks on both sides of the date.
    QTest::newRow("a date with blanks around") << " 15/01/2570 " << false << true << QDate(2027, 1, 15) << "";
    // 30/12/2442 is 30 December 1899, which this row treats as the empty date. It reads as no date
    // even where blanks are refused.
    QTest::newRow("the empty date typed out") << "30/12/2442" << false << true << QDate() << "";
    QTest::newRow("empty box that may stay blank") << "" << true << true << QDate() << "";
    QTest::newRow("blank mask that may stay blank") << "  /  /    " << true << true << QDate() << "";
    QTest::newRow("empty box that must hold a date") << "" << false << false << QDate() << Incomplete;
    QTest::newRow("blank mask that must hold a date") << "  /  /    " << false << false << QDate() << Incomplete;
    QTest::newRow("impossible date") << "31/02/2570" << true << false << QDate() << Wrong;
    QTest::newRow("the day before the empty date") << "29/12/2442" << true << true << QDate(1899, 12, 29) << "";
}

void ThaiTextTest::thaiToOptionalDate()
{
    QFETCH(QString, text);
    QFETCH(bool, blankIsNoDate);
    QFETCH(bool, read);
    QFETCH(QDate, expected);
    QFETCH(QString, message);

    FakeDialogs dialogs;
    // blankIsNoDate picks the BlankDate rule. With NoDate, an empty box or blank mask reads as no
    // date; with Refused, it shows Incomplete and returns no value.
    const std::optional<QDate> date =
        ThaiToOptionalDate(text, dialogs, blankIsNoDate ? BlankDate::NoDate : BlankDate::Refused);
    // has_value separates a refusal from a read. A read of no date holds a null QDate.
    QCOMPARE(date.has_value(), read);
    if (read)
        QCOMPARE(*date, expected);
    QCOMPARE(dialogs.texts(), message.isEmpty() ? QStringList() : QStringList{message});
}

void ThaiTextTest::monthEndThai_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("expected");
    QTest::newRow("February 2548") << 2 << 2548 << "28/02/2548";
    QTest::newRow("February 2547 leap") << 2 << 2547 << "29/02/2547";
    // 2643 − 543 = 2100, yet February gets 29 days here, while ThaiToDate refuses 29/02/2643.
    QTest::newRow("February 2643 leap, no century rule") << 2 << 2643 << "29/02/2643";
    QTest::newRow("January") << 1 << 2550 << "31/01/2550";
    QTest::newRow("April") << 4 << 2550 << "30/04/2550";
    QTest::newRow("June") << 6 << 2550 << "30/06/2550";
    QTest::newRow("September") << 9 << 2550 << "30/09/2550";
    QTest::newRow("November") << 11 << 2550 << "30/11/2550";
    QTest::newRow("December") << 12 << 2550 << "31/12/2550";
}

void ThaiTextTest::monthEndThai()
{
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(QString, expected);
    QCOMPARE(MonthEndThai(month, year), expected);
}

void ThaiTextTest::zeroPad_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    // Blanks are trimmed before the text is padded to the width with leading zeros.
    QTest::newRow("blanks around 7") << " 7 " << 6 << "000007";
    QTest::newRow("42") << "42" << 6 << "000042";
    QTest::newRow("exactly the width") << "123456" << 6 << "123456";
    QTest::newRow("longer stays uncut") << "1234567" << 6 << "1234567";
}

void ThaiTextTest::zeroPad()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(ZeroPad(text, width), expected);
}

void ThaiTextTest::thaiNumberText_data()
{
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QString>("expected");
    // Zero gives an empty text, not a word for zero.
    QTest::newRow("0") << qint64(0) << "";
    QTest::newRow("1") << qint64(1) << "หนึ่ง";
    QTest::newRow("10") << qint64(10) << "สิบ";
    // A ones digit 1 takes a different word after a nonzero tens digit (11, 21, 31) than after a
    // zero tens digit (101, 1001).
    QTest::newRow("11") << qint64(11) << "สิบเอ็ด";
    QTest::newRow("20") << qint64(20) << "ยี่สิบ";
    QTest::newRow("21") << qint64(21) << "ยี่สิบเอ็ด";
    QTest::newRow("31") << qint64(31) << "สามสิบเอ็ด";
    QTest::newRow("101: one after a zero tens digit") << qint64(101) << "หนึ่งร้อยหนึ่ง";
    QTest::newRow("1001") << qint64(1001) << "หนึ่งพันหนึ่ง";
    QTest::newRow("100005") << qint64(100005) << "หนึ่งแสนห้า";
    QTest::newRow("250000") << qint64(250000) << "สองแสนห้าหมื่น";
    QTest::newRow("999999") << qint64(999999) << "เก้าแสนเก้าหมื่นเก้าพันเก้าร้อยเก้าสิบเก้า";
}

void ThaiTextTest::thaiNumberText()
{
    QFETCH(qint64, number);
    QFETCH(QString, expected);
    // ThaiNumberText takes its value in ten-thousandths, so each whole number is scaled by 10000
    // here.
    QCOMPARE(ThaiNumberText(number * 10000), expected);
}

void ThaiTextTest::bahtText_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("expected");
    QTest::newRow("21.00") << 21.0 << "ยี่สิบเอ็ดบาทถ้วน";
    QTest::newRow("11.00") << 11.0 << "สิบเอ็ดบาทถ้วน";
    QTest::newRow("101.00") << 101.0 << "หนึ่งร้อยหนึ่งบาทถ้วน";
    QTest::newRow("1,250.50") << 1250.50 << "หนึ่งพันสองร้อยห้าสิบบาทห้าสิบสตางค์";
    QTest::newRow("0.25") << 0.25 << "ยี่สิบห้าสตางค์";
    // 0.29 has no exact binary form, and the row requires 29 satang, not 28.
    QTest::newRow("0.29, inexact in binary") << 0.29 << "ยี่สิบเก้าสตางค์";
    // Stored a hair under their satang (5699.99… and 1005699.99… ten-thousandths).
    QTest::newRow("0.57, just under in binary") << 0.57 << "ห้าสิบเจ็ดสตางค์";
    // The hair-under value must not lose a satang: 57 is expected, not 56.
    QTest::newRow("100.57, just under in binary") << 100.57 << "หนึ่งร้อยบาทห้าสิบเจ็ดสตางค์";
    QTest::newRow("0.01") << 0.01 << "หนึ่งสตางค์";
    // Satang are cut, not rounded. 10.999 gives 99 satang rather than 11 baht, and 12.3456 gives
    // 34.
    QTest::newRow("10.999 cuts the third decimal") << 10.999 << "สิบบาทเก้าสิบเก้าสตางค์";
    QTest::newRow("12.3456") << 12.3456 << "สิบสองบาทสามสิบสี่สตางค์";
    QTest::newRow("2,000,001.00") << 2000001.0 << "สองล้านหนึ่งบาทถ้วน";
    QTest::newRow("1,000,000.00 says baht") << 1000000.0 << "หนึ่งล้านบาทถ้วน";
    QTest::newRow("1,000,000.50 says baht") << 1000000.50 << "หนึ่งล้านบาทห้าสิบสตางค์";
    // The count of millions is worded like a smaller number, so 21 million reuses the form for 21.
    QTest::newRow("21,000,000.00") << 21000000.0 << "ยี่สิบเอ็ดล้านบาทถ้วน";
    QTest::newRow("1,000,000.25") << 1000000.25 << "หนึ่งล้านบาทยี่สิบห้าสตางค์";
    // 999,999,999,999.99 is the largest amount written in words. From 1e12 upwards, of either
    // sign, the amount comes back as grouped digits with two decimals.
    QTest::newRow("largest in words") << 999999999999.99
        << "เก้าแสนเก้าหมื่นเก้าพันเก้าร้อยเก้าสิบเก้าล้านเก้าแสนเก้าหมื่นเก้าพันเก้าร้อยเก้าสิบเก้าบาทเก้าสิบเก้าสตางค์";
    QTest::newRow("a million million in digits") << 1e12 << "1,000,000,000,000.00";
    QTest::newRow("negative million million in digits") << -1234567890123.45 << "-1,234,567,890,123.45";
    // NaN and infinity come back as the plain texts nan and inf.
    QTest::newRow("not a number") << std::nan("") << "nan";
    QTest::newRow("infinity") << HUGE_VAL << "inf";
    QTest::newRow("1,500,021.00") << 1500021.0 << "หนึ่งล้านห้าแสนยี่สิบเอ็ดบาทถ้วน";
    // Zero, and any amount under one satang of either sign, gives an empty text with no minus
    // word.
    QTest::newRow("0") << 0.0 << "";
    QTest::newRow("0.004 below one satang") << 0.004 << "";
    // A negative amount gets a leading word before the words for its absolute value.
    QTest::newRow("negative") << -15.5 << "ลบสิบห้าบาทห้าสิบสตางค์";
    QTest::newRow("negative million") << -1000000.0 << "ลบหนึ่งล้านบาทถ้วน";
    QTest::newRow("negative satang") << -0.25 << "ลบยี่สิบห้าสตางค์";
    QTest::newRow("negative below one satang") << -0.004 << "";
}

void ThaiTextTest::bahtText()
{
    QFETCH(double, amount);
    QFETCH(QString, expected);
    QCOMPARE(BahtTextOf(amount), expected);
}

QTEST_GUILESS_MAIN(ThaiTextTest)
#include "thaitext_test.moc"
