#pragma once

#include "bills/billstore.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QWidget>

#include <optional>

class Dialogs;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// The editor of one bill line, as both bill windows show it: the product searched by
// code or name or picked from the list of its type, its stock on hand, the quantity,
// unit price and discount per cent read as typed numbers, and the line total worked out
// from them. Enter moves from box to box, each box entered with its text selected. It
// gives the LineInput a save writes; what a save or a cancel does is the window's.
class LineEditor : public QWidget
{
    Q_OBJECT

public:
    // The object names and captions of the controls, as each window has always named
    // them. The radio buttons are named after their group: NAME + "Code" / "Name" and
    // NAME + "Part" / "Service".
    struct Look
    {
        const char *name;
        const char *searchBy;
        const char *productType;
        QString productTypeCaption;
        QString partCaption;
        const char *search;
        int searchWidth = 300;
        const char *list;
        QSize listSize;
        // Boxes that show the product picked; without them the search box shows it.
        const char *codeBox = nullptr;
        const char *nameBox = nullptr;
        const char *stockCaption;
        QString stockText;
        const char *stock;
        const char *quantityCaption;
        const char *quantity;
        const char *price;
        QString priceCaption;
        const char *rate;
        QString rateCaption;
        const char *total;
        const char *save;
        QString saveCaption;
        const char *cancel;
        QString cancelCaption;
        const char *refresh = nullptr; // a second cancel button
    };
    // Where the editors of the two windows part ways.
    struct Habits
    {
        // Leaving the search box searches what it holds.
        bool searchOnLeave = false;
        // Enter in the quantity proposes the list price, and no discount, again.
        bool priceAgainOnQuantity = false;
        // The total box takes the focus on the way to "save" (and may be typed in; the
        // save works it out again all the same).
        bool totalTakesFocus = false;
    };

    LineEditor(const Look &look, const Habits &habits, Dialogs &dialogs, QWidget *parent = nullptr);

    // The store the products and stock are read from (none: the lists stay empty).
    void setStore(BillStore *store);
    // The quantity's caption and the tax a line takes follow the kind.
    void setKind(const BillKind &kind);

    enum class Mode { Closed, Adding, Editing };
    Mode mode() const { return m_mode; }
    // A new line: no product picked, the parts listed, the search box to type in.
    void startNew();
    // A line of the bill to change, with its own product and values until another
    // product is picked.
    void startEdit(const BillLine &line);
    // The line given up or saved: the editor closed, its boxes emptied.
    void finish();

    // The line as typed, for the window to complete with its bill; std::nullopt, with the
    // reason told and the box to correct focused, when no product is picked or a number
    // can't be read. The total shown is worked out again from the numbers.
    std::optional<LineInput> line();
    void focusQuantity();

    // The chosen items of the radio groups: 0 by code, 1 by name; 0 parts, 1 services.
    int searchByIndex() const;
    int productTypeIndex() const;

    // Typed or clicked in the editor; eventFilter passes the keys here.
    void searchEntered();
    void listClicked(int row);
    void quantityEntered();
    void rateEntered();

signals:
    void saveClicked();
    void cancelClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build(const Look &look);
    void readProductList();
    void moveListTo(const QString &productNo);
    void chooseProductType(int index);
    void searchBy(int index);
    enum class PickedFrom { Search, List };
    // Looks the text up (by code or name); found, the product is picked.
    bool search(const QString &text, bool byCode, PickedFrom from);
    void pick(const ProductPick &product, PickedFrom from);
    void forgetProduct();
    void showPick();
    void showStock();
    void showStockBoxes(const QString &cutStock);
    bool computeLine();
    std::optional<double> numberIn(QLineEdit *box);

    template <typename F>
    bool guarded(F &&read);

    Habits habits;
    Dialogs &dialogs;
    BillStore *store = nullptr;
    BillKind kind;
    Mode m_mode = Mode::Closed;
    qint64 lineId = 0;
    std::optional<ProductPick> product; // the product picked
    double taxRate = 0;                  // the rate the line takes
    QList<ProductListRow> productRows;
    bool searching = false;   // a search moves the focus; not the user leaving the box
    bool enteredSearch = false; // Enter searched already; leaving the box needn't again

    QButtonGroup *searchByGroup;
    QButtonGroup *productTypeGroup;
    QRadioButton *byCode;
    QRadioButton *byName;
    QRadioButton *parts;
    QRadioButton *services;
    QLineEdit *searchBox;
    QTableWidget *list;
    QLineEdit *codeBox = nullptr;
    QLineEdit *nameBox = nullptr;
    QLabel *stockCaption;
    QLineEdit *stock;
    QLabel *quantityCaption;
    QLineEdit *quantity;
    QLineEdit *price;
    QString priceCaption;
    QLineEdit *rate;
    QString rateCaption;
    QLineEdit *total;
    QString totalCaption;
    QPushButton *saveButton;
};
