/*
 * Generates random sample register data from the word lists: names of people and companies, phone
 * numbers, addresses, licence plates and serials. Every draw goes through the dice member, so the
 * sequence of values depends on its state and on the order of calls.
 */
#include "sample/registerrows.h"

#include "sample/wordlists.h"

namespace {
// Converts the UTF-8 literals of the word lists and of this file into QString.
QString t(const char *utf8) { return QString::fromUtf8(utf8); }
} // namespace

QString RegisterRows::plainName()
{
    const bool female = dice.chance(0.5);
    return t(female ? dice.pick(words::FemaleNames) : dice.pick(words::MaleNames)) + QLatin1Char(' ')
           + t(dice.pick(words::Surnames));
}

QString RegisterRows::personName(bool companies)
{
    // About 8% of the calls that allow companies return a company name with no number suffix.
    if (companies && dice.chance(0.08))
        return companyName(0);
    const bool female = dice.chance(0.5);
    const QString name = t(female ? dice.pick(words::FemaleNames) : dice.pick(words::MaleNames)) + QLatin1Char(' ')
                         + t(dice.pick(words::Surnames));
    // About 70% of names come back without a title. The rest get a title that fits the gender
    // drawn above.
    if (!dice.chance(0.3))
        return name;
    // The title of the given name's gender ("คุณ" fits either).
    static const char *const Men[] = {"นาย", "คุณ"};
    static const char *const Women[] = {"นาง", "นางสาว", "คุณ"};
    return t(female ? dice.pick(Women) : dice.pick(Men)) + name;
}

QString RegisterRows::companyName(int number)
{
    // "จำกัด" once: after a company's name, or in the partnership's own title.
    const QString name = t(dice.pick(words::CompanyWords))
                         + (number > int(std::size(words::CompanyWords)) ? QStringLiteral(" %1").arg(number) : QString());
    if (dice.chance(0.7))
        return t("บริษัท ") + name + t(" จำกัด");
    return t("ห้างหุ้นส่วนจำกัด ") + name;
}

QString RegisterRows::phone()
{
    static const char *const Areas[] = {"81", "86", "89", "91", "95", "2"};
    // Builds 0, the area, then three and four random digits, e.g. area "2" gives 02-xxx-xxxx.
    return QStringLiteral("0%1-%2-%3").arg(QLatin1String(dice.pick(Areas))).arg(dice.between(100, 999)).arg(dice.between(1000, 9999));
}

QStringList RegisterRows::address()
{
    const words::Place &place = dice.pick(words::Places);
    // The house number is 1 to 999, with an optional "/1–99" part (40%) and an optional หมู่ 1–12
    // part (30%).
    QString house = QString::number(dice.between(1, 999));
    if (dice.chance(0.4))
        house += QLatin1Char('/') + QString::number(dice.between(1, 99));
    if (dice.chance(0.3))
        house += t(" หมู่ ") + QString::number(dice.between(1, 12));
    return {house + QLatin1Char(' ') + t(dice.pick(words::Roads)),
            t(place.subdistrict) + QLatin1Char(' ') + t(place.district), t(place.province),
            QString::fromLatin1(place.zip)};
}

QString RegisterRows::plate()
{
    const QString letters = t(words::PlateLetters);
    QString plate;
    // An optional leading digit (30%) comes first, then two letters and a number from 1 to 9999.
    // The province is added if the whole stays within 20 characters. Otherwise Bangkok falls back
    // to กทม, and any other plate gets no province.
    if (dice.chance(0.3))
        plate += QString::number(dice.between(1, 9));
    plate += letters[dice.between(0, int(letters.size()) - 1)];
    plate += letters[dice.between(0, int(letters.size()) - 1)];
    plate += QLatin1Char(' ') + QString::number(dice.between(1, 9999));
    const QString province = t(dice.pick(words::Places).province);
    for (const QString &ending : {province, province == t("กรุงเทพมหานคร") ? t("กทม") : QString()})
        if (!ending.isEmpty() && plate.size() + 1 + ending.size() <= 20)
            return plate + QLatin1Char(' ') + ending;
    return plate;
}

QString RegisterRows::serial(const char *letters)
{
    // The given letters are followed by a number from 15 to 24 and a seven-digit number padded
    // with leading zeros.
    return QString::fromLatin1(letters) + QString::number(dice.between(15, 24))
           + QStringLiteral("%1").arg(dice.between(0, 9999999), 7, 10, QLatin1Char('0'));
}
