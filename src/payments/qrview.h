#pragma once

#include "payments/promptpay.h"

#include <QString>
#include <QWidget>

// A QR code on screen, for a customer to scan with a phone: square, black on white
// with its quiet zone, as large as the widget allows. An empty payload shows nothing.
class QrView : public QWidget
{
    Q_OBJECT

public:
    explicit QrView(QWidget *parent = nullptr);

    void setPayload(const QString &payload);
    QString payload() const { return text; }
    // The code shown (empty when there is none).
    const QrCode &code() const { return qr; }

    QSize sizeHint() const override { return {220, 220}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString text;
    QrCode qr;
};
