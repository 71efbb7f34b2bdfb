/*
 * Shows a payload as a centred square QR code. setPayload re-encodes only when the text changes
 * and schedules a repaint, and paintEvent draws nothing while the code is empty.
 */
#include "payments/qrview.h"

#include <QPainter>

QrView::QrView(QWidget *parent) : QWidget(parent) { setMinimumSize(160, 160); }

void QrView::setPayload(const QString &payload)
{
    if (payload == text)
        return;
    text = payload;
    code = payload.isEmpty() ? QrCode() : QrCode::encode(payload);
    update();
}

void QrView::paintEvent(QPaintEvent *)
{
    if (code.isEmpty())
        return;
    QPainter painter(this);
    const qreal side = std::min(width(), height());
    code.paint(painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side));
}
