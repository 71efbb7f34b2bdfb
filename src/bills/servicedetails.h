#pragma once

#include "bills/billstore.h"

#include <QList>
#include <QStackedWidget>

#include <optional>

class Dialogs;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The area right of the party in the bill entry window (PageControl2): for service/sale
// bills the details of the item serviced (brand, condition, items brought along,
// symptom, next appointment) with a page for the remarks; for stock-in bills a picture.
class ServiceDetails : public QStackedWidget
{
    Q_OBJECT

public:
    explicit ServiceDetails(Dialogs &dialogs, QWidget *parent = nullptr);

    // Service/sale kinds show the details, stock-in kinds the picture.
    void showKind(bool sale);
    // The picture from the file; a missing file leaves the area empty.
    void loadPicture(const QString &file);
    void showBrand(const QString &brand);
    // The details of a held bill, or none for a new one.
    void showHeld(const std::optional<HeldBill> &held);
    void clear();
    // The boxes keyed one after the other.
    QList<QWidget *> enterOrder() const;

    // Whether each text fits its column of the header table; the first that does not is
    // said and focused.
    bool fits(const QString &headerTable);
    // The next appointment typed: a null date for none; std::nullopt when it can't be read
    // (said). The box shows the Buddhist year; a Christian year typed out of habit (below
    // 2400) is understood too.
    std::optional<QDate> appointment();
    // The condition, items brought along, symptom and remarks into the header.
    void fill(HeaderInput &header) const;

private:
    Dialogs &dialogs;
    QWidget *details;
    QLineEdit *brand;
    QLineEdit *condition;
    QLineEdit *brought;
    QLineEdit *symptom;
    QLineEdit *appointmentBox;
    QWidget *remarksPage;
    QPlainTextEdit *remarks;
    QWidget *picturePage;
    QLabel *picture;
};
