#pragma once

#include "registers/registerform.h"

// The customer register: one customer (a serviced item and its owner) at a time, with
// add, edit, delete, refresh and stepping through the customers, and a search page that
// finds a customer by code or by name. The customer it shows is the one the bill window
// takes (LastCustNo, LastCustName). A free window of fixed size that stays on top of the
// program's other windows.
class TRef_Cust_Part : public RegisterForm
{
    Q_OBJECT

public:
    TRef_Cust_Part(AppContext &context, QWidget *parent = nullptr);
    ~TRef_Cust_Part() override;

    void DBGrid1CellClick(int row, int column) { gridCellClick(row, column); }

    QWidget *find_cust;
    QLineEdit *Edit2;  // cust_no
    QLineEdit *Edit30; // cust_type
    QLineEdit *Edit31; // cust_brand
    QLineEdit *Edit3;  // cust_name
    QLineEdit *Edit4;  // cust_add1
    QLineEdit *Edit5;  // cust_add2
    QLineEdit *Edit6;  // cust_add4
    QLineEdit *Edit7;  // cust_zip
    QLineEdit *Edit8;  // cust_tel
    QLineEdit *Edit9;  // cust_fax
    QLineEdit *Edit10; // cust_group
    QLineEdit *Edit32; // cust_card, the tax ID
    QComboBox *ComboBox2; // cust_branch: head office or branch
    QLineEdit *Edit33;    // cust_branch: the branch number
    QLineEdit *EditCredit; // cust_cre: "สด" or the days of credit
    QLineEdit *EditLimit;  // cust_limit: the credit limit in baht, empty for none

protected:
    bool completeRow(Row &row) override;
};
