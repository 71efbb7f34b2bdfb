#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
struct BillParty;

// The party of the bill entry window: its code, typed to look a party up (Edit1, with
// "ค้น" and the new-party button beside it), and its name, address and telephone as
// shown. The captions follow the kind: a customer or a supplier.
class PartyPanel : public QWidget
{
    Q_OBJECT

public:
    explicit PartyPanel(QWidget *parent = nullptr);

    void setCaptions(const QString &code, const QString &name, const QString &newParty);
    void showParty(const BillParty &party);
    void showCode(const QString &code);
    void clear();
    void focusCode();
    // No new party is started from here while the party search is open.
    void setNewPartyEnabled(bool enabled);

signals:
    // Enter in the code box with a code typed.
    void codeEntered(const QString &code);
    void searchClicked();
    void newPartyClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *codeCaption;
    QLineEdit *code;
    QPushButton *newParty;
    QLabel *nameCaption;
    QLineEdit *name;
    QLineEdit *address;
    QLineEdit *province;
    QLineEdit *tel;
};
