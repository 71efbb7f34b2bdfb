#pragma once

#include "queue/queuestore.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

struct AppContext;
class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

// Choosing the waiting ticket a service bill takes into service. A free window that
// stays on top, opened by the bill entry window; the chosen number goes into that
// window's queue-number label. With the bill window closed meanwhile no ticket is taken.
class Tque_work : public QWidget
{
    Q_OBJECT

public:
    Tque_work(AppContext &context, QLabel *queueNumberTarget, QWidget *parent = nullptr);
    ~Tque_work() override;

    void DBGrid1CellClick(int row, int column);
    void Button1Click(); // take the current ticket
    void Button2Click(); // quit

    QTableWidget *DBGrid1; // the waiting tickets, lowest first
    QFrame *Panel1;
    QLabel *Label1;        // the number of the current ticket
    QPushButton *Button1;
    QPushButton *Button2;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void reread();
    void showCurrent();

    AppContext &context;
    std::unique_ptr<QueueStore> store;
    QList<QueueTicket> tickets;
    QPointer<QLabel> target;
};
