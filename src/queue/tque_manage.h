#pragma once

#include "queue/queuestore.h"

#include <QList>
#include <QWidget>

#include <memory>

struct AppContext;
class QLabel;
class QPushButton;
class QTableWidget;

// Queue management: every ticket with its state, a ticket's state set by hand, and the
// whole queue cleared. A child window in the main window's frame.
class Tque_manage : public QWidget
{
    Q_OBJECT

public:
    Tque_manage(AppContext &context, QWidget *parent = nullptr);
    ~Tque_manage() override;

    void DBGrid1CellClick(int row, int column);
    void Button1Click(); // the current ticket taken ("0")
    void Button4Click(); // the current ticket waiting again ("1")
    void Button3Click(); // clear the queue
    void Button2Click(); // quit

    QTableWidget *DBGrid1; // every ticket, lowest first, with its state
    QLabel *Label1;        // the number of the current ticket
    QPushButton *Button1;
    QPushButton *Button4;
    QPushButton *Button3;
    QPushButton *Button2;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool reread();
    void showCurrent();
    void changeState(const QString &state);

    AppContext &context;
    std::unique_ptr<QueueStore> store;
    QList<QueueTicket> tickets;
};
