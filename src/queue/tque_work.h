#pragma once

#include <QPointer>
#include <QWidget>

struct AppContext;
class QLabel;

// Choosing the waiting ticket a service bill takes into service. A free window that
// stays on top, opened by the bill entry window; the chosen number goes into that
// window's queue-number label, and nowhere when the bill window has closed meanwhile.
class Tque_work : public QWidget
{
    Q_OBJECT

public:
    Tque_work(AppContext &context, QLabel *queueNumberTarget, QWidget *parent = nullptr);
    ~Tque_work() override;

private:
    QPointer<QLabel> target;
};
