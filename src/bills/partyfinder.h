#pragma once

#include "bills/billstore.h"

#include <QString>
#include <QWidget>

#include <optional>

class Dialogs;
class PagedTableModel;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

// The party search of the bill entry window (page "find_member"): the kind's customers
// or suppliers by code or by name, read a page at a time as the list scrolls, with a
// search box that finds the first party whose code (or name) begins with what is typed.
// "กลับ" (Button1) hands the current row back to the window.
class PartyFinder : public QWidget
{
    Q_OBJECT

public:
    explicit PartyFinder(Dialogs &dialogs, QWidget *parent = nullptr);

    // What the kind calls its parties, for the question when nothing is found.
    struct Words
    {
        QString code;         // "เลขทะเบียน", "รหัสผู้ขาย"
        QString name;         // "ชื่อเจ้าของ", "ชื่อผู้ขาย"
        QString registerName; // "ลูกค้า", "ผู้ขาย"
        QString newParty;     // "ลูกค้าใหม่", "ผู้ขายใหม่"
    };
    void setStore(BillStore *store, const Words &words);

    // Searches by name from the text: straight to the party whose code begins with it,
    // else the whole list in code order with no party taken. typed: the text was typed
    // by the user, and a code nothing begins is said so.
    void search(const QString &text, bool typed);
    // 0 by code, 1 by name.
    int searchByIndex() const;
    // The code and name of the current row; none when no row is current.
    std::optional<BillParty> currentParty() const;

signals:
    // A party found by the code typed (the register windows start from it).
    void foundByCode(const QString &partyNo);
    // Nothing found and the user wants to add it: column 0 the code, 1 the name.
    void newPartyWanted(int column, const QString &text);
    void backClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void searchBy(int index);
    void searchEntered();
    void rowClicked(int row);
    void rowEntered();
    // The party list in that order, from its start or from the given party on, with its
    // first row current; false (said) when it can't be read.
    bool showParties(BillStore::PartyOrder order, const KeysetList::Row &from = {});
    // Shows the list from the first party whose code (or name) begins with the text, as
    // its current row. Nothing begins so: the list stays as it was.
    enum class Located { Found, NotFound, Failed };
    Located locate(BillStore::PartyOrder order, const QString &text);
    void moveTo(int row);
    // The list shows no current party: "กลับ" takes none.
    void forgetRow();
    // Says that no party's code (or name) begins with the text and offers to add one.
    void nothingFound(BillStore::PartyOrder order, const QString &text);
    void foundBy(BillStore::PartyOrder order);

    Dialogs &dialogs;
    BillStore *store = nullptr;
    Words words;
    PagedTableModel *rows;
    int currentRow = -1;

    QButtonGroup *searchByGroup;
    QRadioButton *byName;
    QLabel *prompt;
    QLineEdit *searchBox;
    QTableView *list;
    QPushButton *back;
};
