#pragma once

#include "registers/codenameregister.h"
#include "registers/salestore.h"

struct NumberRange;

// The employee register: one employee of sale at a time, added, edited, deleted and
// found by code or name. A child window in the main window's frame. Edit2..Edit8 hold
// sale_no, sale_name, sale_add1, sale_add2, sale_add4, sale_zip and sale_tel; Edit9 the
// commission (sale_com, per cent) and Edit10 the salary, both numbers.
class TRef_Sale : public RegisterOf<Employee, SaleStore>
{
    Q_OBJECT

public:
    TRef_Sale(AppContext &context, QWidget *parent = nullptr);
    ~TRef_Sale() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    std::optional<Employee> typed() override;
    void fillBoxes(const Employee &shown, bool any) override;
    void newRecordDefaults() override;

private:
    void numberBox(QLineEdit *box, const QString &caption);
    // Leaving an empty number box while adding or editing sends the focus back to it.
    void numberBoxExit(QLineEdit *box);
    // The number in a box, within its range, or a message why there is none.
    bool numberIn(QLineEdit *box, const QString &caption, const NumberRange &range,
                  std::optional<double> &number);

    bool refocusing = false; // the focus going back to an empty number box
};
