#pragma once

#include "common/typednumber.h"
#include "registers/registerstore.h"
#include "widgets/unsavedwork.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

struct AppContext;
class BranchBox;
class PagedTableModel;
class QGridLayout;
class QGroupBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QToolButton;

// One box of a register's record page.
struct RegisterBox
{
    const char *name = nullptr;       // "Edit2"
    QString label{}; // before the box; empty for none
    int column = -1;        // the column it shows and saves, by position; -1: the register's own
    int limit = 0;          // characters it takes at most, besides its column's width; 0: the width only
    std::optional<NumberRange> number{}; // a number box, with the range it takes
    QString start{}; // what Add puts in
    bool keepOnAdd = false; // Add leaves what it shows (unless it is empty)
    bool alwaysEditable = false;
    QString hint{}; // a text after the box
    QString caption{}; // how messages name it, when not by its label
    bool mayBeEmpty = false; // a number box left empty saves null (none), not a refusal
};

// What makes a register of the register window: its table, its boxes in screen order
// (the key first) and the names and texts of its controls.
struct RegisterDescription
{
    const char *objectName = nullptr;
    QString caption{};
    RegisterTable table{};
    QList<RegisterBox> boxes{};
    const char *searchBeside = nullptr;     // the box the search "?" stands beside
    const char *searchButton = nullptr;     // "BitBtn1"
    QList<const char *> steps{};    // the navigator's first, prior, next and last
    const char *searchPage = nullptr;       // "find_cust"
    QList<const char *> choiceNames{}; // the code and name choices of the search
    QStringList choices{};
    QStringList gridTitles{};
    const char *searchBox = "Edit1";
    const char *backButton = "Button1";
    const char *grid = "DBGrid1";
    QString codePrompt = QStringLiteral("รหัสที่ต้องการค้นหา");
    QString namePrompt = QStringLiteral("ชื่อที่ต้องการค้นหา");
    bool searchByCode = false;    // the search opens on the code (and keeps its text)
    const char *afterKeyCheck = nullptr; // where Enter in the key box goes when the key is free; none: no check
    QList<const char *> enterOrder{};      // Enter walks these, then to enterLast
    const char *enterLast = nullptr;       // none: the save button
    bool opensAtLast = true;
    bool handsOverParty = false;  // a record shown becomes LastCustNo / LastCustName
    QString keyCaption{}; // names the key in the duplicate message
    QString backCaption = QStringLiteral("กลับ");
    bool centred = false;         // centred in the main window's frame or on the screen
    // A column kept in a hidden combo box ("ComboBox1") that the user does not see, and
    // what Add puts in it; -1: none.
    int hiddenColumn = -1;
    QString hiddenStart{};
    // The column of the party's tax ID, whose box gets the branch choice beside it
    // (ComboBox2 and Edit33) for the column after it; -1: none.
    int taxIdColumn = -1;
};

// The register window: one record of a table at a time in plain boxes, with add, edit,
// delete, refresh and a navigator over the records in key order, and a search page that
// finds a record by the beginning of its code or name. The record shown is read by its
// key, one row at a time, and the search page's grid a page at a time, so the window is
// as quick on a large table as on a small one. Changes are written by explicit
// statements through the window's store; the boxes are never bound to the data.
class RegisterForm : public QWidget, public UnsavedWork
{
    Q_OBJECT

public:
    ~RegisterForm() override;
    QAbstractButton *saveButton() const override;

    // The address boxes Edit4..Edit8 (two address lines, province, post code, telephone)
    // over five columns from `firstColumn` on.
    static QList<RegisterBox> addressBoxes(int firstColumn);
    // The tax ID box (Edit32) for the column `column`.
    static RegisterBox taxIdBox(int column);
    // A register of a code and a name (Edit2, Edit3), its address and two boxes of its
    // own (Edit9, Edit10), centred, whose search controls sit on the panel "Panel3".
    static RegisterDescription codeNameDescription(const char *objectName, const QString &caption, RegisterTable table,
                                     const QString &codeCaption, int codeLimit, const QString &nameCaption,
                                     const QList<RegisterBox> &own);

