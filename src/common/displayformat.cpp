#include "common/displayformat.h"

#include <cmath>

namespace {

struct Picture
{
    int minIntDigits = 0; // placeholders from the first '0' up to the point
    int minDecimals = 0;  // decimals up to the last '0' after the point
    int maxDecimals = 0;  // all placeholders after the point
    bool grouping = false;
};

Picture parsePicture(const QString &picture)
{
    Picture p;
    const qsizetype point = picture.indexOf(u'.');
    const QStringView intPart = QStringView(picture).left(point < 0 ? picture.size() : point);
    const QStringView decPart = point < 0 ? QStringView() : QStringView(picture).mid(point + 1);

    bool required = false;
    for (QChar c : intPart) {
        if (c == u',')
            p.grouping = true;
        else if (c == u'0')
            required = true;
        if ((c == u'0' || c == u'#') && required)
            ++p.minIntDigits;
    }
    for (QChar c : decPart) {
        if (c == u'0' || c == u'#')
            ++p.maxDecimals;
        if (c == u'0')
            p.minDecimals = p.maxDecimals;
    }
    return p;
}

// |value| rounded half away from zero to `decimals` places, as a string of decimal
// digits scaled by 10^decimals. The rounding works on the value's 15 significant
// decimal digits, so that 1.005 rounds to 1.01 as the user expects, not to the 1.00
// its binary representation would give.
QString roundedDigits(double value, int decimals)
{
    const QString sci = QString::number(std::fabs(value), 'e', 14); // d.ddddddddddddddde±x
    const qsizetype e = sci.indexOf(u'e');
    const QString mantissa = sci.left(1) + sci.mid(2, e - 2);
    const int exponent = sci.mid(e + 1).toInt();

    // Digits of the mantissa that lie before the rounding position.
    const qsizetype keep = qsizetype(exponent) + 1 + decimals;
    if (keep < 0)
        return QStringLiteral("0");
    if (keep >= mantissa.size())
        return mantissa + QString(keep - mantissa.size(), u'0');

    QString digits = mantissa.left(keep);
    if (mantissa.at(keep) >= u'5') {
        qsizetype i = digits.size() - 1;
        for (; i >= 0 && digits.at(i) == u'9'; --i)
            digits[i] = u'0';
        if (i >= 0)
            digits[i] = QChar(digits.at(i).unicode() + 1);
        else
            digits.prepend(u'1');
    }
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

} // namespace

QString FormatNumber(double value, const QString &picture)
{
    if (!std::isfinite(value))
        return QString::number(value);

    const Picture p = parsePicture(picture);
    QString digits = roundedDigits(value, p.maxDecimals);
    if (digits.size() <= p.maxDecimals)
        digits = digits.rightJustified(p.maxDecimals + 1, u'0');

    QString decimals = digits.right(p.maxDecimals);
    while (decimals.size() > p.minDecimals && decimals.endsWith(u'0'))
        decimals.chop(1);

    QString integer = digits.left(digits.size() - p.maxDecimals);
    qsizetype lead = 0;
    while (lead < integer.size() && integer.at(lead) == u'0')
        ++lead;
    integer = integer.mid(lead).rightJustified(p.minIntDigits, u'0');
    if (p.grouping) {
        for (qsizetype i = integer.size() - 3; i > 0; i -= 3)
            integer.insert(i, u',');
    }

    QString text = decimals.isEmpty() ? integer : integer + u'.' + decimals;
    if (text.isEmpty())
        text = QStringLiteral("0");
    // A value that rounds to zero shows no sign.
    const bool isZero = digits.count(u'0') == digits.size();
    return value < 0 && !isZero ? u'-' + text : text;
}
