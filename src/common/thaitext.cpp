#include "common/thaitext.h"

#include "common/dialogs.h"
#include "common/displayformat.h"

#include <cmath>

namespace thai {

namespace {

constexpr qint64 Unit = 10000; // fixed-point scale: 1 baht = 10000

QString digitName(qint64 d)
{
    Q_ASSERT(d >= 0 && d <= 9);
    return d >= 0 && d <= 9 ? ThaiDigitNames[d].toString() : QString();
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

// A day or month field: one or two digits, blanks around them allowed.
bool readSmallNumber(QStringView text, int &value)
{
    const QStringView digits = text.trimmed();
    if (digits.isEmpty() || digits.size() > 2)
        return false;
    value = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c.unicode() - u'0');
    }
    return true;
}

} // namespace

QString DateToThai(QDate date)
{
    if (!date.isValid() || date == EmptyDate())
        return EmptyDateText.toString();
    return twoDigits(date.day()) + u'/' + twoDigits(date.month()) + u'/'
        + QString::number(date.year() + 543);
}

namespace {

// ThaiToDate's reading, with std::nullopt (and the reason told) for a text that is not
// a date, so that the empty date typed out can be told from a refusal.
std::optional<QDate> readThaiDate(const QString &text, Dialogs &dialogs)
{
    if (text.trimmed().size() != 10) {
        dialogs.information(QStringLiteral("ข้อมูล วัน เดือน ปี  ไม่ครบ"));
        return std::nullopt;
    }

    // The fields are sliced from the text as passed, so leading blanks shift them and
    // make the date wrong rather than being silently skipped.
    QString yearText = text.mid(6, 4);
    yearText.remove(u' ');
    bool yearOk = false;
    const int year = yearText.toInt(&yearOk, 10) - 543;

    // Characters 1..6 must read "day/month/".
    const QStringView head = QStringView(text).left(6);
    const qsizetype slash1 = head.indexOf(u'/');
    const qsizetype slash2 = slash1 < 0 ? -1 : head.indexOf(u'/', slash1 + 1);
    int day = 0;
    int month = 0;
    const bool headOk = slash2 == head.size() - 1 && readSmallNumber(head.left(slash1), day)
        && readSmallNumber(head.mid(slash1 + 1, slash2 - slash1 - 1), month);

    const QDate date = yearOk && headOk && year >= 1 ? QDate(year, month, day) : QDate();
    if (!date.isValid()) {
        dialogs.information(QStringLiteral("ข้ อ ม ู ล วัน เดือน ปี ผิด ต้องตรวจสอบทันที"));
        return std::nullopt;
    }
    return date;
}

} // namespace

QDate ThaiToDate(const QString &text, Dialogs &dialogs)
{
    return readThaiDate(text, dialogs).value_or(EmptyDate());
}

std::optional<QDate> ThaiToOptionalDate(const QString &text, Dialogs &dialogs, BlankDate blank)
{
    const QString trimmed = text.trimmed();
    if (blank == BlankDate::NoDate && (trimmed.isEmpty() || trimmed == EmptyDateText.trimmed()))
        return QDate();
    const std::optional<QDate> date = readThaiDate(trimmed, dialogs);
    if (date && *date == EmptyDate())
        return QDate();
    return date;
}

QString MonthEndThai(int month, int beYear)
{
    int days = 31;
    if (month == 2)
        days = (beYear - 543) % 4 == 0 ? 29 : 28;
    else if (month == 4 || month == 6 || month == 9 || month == 11)
        days = 30;
    return QString::number(days) + u'/' + twoDigits(month) + u'/' + QString::number(beYear);
}

QString MonthName(int month)
{
    static const std::array<QStringView, 12> names{u"มกราคม", u"กุมภาพันธ์", u"มีนาคม",   u"เมษายน",
                                                   u"พฤษภาคม", u"มิถุนายน",  u"กรกฎาคม",  u"สิงหาคม",
                                                   u"กันยายน", u"ตุลาคม",    u"พฤศจิกายน", u"ธันวาคม"};
    return month >= 1 && month <= 12 ? names[month - 1].toString() : QString();
}

QString MonthYearThai(QDate date)
{
    return MonthName(date.month()) + u' ' + QString::number(date.year() + 543);
}

QString ZeroPad(const QString &text, int width)
{
    return text.trimmed().rightJustified(width, u'0');
}

qint64 toFixed4(double amount)
{
    return std::llround(amount * Unit);
}

QString ThaiNumberText(qint64 tenThousandths)
{
    qint64 n = tenThousandths / Unit;
    Q_ASSERT(n <= 999999);
    QString text;

    // Hundred-thousands down to hundreds all read "<digit><place>".
    static constexpr struct { qint64 value; QStringView name; } places[] = {
        {100000, u"แสน"}, {10000, u"หมื่น"}, {1000, u"พัน"}, {100, u"ร้อย"},
    };
    for (const auto &place : places) {
        if (n >= place.value) {
            const qint64 d = n / place.value;
            text += digitName(d) + place.name;
            n -= d * place.value;
        }
    }

    // Tens and units have their own words: สิบ, ยี่สิบ, and เอ็ด for a 1 after a tens digit.
    bool tensPresent = false;
    if (n >= 10) {
        const qint64 d = n / 10;
        tensPresent = true;
        if (d == 1)
            text += u"สิบ";
        else if (d == 2)
            text += u"ยี่สิบ";
        else
            text += digitName(d) + u"สิบ";
        n -= d * 10;
    }
    if (n > 0)
        text += tensPresent && n == 1 ? QStringLiteral("เอ็ด") : digitName(n);
    return text;
}

QString BahtText(qint64 tenThousandths)
{
    // Words are only right below one million million baht; beyond that the digits
    // are honest where words would be wrong.
    constexpr qint64 Limit = qint64(1000000) * 1000000 * Unit;
    if (tenThousandths >= Limit || tenThousandths <= -Limit) {
        const qint64 satang = tenThousandths / 100; // cut like the words, not rounded
        return FormatNumber(double(satang / 100) + double(satang % 100) / 100, Fmt::Money);
    }
    if (tenThousandths < 0) {
        const QString size = BahtText(-tenThousandths);
        return size.isEmpty() ? size : QStringLiteral("ลบ") + size; // below a satang reads as zero
    }

    qint64 baht = tenThousandths / Unit;
    const qint64 satang = (tenThousandths - baht * Unit) * 100 / Unit;

    QString millions;
    if (baht >= 1000000) {
        const qint64 m = baht / 1000000;
        millions = ThaiNumberText(m * Unit) + u"ล้าน";
        baht -= m * 1000000;
    }

    // The currency word follows the millions too: "หนึ่งล้านบาทถ้วน", never "หนึ่งล้าน".
    QString bahtPart;
    if (baht > 0)
        bahtPart = ThaiNumberText(baht * Unit);
    if (baht > 0 || !millions.isEmpty())
        bahtPart += u"บาท";

    const QString satangPart = satang > 0 ? ThaiNumberText(satang * Unit) + u"สตางค์"
                             : bahtPart.isEmpty() ? QString() // zero reads as nothing
                                                  : QStringLiteral("ถ้วน");
    return millions + bahtPart + satangPart;
}

QString BahtTextOf(double amount)
{
    if (!std::isfinite(amount))
        return QString::number(amount);
    if (std::abs(amount) >= 1e12)
        return FormatNumber(amount, Fmt::Money);
    return BahtText(toFixed4(amount));
}

} // namespace thai
