#pragma once

#include <QWidget>

struct AppContext;
class QLabel;

// Where users get help: the support desk's telephone numbers, hours, e-mail and web
// site, as fixed lines. A window of its own that closes through its close box.
class TAdvice : public QWidget
{
    Q_OBJECT

public:
    TAdvice(AppContext &context, QWidget *parent = nullptr);

    QLabel *Label1; // heading
    QLabel *Label2; // customer-care telephone numbers
    QLabel *Label3; // opening hours
    QLabel *Label4; // e-mail
    QLabel *Label5; // program updates on the web site
    QLabel *Label6; // further telephone numbers
    QLabel *Label7; // outside those hours
};
