/*
 * A window for finding products. The user picks a kind of search and an order with two radio
 * groups, types into the edit and presses Enter, and the grid is then filled a page at a time by a
 * reader over a KeysetList from ProductFinderStore. Clicking a cell copies its code, name or group
 * into the edit for the next search. The print button re-runs the last accepted search in full and
 * previews it as a report. The store and its connection exist from the first show until closing,
 * and search does nothing while the store is missing.
 */
#include "registers/tfind_product_code.h"

#include "widgets/appcontext.h"
#include "common/clock.h"
#include "common/dialogs.h"
#include "common/displayformat.h"
#include "data/dberror.h"
#include "printouts/report/preview.h"
#include "registers/productreport.h"
#include "widgets/pagedtablemodel.h"
#include "widgets/formwidgets.h"
#include "widgets/enterkeynavigator.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using formwidgets::choice;
using formwidgets::toolButton;

namespace {

// Title until a kind is clicked, which replaces it with the kind's prompt.
const QString DesignCaption = QStringLiteral(" ค้นหาสินค้า อะไหล่ บริการ");

// The prompt of each search kind, in button order.
const QStringList Prompts{QStringLiteral("ชื่อ ที่ต้องการค้นหา"),     QStringLiteral("ส่วนหนึ่งของชื่อ ที่ต้องการค้นหา"),
                          QStringLiteral("รหัส ที่ต้องการค้นหา"),     QStringLiteral("ส่วนหนึ่งของรหัส ที่ต้องการค้นหา"),
                          QStringLiteral("กลุ่ม ที่ต้องการค้นหา"),    QStringLiteral("ทั้งหมด")};

// Positions in the grid, in the same order as gridColumns and the header widths; cell clicks use
// them to choose which field to copy.
enum GridColumn { CodeColumn, NameColumn, StockColumn, UnitColumn, CostColumn, SellColumn, GroupColumn };

// The grid's columns: code, name, stock figure, unit, cost price, sell price, group.
QList<PagedTableModel::Column> gridColumns()
{
    using Row = PagedTableModel::Row;
    using Field = ProductFinderStore::Field;
    const auto text = [](Field field) { return [field](const Row &row) { return row.value(field).toString(); }; };
    const auto money = [](Field field) {
        return [field](const Row &row) { return FormatNumber(row.value(field).toDouble(), Fmt::Money); };
    };
    // An empty figure stays blank rather than 0; otherwise up to 15 significant digits are shown,
    // so 3.0 shows as 3 and 12.5 as 12.5.
    const auto stock = [](const Row &row) {
        const QVariant figure = row.value(ProductFinderStore::Stock);
        return figure.isNull() ? QString() : QString::number(figure.toDouble(), 'g', 15);
    };
    return {{QStringLiteral("รหัส"), text(ProductFinderStore::No)},
            {QStringLiteral("ชื่อ"), text(ProductFinderStore::Name)},
            {QStringLiteral("จำนวนคงเหลือ"), stock, Qt::AlignRight},
            {QStringLiteral("หน่วยนับ"), text(ProductFinderStore::Unit)},
            {QStringLiteral("ราคาทุน"), money(ProductFinderStore::CostPrice), Qt::AlignRight},
            {QStringLiteral("ราคาขาย"), money(ProductFinderStore::SellPrice), Qt::AlignRight},
            {QStringLiteral("กลุ่ม"), text(ProductFinderStore::Group)}};
}

// The busy cursor for as long as a search runs.
struct BusyCursor
{
    // The cursor is restored when the object leaves scope, also when a DbError unwinds through it.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

Tfind_product_code::Tfind_product_code(AppContext &context, QWidget *parent) : QWidget(parent), context(context)
{
    setObjectName(QStringLiteral("Tfind_product_code"));
    setWindowTitle(DesignCaption);
    setAttribute(Qt::WA_DeleteOnClose);

    Label1 = new QLabel(Prompts[0], this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(260);
    Label1->setBuddy(Edit1);

    SpeedButton8 = toolButton(this, "SpeedButton8", QStringLiteral("พิมพ์"), QStringLiteral("บันทึก"));
    SpeedButton2 = toolButton(this, "SpeedButton2", QStringLiteral("เลิก"), QStringLiteral("เลิกการทำงาน"));

    QGroupBox *kindBox, *orderBox;
    // The button ids are read back as Kind and Order values in search, so the button order must
    // match those enums.
    RadioGroup1 = choice(this, kindBox, "RadioGroup1", QStringLiteral(" ค้นหาโดย "),
                         {QStringLiteral("1. ชื่อ"), QStringLiteral("2. ส่วนของชื่อ"), QStringLiteral("3. รหัส"),
                          QStringLiteral("4. ส่วนของรหัส"), QStringLiteral("5. กลุ่ม"), QStringLiteral("6. ทั้งหมด")});
    RadioGroup2 = choice(this, orderBox, "RadioGroup2", QStringLiteral(" จัด เรียงโดย  "),
                         {QStringLiteral("ชื่อ"), QStringLiteral("รหัส")});
    RadioGroup1->button(int(Kind::Name))->setChecked(true);
    RadioGroup2->button(int(Order::ByName))->setChecked(true);

    list = new PagedTableModel(gridColumns(), this);
    // A page that can't be read while scrolling ends the list where it is, said once.
    list->setErrorHandler([this](const DbError &error) { this->context.dialogs.error(error.text()); });
    DBGrid2 = new QTableView(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setModel(list);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid2->setTabKeyNavigation(false); // Tab goes on to the next control
    // Rows a little taller than one line of the window's font.
    DBGrid2->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    DBGrid2->verticalHeader()->hide();
    QHeaderView *columns = DBGrid2->horizontalHeader();
    // One width per GridColumn, in that order; the name column then stretches to take what is
    // left.
    const QList<int> widths{110, 260, 100, 80, 100, 100, 70};
    for (int column = 0; column < widths.size(); ++column)
        columns->resizeSection(column, widths[column]);
    columns->setSectionResizeMode(NameColumn, QHeaderView::Stretch);

    auto *searchRow = new QHBoxLayout;
    auto *prompt = new QVBoxLayout;
    prompt->addWidget(Label1);
    prompt->addWidget(Edit1);
    searchRow->addLayout(prompt);
    searchRow->addWidget(orderBox);
    searchRow->addStretch();
    searchRow->addWidget(SpeedButton8);
    searchRow->addWidget(SpeedButton2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(kindBox);
    layout->addWidget(DBGrid2, 1);

    connect(Edit1, &QLineEdit::returnPressed, this, &Tfind_product_code::Edit1ReturnPressed);
    connect(RadioGroup1, &QButtonGroup::idClicked, this, &Tfind_product_code::RadioGroup1Click);
    connect(RadioGroup2, &QButtonGroup::idClicked, this, &Tfind_product_code::RadioGroup2Click);
    connect(DBGrid2, &QTableView::clicked, this, &Tfind_product_code::DBGrid2CellClick);
    connect(DBGrid2, &QTableView::doubleClicked, this, &Tfind_product_code::DBGrid2DblClick);
    connect(SpeedButton8, &QToolButton::clicked, this, &Tfind_product_code::SpeedButton8Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &Tfind_product_code::SpeedButton2Click);
}

Tfind_product_code::~Tfind_product_code() = default;

// FormActivate runs on every show but does its work only the first time.
void Tfind_product_code::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormActivate();
}

void Tfind_product_code::FormActivate()
{
    if (!firstActivation)
        return;
    firstActivation = false;
    // The window goes back to its place in the frame every time it becomes active.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        connect(frame, &QMdiSubWindow::aboutToActivate, this, &Tfind_product_code::placeInFrame);
    placeInFrame();

    // Printing stays off until a kind is clicked, because nothing has been searched yet.
    RadioGroup1->button(int(Kind::Name))->setChecked(true);
    SpeedButton8->setEnabled(false);
    focusField(Edit1);
    try {
        // When the connection can't be opened, store stays empty and the error is shown; search
        // then returns at once, and print previews an empty report.
        store = std::make_unique<ProductFinderStore>(context.location);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
}

void Tfind_product_code::placeInFrame()
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->move(15, 5);
}

void Tfind_product_code::search()
{
    if (!store)
        return;
    BusyCursor busy;
    // The grid and the remembered search are cleared first, so a search whose first page fails
    // leaves an empty grid, and print does not re-run that search.
    list->clear();
    shown.reset();
    const Search search{Kind(RadioGroup1->checkedId()), Edit1->text(), Order(RadioGroup2->checkedId())};
    // The grid reads the first page now and the others as it scrolls to them.
    const KeysetList rows = ProductFinderStore::list(search.kind, search.text, search.order);
    try {
        // The reader keeps its own copy of rows and reaches the store through this, so the store
        // must outlive the model's reads; closeEvent clears the model before it drops the store.
        list->setReader([this, rows](const PagedTableModel::Row *after, int count) {
            return store->page(rows, after, count);
        });
        // Reached only when setting the reader did not throw, so print re-runs only a search the
        // grid took.
        shown = search;
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
}

void Tfind_product_code::Edit1ReturnPressed() { search(); }

// The kind id picks the prompt, and an id past the end of the prompts gives an empty one. A click
// also enables print and searches at once with the text already typed.
void Tfind_product_code::RadioGroup1Click(int kind)
{
    const QString prompt = Prompts.value(kind);
    Label1->setText(prompt);
    SpeedButton8->setEnabled(true);
    setWindowTitle(QStringLiteral("รายการ ") + prompt);
    search();
    focusField(Edit1);
}

void Tfind_product_code::RadioGroup2Click() { search(); }

// Name and group cells copy that field; every other cell, including the stock and price ones,
// copies the code.
void Tfind_product_code::DBGrid2CellClick(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const FoundProduct product = ProductFinderStore::productOf(list->rowAt(index.row()));
    switch (index.column()) {
    case NameColumn: Edit1->setText(product.name); break;
    case GroupColumn: Edit1->setText(product.group); break;
    default: Edit1->setText(product.no); break;
    }
    focusField(Edit1);
}

void Tfind_product_code::DBGrid2DblClick(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // A double-click copies the name and searches again with the kind and order already chosen.
    Edit1->setText(ProductFinderStore::productOf(list->rowAt(index.row())).name);
    focusField(Edit1);
    search();
}

void Tfind_product_code::SpeedButton8Click()
{
    // The whole list the grid shows, also the rows it has not scrolled to yet.
    QList<FoundProduct> products;
    // Without an accepted search or a store, the list stays empty and an empty report is
    // previewed.
    if (shown && store) {
        try {
            // Scoped to the try block, so the cursor is back to normal before any error dialog
            // appears.
            BusyCursor busy;
            products = store->search(shown->kind, shown->text, shown->order);
        } catch (const DbError &error) {
            context.dialogs.error(error.text());
            return;
        }
    }
    report::Report productReport = productreport::build(products, context.clock.now());
    context.preview.show(productReport);
}

void Tfind_product_code::SpeedButton2Click() { close(); }

void Tfind_product_code::closeEvent(QCloseEvent *event)
{
    // The model is cleared first so its reader can't reach a freed store; then the remembered
    // search is dropped, and last the store with its connection.
    list->clear();
    shown.reset();
    store.reset(); // closes the connection
    event->accept();
}
