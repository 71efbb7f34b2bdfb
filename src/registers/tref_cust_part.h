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
};
