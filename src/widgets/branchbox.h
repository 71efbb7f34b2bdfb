#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class Dialogs;
class QComboBox;
class QLineEdit;

// The head office or branch of an establishment registered for VAT: a choice of
// "สำนักงานใหญ่" or "สาขาที่" with the branch's number beside it, stored as five digits
// ("00000" the head office). The number box is enabled only for a branch.
class BranchBox : public QWidget
{
    Q_OBJECT

public:
    // The choice and the number box get the object names given.
    BranchBox(const char *choiceName, const char *numberName, QWidget *parent = nullptr);

    // Shows a stored branch; anything that is not one (empty: none) shows the head office.
    void setStored(const QString &stored);
    // The branch as stored; std::nullopt, said through the dialogs and the number box
    // focused, when the number typed can't be a branch.
    std::optional<QString> stored(const QString &caption, Dialogs &dialogs);
    void setReadOnly(bool readOnly);

    QComboBox *choice;
    QLineEdit *number;

private:
    void followChoice();

    bool readOnly = false;
};
