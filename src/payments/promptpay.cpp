/*
 * Builds the Thai QR payment text for a shop's PromptPay ID, and turns any text into a grid of QR
 * modules that can be painted. parseId reduces typed input to one of three ID kinds by its digit
 * count. payload nests tag-length-value fields around that ID and an optional amount, and ends
 * with a CRC-16 over everything before it. QrCode::encode hands the text to libqrencode and keeps
 * only each module's dark bit, and paint scales that grid into a square with a white quiet zone.
 */
#include "payments/promptpay.h"

#include <QPainter>

#include <qrencode.h>

#include <memory>

namespace promptpay {

namespace {

// One field: its tag, its length in two digits and its value.
QString field(const char *tag, const QString &value)
{
    // The length is the value's character count, zero-padded to two digits: field("58", "TH")
    // gives "5802TH".
    return QLatin1String(tag) + QStringLiteral("%1").arg(value.size(), 2, 10, QLatin1Char('0')) + value;
}

const char *const PromptPayAid = "A000000677010111";

} // namespace

std::optional<Id> parseId(const QString &typed)
{
    QString digits;
    // Spaces and dashes are dropped, so "081-234-5678" reads as 0812345678; any other non-digit
    // rejects the whole text.
    for (const QChar c : typed) {
        if (c.isSpace() || c == QLatin1Char('-'))
            continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        digits.append(c);
    }
    // A ten-digit number that does not start with 0 matches none of the three lengths and yields
    // no ID.
    if (digits.size() == 10 && digits.startsWith(QLatin1Char('0')))
        return Id{IdKind::Mobile, digits};
    if (digits.size() == 13)
        return Id{IdKind::TaxId, digits};
    if (digits.size() == 15)
        return Id{IdKind::EWallet, digits};
    return std::nullopt;
}

QString idProblem(const QString &typed)
{
    if (typed.trimmed().isEmpty() || parseId(typed))
        return {};
    return QStringLiteral("พร้อมเพย์ต้องเป็นเบอร์มือถือ 10 หลัก (ขึ้นต้นด้วย 0) "
                          "เลขประจำตัวผู้เสียภาษี 13 หลัก หรือ e-Wallet ID 15 หลัก");
}

QString payload(const Id &id, std::optional<qint64> amountInSatang)
{
    QString account;
    switch (id.kind) {
    case IdKind::Mobile:
        // The mobile number loses its leading 0 and gains "0066": 0812345678 becomes
        // 0066812345678, so the account field is "01130066812345678".
        account = field("01", QStringLiteral("0066") + id.digits.mid(1));
        break;
    case IdKind::TaxId:
        account = field("02", id.digits);
        break;
    case IdKind::EWallet:
        account = field("03", id.digits);
        break;
    }
    // Tag 29 nests two sub-fields, so its length counts the whole inner AID field plus the account
    // field, tags and lengths included.
    QString text = field("00", QStringLiteral("01"))
                   + field("01", amountInSatang ? QStringLiteral("12") : QStringLiteral("11"))
                   + field("29", field("00", QLatin1String(PromptPayAid)) + account)
                   + field("53", QStringLiteral("764"));
    // The amount is written from integer satang, with no floating point: 123456 satang gives
    // "1234.56", 5 gives "0.05", so the field reads "54071234.56".
    if (amountInSatang)
        text += field("54", QString::number(*amountInSatang / 100) + QLatin1Char('.')
                                + QStringLiteral("%1").arg(*amountInSatang % 100, 2, 10, QLatin1Char('0')));
    // The checksum is taken over the text ending in this tag and length; its four hex digits then
    // become the field's value and close the payload.
    text += field("58", QStringLiteral("TH")) + QStringLiteral("6304");
    return text + crc16(text.toLatin1());
}

QString crc16(const QByteArray &data)
{
    // The CRC is computed bitwise, most significant bit first, with no final XOR: each byte enters
    // the high eight bits, and each of the eight shifts applies the polynomial whenever a set top
    // bit falls out.
    quint16 crc = 0xFFFF;
    for (const char byte : data) {
        crc ^= quint16(quint8(byte)) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    // Padding keeps four digits even for a small CRC: 0xA3 becomes "00A3".
    return QStringLiteral("%1").arg(crc, 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace promptpay

QrCode QrCode::encode(const QString &text)
{
    // The text goes in as UTF-8 bytes; version 0 lets libqrencode choose the smallest version that
    // fits.
    const QByteArray bytes = text.toUtf8();
    // The unique_ptr frees the library's result on every path, the early return included.
    const std::unique_ptr<QRcode, void (*)(QRcode *)> code(
        QRcode_encodeData(bytes.size(), reinterpret_cast<const unsigned char *>(bytes.constData()), 0, QR_ECLEVEL_M),
        QRcode_free);
    QrCode result;
    // A null result leaves width at 0, which isEmpty reports and paint skips.
    if (!code)
        return result;
    result.width = code->width;
    result.modules.resize(code->width * code->width);
    // libqrencode gives one byte per module with other flags in the higher bits; rows are stored
    // one after another, so dark(x, y) reads index y * width + x.
    for (int i = 0; i < result.modules.size(); ++i)
        result.modules[i] = code->data[i] & 1; // bit 0: the module is dark
    return result;
}

void QrCode::paint(QPainter &painter, const QRectF &area) const
{
    if (isEmpty())
        return;
    constexpr int QuietZone = 4;
    const double side = std::min(area.width(), area.height());
    // Example: a 21-module code in a 170-pixel square gives 170 / 29, about 5.86 pixels per
    // module, with four modules of quiet zone on each side.
    const double module = side / (width + 2 * QuietZone);
    const QPointF origin = area.topLeft() + QPointF(QuietZone * module, QuietZone * module);
    painter.save();
    // The white square covers the quiet zone too, so the code stands on white whatever colour lies
    // behind it.
    painter.fillRect(QRectF(area.topLeft(), QSizeF(side, side)), Qt::white);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (int y = 0; y < width; ++y)
        for (int x = 0; x < width; ++x)
            if (dark(x, y))
                // A hair larger than the module, so that no seam shows between neighbours.
                painter.drawRect(QRectF(origin.x() + x * module, origin.y() + y * module, module * 1.02, module * 1.02));
    painter.restore();
}
