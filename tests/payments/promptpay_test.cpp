#include "payments/promptpay.h"

#include <QImage>
#include <QPainter>
#include <QTest>

// The PromptPay payload a banking app scans, against payloads worked out apart from
// this code, and the QR code that carries it.
class PromptPayTest : public QObject
{
    Q_OBJECT

private slots:
    void payloads_data()
    {
        QTest::addColumn<QString>("typedId");
        QTest::addColumn<qint64>("satang"); // -1: no amount
        QTest::addColumn<QString>("payload");
        QTest::newRow("mobile, no amount") << "081-234-5678" << qint64(-1)
            << "00020101021129370016A0000006770101110113006681234567853037645802TH6304823E";
        QTest::newRow("mobile, 4.22") << "0812345678" << qint64(422)
            << "00020101021229370016A00000067701011101130066812345678530376454044.225802TH63042352";
        QTest::newRow("tax ID, no amount") << "1234567890123" << qint64(-1)
            << "00020101021129370016A0000006770101110213123456789012353037645802TH630433FC";
        QTest::newRow("tax ID, 1,000,000.00") << "1 2345 67890 12 3" << qint64(100000000)
            << "00020101021229370016A00000067701011102131234567890123530376454101000000.005802TH6304E10E";
        QTest::newRow("e-wallet, 0.01") << "123456789012345" << qint64(1)
            << "00020101021229390016A0000006770101110315123456789012345530376454040.015802TH63045B91";
        QTest::newRow("e-wallet, no amount") << "123456789012345" << qint64(-1)
            << "00020101021129390016A000000677010111031512345678901234553037645802TH6304AC13";
    }
    void payloads()
    {
        QFETCH(QString, typedId);
        QFETCH(qint64, satang);
        QFETCH(QString, payload);
        const std::optional<promptpay::Id> id = promptpay::parseId(typedId);
        QVERIFY(id);
        QCOMPARE(promptpay::payload(*id, satang < 0 ? std::nullopt : std::optional<qint64>(satang)), payload);
    }

    // The check value every CRC-16/CCITT-FALSE gives for "123456789".
    void crcCheckValue() { QCOMPARE(promptpay::crc16("123456789"), QStringLiteral("29B1")); }

    void idsRefused_data()
    {
        QTest::addColumn<QString>("typedId");
        QTest::newRow("mobile not from 0") << "8123456789";
        QTest::newRow("too short") << "081234567";
        QTest::newRow("14 digits") << "12345678901234";
        QTest::newRow("letters") << "08123456AB";
    }
    void idsRefused()
    {
        QFETCH(QString, typedId);
        QVERIFY(!promptpay::parseId(typedId));
        QVERIFY(!promptpay::idProblem(typedId).isEmpty());
        QVERIFY(promptpay::idProblem(QString()).isEmpty()); // no ID at all is allowed
    }

    // The code is square with its finder patterns in three corners, and painting it
    // leaves the quiet zone white and the corner module black.
    void qrCodeIsPainted()
    {
        const QrCode code = QrCode::encode(promptpay::payload(*promptpay::parseId("0812345678"), 422));
        QVERIFY(!code.isEmpty());
        QCOMPARE((code.size() - 17) % 4, 0);
        for (const auto &[x, y] : {std::pair{0, 0}, {code.size() - 1, 0}, {0, code.size() - 1}, {6, 6}})
            QVERIFY(code.dark(x, y));
        QVERIFY(!code.dark(7, 7)); // the light ring round a finder pattern

        const int side = (code.size() + 8) * 4;
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(Qt::red);
        QPainter painter(&image);
        code.paint(painter, QRectF(0, 0, side, side));
        painter.end();
        QCOMPARE(image.pixelColor(1, 1), QColor(Qt::white));
        QCOMPARE(image.pixelColor(4 * 4 + 1, 4 * 4 + 1), QColor(Qt::black));
    }
};

QTEST_GUILESS_MAIN(PromptPayTest)
#include "promptpay_test.moc"
