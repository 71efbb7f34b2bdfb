#pragma once

#include "registers/registerform.h"

// The employee register: one employee of sale at a time, added, edited, deleted and
// found by code or name. A child window in the main window's frame. Edit2..Edit8 hold
// sale_no, sale_name, sale_add1, sale_add2, sale_add4, sale_zip and sale_tel; Edit9 the
// commission (sale_com, per cent) and Edit10 the salary, both numbers.
class TRef_Sale : public RegisterForm
{
    Q_OBJECT

public:
    TRef_Sale(AppContext &context, QWidget *parent = nullptr);
    ~TRef_Sale() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Leaving an empty number box while adding or editing sends the focus back to it.
    void numberBoxExit(QLineEdit *box);

    bool refocusing = false; // the focus going back to an empty number box
};
