#pragma once

#include "payments/promptpay.h"

#include <QString>
#include <QWidget>

// A QR code on screen for a customer to scan: the payload as its code, drawn square in
// the middle of the widget; nothing without a payload.
class QrView : public QWidget
{
    Q_OBJECT

public:
    explicit QrView(QWidget *parent = nullptr);

    void setPayload(const QString &payload);
    QString payload() const { return text; }

    QSize sizeHint() const override { return {200, 200}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString text;
    QrCode code;
};
