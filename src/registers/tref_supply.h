#pragma once

#include "registers/codenameregister.h"
#include "registers/supplystore.h"

class QComboBox;

// The supplier register: one supplier of supply at a time, added, edited, deleted and
// found by code or name. A free window that stays on top of the program's others.
// Edit2..Edit8 hold cust_no, cust_name, cust_add1, cust_add2, cust_add4, cust_zip and
// cust_tel; Edit9 cust_fax and Edit10 cust_group.
class TRef_Supply : public RegisterOf<Supplier, SupplyStore>
{
    Q_OBJECT

public:
    TRef_Supply(AppContext &context, QWidget *parent = nullptr);
    ~TRef_Supply() override;

    QComboBox *ComboBox1; // cust_cre, hidden

protected:
    std::optional<Supplier> typed() override;
    void fillBoxes(const Supplier &shown, bool any) override;
    void saved(const Supplier &supplier, bool adding) override;
    void newRecordDefaults() override;
};