    // "normal", "add" or "edit".
    QString mode() const { return m_mode; }

    // Starts a new record, as Add does, with the box of that column (0 the key, 1 the
    // name) already holding the text: the bill window offers a party it did not find
    // under what was typed.
    void addRecordWith(int column, const QString &text);

    void SpeedButton1Click();  // add
    void SpeedButton3Click();  // edit
    void SpeedButton4Click();  // delete
    void SpeedButton11Click(); // refresh
    void SpeedButton6Click();  // cancel
    void SpeedButton8Click();  // save
    void SpeedButton2Click();  // quit
    void searchClick();        // "?": the search page
    void choiceClick();
    void searchEnter();
    void gridCellClick(int row, int column);
    void backClick();          // back from the search page
    void keyEnter();           // the key check

    QWidget *Panel1;
    QToolButton *SpeedButton1;
    QToolButton *SpeedButton3;
    QToolButton *SpeedButton4;
    QToolButton *SpeedButton11;
    QWidget *DBNavigator1;
    QToolButton *SpeedButton6;
    QToolButton *SpeedButton8;
    QToolButton *SpeedButton2;
    QStackedWidget *PageControl1;
    QWidget *Tabsheet1;

protected:
    using Row = RegisterTable::Row;

    RegisterForm(AppContext &context, RegisterDescription description, QWidget *parent);


    // The register's own part of showing a record (null: none) and of starting a new one.
    virtual void recordShown(const Row *) {}
    virtual void newRecord() {}
    // Completes a row with what the register's own controls hold; false (after saying
    // why) when one holds what can't be saved. May throw DbError.
    virtual bool completeRow(Row &) { return true; }
    virtual void setOwnControlsReadOnly(bool) {}
    // The first time the window becomes active, before the first record is shown.
    virtual void firstActivation() {}

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    QLineEdit *box(const char *name) const;
    // A button of the bar, placed before `before`, enabled in the add/edit state.
    QToolButton *addEditButton(const char *name, const QString &caption, const QString &hint, QWidget *before);
    RegisterStore *store() const { return records.get(); }
    // The record the window stands on, as read.
    const std::optional<Row> &current() const { return shownRow; }
    static QString plainNumber(const QVariant &value);

    AppContext &context;
    const RegisterDescription description;
    QGridLayout *fields;  // the record page: label, box, what follows
    QList<QWidget *> editControls; // enabled while adding or editing
    QWidget *searchPage;
    QPushButton *searchButton;
    QGroupBox *RadioGroup1;
    QRadioButton *byCode;
    QRadioButton *byName;
    QLabel *Label45;
    QLineEdit *searchBox;
    QPushButton *backButton;
    QTableView *grid;
    QComboBox *ComboBox1 = nullptr;
    BranchBox *branchBox = nullptr; // with a tax ID column
    bool filling = false; // boxes being filled by the program, not typed

private:
    void buildBar();
    void buildRecordPage();
    void buildSearchPage();
    void FormActivate();
    void showRecord(const std::optional<Row> &row);
    void step(RegisterStore::Step step);
    void locateInGrid(const Row &row);
    void browseState(bool browse);
    void setBoxesReadOnly(bool readOnly);
    void refuseOverLong(QLineEdit *box);
    bool overLong();
    QString captionOf(QLineEdit *box) const;
    QLineEdit *taxIdBox() const;
    // The tax ID and branch typed into the row; false (said, the box focused) when the
    // tax ID fails its check or the branch number can't be one.
    bool takeTaxId(Row &row);
    QList<QLineEdit *> boxes() const;

    std::unique_ptr<RegisterStore> records;
    std::optional<Row> shownRow;
    PagedTableModel *gridRows;
    QList<QToolButton *> steps; // first, prior, next, last
    QHash<QLineEdit *, int> limits;
    QString m_mode = QStringLiteral("normal");
    bool activated = false;
    QSet<QLineEdit *> refusalPending; // boxes whose refusal is yet to be told
};
