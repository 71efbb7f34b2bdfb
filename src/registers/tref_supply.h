#pragma once

#include "registers/registerform.h"

// The supplier register: one supplier of supply at a time, added, edited, deleted and
// found by code or name. A free window that stays on top of the program's others; the
// supplier it shows is the one the bill window takes (LastCustNo, LastCustName).
// Edit2..Edit8 hold cust_no, cust_name, cust_add1, cust_add2, cust_add4, cust_zip and
// cust_tel; Edit9 cust_fax and Edit10 cust_group; the hidden ComboBox1 cust_cre; Edit32
// cust_card, the tax ID, with ComboBox2 and Edit33 beside it for cust_branch.
class TRef_Supply : public RegisterForm
{
    Q_OBJECT

public:
    TRef_Supply(AppContext &context, QWidget *parent = nullptr);
    ~TRef_Supply() override;

    void DBGrid1CellClick(int row, int column) { gridCellClick(row, column); }

    QPushButton *BitBtn1;
    QWidget *Panel3;
};
