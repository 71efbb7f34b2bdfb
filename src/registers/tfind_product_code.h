#pragma once

#include "registers/productfinderstore.h"

#include <QWidget>

#include <memory>
#include <optional>

struct AppContext;
class PagedTableModel;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QModelIndex;
class QTableView;
class QToolButton;

// The product finder: lists the products whose name, code or group matches a text (or
// all of them) with each one's stock on hand and prices, and prints the list as the
// product report with the stock value at cost. It only reads.
class Tfind_product_code : public QWidget
{
    Q_OBJECT

public:
    Tfind_product_code(AppContext &context, QWidget *parent = nullptr);
    ~Tfind_product_code() override;

    // The search kinds of RadioGroup1 and the orders of RadioGroup2, by button id.
    using Kind = ProductFinderStore::Kind;
    using Order = ProductFinderStore::Order;

    void Edit1ReturnPressed();
    void RadioGroup1Click(int kind);
    void RadioGroup2Click();
    void DBGrid2CellClick(const QModelIndex &index);
    void DBGrid2DblClick(const QModelIndex &index);
    void SpeedButton8Click(); // print
    void SpeedButton2Click(); // close

    QLabel *Label1;
    QLineEdit *Edit1;
    QButtonGroup *RadioGroup1;
    QButtonGroup *RadioGroup2;
    QToolButton *SpeedButton8;
    QToolButton *SpeedButton2;
    QTableView *DBGrid2;

    // Wide enough for every column of the list.
    QSize sizeHint() const override { return {900, 560}; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormActivate();
    void placeInFrame();
    void search();

    // What the list shows: the search it was read by, printed as a whole by "พิมพ์".
    struct Search
    {
        Kind kind;
        QString text;
        Order order;
    };

    AppContext &context;
    std::unique_ptr<ProductFinderStore> store;
    PagedTableModel *list;
    std::optional<Search> shown;
    bool firstActivation = true;
};
