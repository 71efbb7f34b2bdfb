#pragma once

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <QVector>

#include <optional>

class QPainter;

// Thai QR Payment (PromptPay): the EMVCo merchant-presented payload a banking app scans,
// and the QR code that carries it.
namespace promptpay {

enum class IdKind { Mobile, TaxId, EWallet };

// A PromptPay ID: a mobile number (10 digits from 0), a 13-digit tax ID or a 15-digit
// e-wallet ID, as its digits.
struct Id
{
    IdKind kind = IdKind::Mobile;
    QString digits;
};

// The ID a shop typed, spaces and dashes aside; none when it is not one of the three.
std::optional<Id> parseId(const QString &typed);

// Why a typed ID can't be used (for the profile window), or an empty text when it can
// (an empty text is no ID at all, which is allowed).
QString idProblem(const QString &typed);

// The payload: tags 00, 01 ("11" without an amount, "12" with one), 29 (the PromptPay
// AID and the ID), 53 (baht), 54 (the amount with two decimals), 58 and 63 (the
// CRC-16/CCITT-FALSE of everything before it, "6304" included).
QString payload(const Id &id, std::optional<qint64> amountInSatang);

// CRC-16/CCITT-FALSE (polynomial 0x1021, initial 0xFFFF) as four upper-case hex digits.
QString crc16(const QByteArray &data);

} // namespace promptpay

// A QR code as its square of modules.
class QrCode
{
public:
    // Encodes the text (8-bit, error correction level M); an empty code when it can't.
    static QrCode encode(const QString &text);

    int size() const { return width; }
    bool isEmpty() const { return width == 0; }
    bool dark(int x, int y) const { return modules[y * width + x]; }

    // Paints the code, its quiet zone of four modules included, filling the square
    // `area` (the smaller side of it) with black modules on white.
    void paint(QPainter &painter, const QRectF &area) const;

private:
    int width = 0;
    QVector<bool> modules;
};
