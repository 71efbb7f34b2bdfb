#pragma once

#include "queue/queuestore.h"

#include <QWidget>

#include <memory>

struct AppContext;
class QFrame;
class QLabel;
class QPushButton;

// The counter screen where an arriving customer takes a queue ticket: the number the
// next press will issue, in large type. A child window in the main window's frame.
class Tque : public QWidget
{
    Q_OBJECT

public:
    Tque(AppContext &context, QWidget *parent = nullptr);
    ~Tque() override;

    void Button1Click(); // take a ticket
    void Button2Click(); // quit

    QFrame *Panel1;
    QLabel *Label1; // the next number
    QPushButton *Button1;
    QPushButton *Button2;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showIssued(int number);

    AppContext &context;
    std::unique_ptr<QueueStore> store;
};
