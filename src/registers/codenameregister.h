#pragma once

#include "widgets/appcontext.h"
#include "common/dialogs.h"
#include "data/dberror.h"
#include "registers/browselist.h"
#include "widgets/unsavedwork.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedLayout;
class QTableWidget;
class QToolButton;

// A register of one table keyed by a code, shown one record at a time: the toolbar
// (add, edit, delete, refresh, navigator, cancel, save, quit), a record page with the
// code in Edit2, the name in Edit3 and the address, post code and telephone in
// Edit4..Edit8 (Edit9 and Edit10 are the register's own), and a search panel that finds
// a record by the beginning of its code or name. The employee and supplier registers
// are built on it; each adds its last two boxes and says how its rows are read, shown
// and written.
class CodeNameRegister : public QWidget, public UnsavedWork
{
    Q_OBJECT

public:
    // The save button: enabled while a record is being added or edited.
    QAbstractButton *saveButton() const override;
    ~CodeNameRegister() override;

    void SpeedButton1Click();  // add
    void SpeedButton3Click();  // edit
    void SpeedButton4Click();  // delete
    void SpeedButton11Click(); // refresh
    void SpeedButton6Click();  // cancel
    void SpeedButton8Click();  // save
    void SpeedButton2Click();  // quit
    void BitBtn1Click();       // "?": the search panel
    void RadioGroup1Click();
    void Edit1KeyPressEnter();
    void Edit2KeyPressEnter(); // the key check
    void DBGrid1CellClick(int row, int column);
    void Button1Click();       // back from the search panel

    QWidget *Panel1;
    QToolButton *SpeedButton1;
    QToolButton *SpeedButton3;
    QToolButton *SpeedButton4;
    QToolButton *SpeedButton11;
    QWidget *DBNavigator1;
    QToolButton *SpeedButton6;
    QToolButton *SpeedButton8;
    QToolButton *SpeedButton2;

    QWidget *Tabsheet1;
    QLineEdit *Edit2;  // the code
    QLineEdit *Edit3;  // the name
    QLineEdit *Edit4;  // address, first line
    QLineEdit *Edit5;  // address, second line
    QLineEdit *Edit6;  // province
    QLineEdit *Edit7;  // post code
    QLineEdit *Edit8;  // telephone
    QLineEdit *Edit9;
    QLineEdit *Edit10;
    QPushButton *BitBtn1;

    QWidget *Panel3;
    QGroupBox *RadioGroup1;
    QRadioButton *byCode;
    QRadioButton *byName;
    QLabel *Label45;
    QLineEdit *Edit1;
    QPushButton *Button1;
    QTableWidget *DBGrid1;

protected:
    // `codeCaption` and `nameCaption` name the code and the name on the record page, in
    // the search choices and over the grid; `codeHint`, when given, stands after the code.
    CodeNameRegister(AppContext &context, const QString &caption, const QString &codeCaption,
                     const QString &nameCaption, const QString &codeHint, QWidget *parent);

    // The register's own rows of the record page (rows 7 and 8: Edit9 and Edit10).
    void addField(int at, const QString &caption, QWidget *box, QWidget *after = nullptr);
    // A box takes no more than `length` characters; a longer edit is refused whole and
    // the user told why.
    void limit(QLineEdit *box, int length, const QString &caption);

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    // What the register does with its table. Reads and writes throw DbError.
    virtual bool connected() const = 0;
    virtual void closeStore() = 0;
    virtual void readRows() = 0;
    virtual int rowCount() const = 0;
    virtual QString codeAt(int row) const = 0;
    virtual QString nameAt(int row) const = 0;
    // The row with this code, or the first whose code (or name) begins with the text;
    // -1 when there is none.
    virtual int rowOf(const QString &code) const = 0;
    virtual int firstStartingWith(const QString &text, bool byCode) const = 0;
    virtual bool keyUsed(const QString &code) = 0;
    virtual void removeRow(const QString &code) = 0;
    // Writes what is typed, as a new record when adding; returns the code written, or
    // nothing when a typed value is refused (the register has said why).
    virtual std::optional<QString> saveTyped(bool adding) = 0;
    // Fills the boxes from a row; -1 empties them.
    virtual void showRow(int row) = 0;
    // The values a new record starts with, once the boxes are cleared.
    virtual void newRecordDefaults() {}

    AppContext &context;
    const QString codeCaption; // the code's caption on the record page
    QString mode = QStringLiteral("normal");
    bool filling = false; // boxes being filled by the program, not typed

private:
    void buildForm(const QString &codeCaption, const QString &nameCaption, const QString &codeHint);
    void FormActivate();
    // The browse list (Table1): re-read, moved, and the record shown when it moves.
    bool reread();
    void moveTo(int row);
    void Table1AfterScroll();
    void showRecord();
    void browseState(bool browse);
    void setRecordReadOnly(bool readOnly);
    QList<QLineEdit *> recordBoxes() const;

    QStackedLayout *pages;
    QGridLayout *fields;
    QList<QToolButton *> navigator; // first, prior, next, last
    int current = -1;
    QString rememberedKey;
    bool firstActivation = true;
};

// The part of a register that follows from its row type and store: the rows read, and
// the store's key look-up, delete, insert and update. The window says how a row is
// shown in and taken from its boxes.
template <typename Row, typename Store>
class RegisterOf : public CodeNameRegister
{
protected:
    RegisterOf(AppContext &context, const QString &caption, const QString &codeCaption,
               const QString &nameCaption, const QString &codeHint, QWidget *parent)
        : CodeNameRegister(context, caption, codeCaption, nameCaption, codeHint, parent)
    {
        try {
            store = std::make_unique<Store>(context.location);
        } catch (const DbError &error) {
            context.dialogs.error(error.text());
        }
    }

    // The row in the boxes, or nothing when a typed value is refused (say why).
    virtual std::optional<Row> typed() = 0;
    // Fills the boxes; `shown` is false for the empty record.
    virtual void fillBoxes(const Row &row, bool shown) = 0;
    // After a row was written.
    virtual void saved(const Row &, bool /*adding*/) {}

    bool connected() const override { return bool(store); }
    void closeStore() override { store.reset(); }
    void readRows() override { rows = store->readAll(); }
    int rowCount() const override { return int(rows.size()); }
    QString codeAt(int row) const override { return rows[row].no; }
    QString nameAt(int row) const override { return rows[row].name; }
    int rowOf(const QString &code) const override { return browselist::rowOfCode(rows, code); }
    int firstStartingWith(const QString &text, bool byCode) const override
    {
        return browselist::firstStartingWith(rows, text, byCode);
    }
    bool keyUsed(const QString &code) override { return store->keyUsed(code); }
    void removeRow(const QString &code) override { store->remove(code); }
    std::optional<QString> saveTyped(bool adding) override
    {
        const std::optional<Row> row = typed();
        if (!row)
            return std::nullopt;
        if (adding)
            store->insert(*row);
        else
            store->update(*row);
        saved(*row, adding);
        return row->no;
    }
    void showRow(int row) override { fillBoxes(row >= 0 ? rows[row] : Row(), row >= 0); }

    std::unique_ptr<Store> store;
    QList<Row> rows;
};
