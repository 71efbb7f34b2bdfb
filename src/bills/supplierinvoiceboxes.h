#pragma once

#include "bills/billstore.h"

#include <QWidget>

#include <optional>

class Dialogs;
class QLineEdit;

// The supplier's tax invoice of a stock-in VAT bill: the invoice's number and its date
// (Buddhist Era, may stay blank).
class SupplierInvoiceBoxes : public QWidget
{
    Q_OBJECT

public:
    // The number and date boxes get the object names given; side by side (horizontal) or
    // one under the other.
    SupplierInvoiceBoxes(Dialogs &dialogs, const char *numberName, const char *dateName, Qt::Orientation orientation,
                         QWidget *parent = nullptr);

    void showInvoice(const SupplierInvoice &invoice);
    void clear();
    // What is typed; std::nullopt, said and the box focused, when the number is too long
    // for its column or the date can't be read.
    std::optional<SupplierInvoice> typed();

    QLineEdit *number;
    QLineEdit *date;

private:
    Dialogs &dialogs;
};
