#include "payments/qrview.h"

#include <QPainter>

QrView::QrView(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(160, 160);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void QrView::setPayload(const QString &payload)
{
    if (payload == text)
        return;
    text = payload;
    qr = payload.isEmpty() ? QrCode() : QrCode::encode(payload);
    update();
}

void QrView::paintEvent(QPaintEvent *)
{
    if (qr.isEmpty())
        return;
    QPainter painter(this);
    const qreal side = qMin(width(), height());
    qr.paint(painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side));
}
