/*
 * Edits one bill line: a product is found by code or name, from the list or by typing, and
 * quantity, price and discount per cent are set; line returns the line to save. startNew or
 * startEdit opens the editor and finish closes it, setting the mode that decides whether a pick
 * resets quantity and rate and whether the line keeps its id. The picked product and its tax rate
 * are kept apart from the boxes, so the last product picked is saved, not the search text.
 */
#include "bills/lineeditor.h"

#include "common/dialogs.h"
#include "common/typednumber.h"
#include "widgets/enterkeynavigator.h"
#include "widgets/formwidgets.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace formwidgets;

namespace {

const QString Zero = QStringLiteral("0");
const QString One = QStringLiteral("1");
const QString NoProduct = QStringLiteral("ยังไม่ได้เลือกสินค้า ค้นหาสินค้าในช่อง \"รายการที่ค้นหา\" ก่อน");
const QString TotalCaption = QStringLiteral("เป็นเงิน");

// The QByteArray returned lives to the end of the radioPair call, long enough for its constData()
// to be used.
QByteArray joined(const char *group, const char *item) { return QByteArray(group) + item; }

} // namespace

LineEditor::LineEditor(const Look &look, const Habits &habits, Dialogs &dialogs, QWidget *parent)
    : QWidget(parent), habits(habits), dialogs(dialogs)
{
    setObjectName(QString::fromLatin1(look.name));
    build(look);
}

void LineEditor::build(const Look &look)
{
    QGroupBox *searchByBox = radioPair(look.searchBy, QStringLiteral("  ค้นหาโดย  "), byCode,
                                       joined(look.searchBy, "Code").constData(), QStringLiteral("รหัส"), byName,
                                       joined(look.searchBy, "Name").constData(), QStringLiteral("ชื่อ"),
                                       searchByGroup, this);
    QGroupBox *typeBox = radioPair(look.productType, look.productTypeCaption, parts,
                                   joined(look.productType, "Part").constData(), look.partCaption, services,
                                   joined(look.productType, "Service").constData(), QStringLiteral("2 บริการ"),
                                   productTypeGroup, this);
    searchBox = box(look.search, look.searchWidth);
    list = grid(look.list, {QStringLiteral("รหัส"), QStringLiteral("ชื่อ")});
    list->setColumnWidth(0, 110);
    list->setMinimumSize(look.listSize);
    // codeBox and nameBox exist only when the look names them; the code below checks codeBox for
    // null before using either box.
    if (look.codeBox) {
        codeBox = box(look.codeBox, 140, true);
        nameBox = box(look.nameBox, 300, true);
    }
    stockCaption = named(new QLabel(look.stockText), look.stockCaption);
    stock = numberBox(look.stock, true);
    quantityCaption = named(new QLabel(QStringLiteral("จำนวน")), look.quantityCaption);
    quantity = numberBox(look.quantity);
    price = numberBox(look.price);
    priceCaption = look.priceCaption;
    rate = numberBox(look.rate);
    rateCaption = look.rateCaption;
    total = numberBox(look.total, !habits.totalTakesFocus);
    saveButton = button(look.save, look.saveCaption);
    // The save button comes first; every button after it, cancel and the optional Refresh, emits
    // cancelClicked.
    QList<QPushButton *> buttons{saveButton, button(look.cancel, look.cancelCaption)};
    if (look.refresh)
        buttons.append(button(look.refresh, QStringLiteral("Refresh")));

    auto *choices = new QHBoxLayout;
    choices->addWidget(searchByBox);
    choices->addWidget(typeBox);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("รายการที่ค้นหา")));
    searchRow->addWidget(searchBox);
    searchRow->addStretch();
    auto *searchColumn = new QVBoxLayout;
    searchColumn->addLayout(choices);
    searchColumn->addLayout(searchRow);
    searchColumn->addWidget(list, 1);

    QList<std::pair<QLabel *, QLineEdit *>> rows;
    if (codeBox)
        rows << std::pair{new QLabel(QStringLiteral("รหัส")), codeBox} << std::pair{new QLabel(QStringLiteral("ชื่อ")), nameBox};
    rows << std::pair{stockCaption, stock} << std::pair{quantityCaption, quantity}
         << std::pair{new QLabel(priceCaption), price} << std::pair{new QLabel(rateCaption), rate}
         << std::pair{new QLabel(TotalCaption), total};
    auto *amounts = new QGridLayout;
    int row = 0;
    for (const auto &[caption, edit] : rows) {
        amounts->addWidget(caption, row, 0);
        amounts->addWidget(edit, row++, 1);
    }
    auto *buttonRow = new QHBoxLayout;
    for (QPushButton *b : buttons) {
        b->setMinimumWidth(90);
        buttonRow->addWidget(b);
    }
    buttonRow->addStretch();
    amounts->addLayout(buttonRow, row++, 0, 1, 2);
    amounts->setRowStretch(row, 1);

    auto *editor = new QHBoxLayout(this);
    editor->setContentsMargins(0, 0, 0, 0);
    editor->addLayout(searchColumn, 1);
    editor->addSpacing(12);
    editor->addLayout(amounts);

    connect(searchByGroup, &QButtonGroup::idClicked, this, &LineEditor::searchBy);
    // After a type change the stock boxes follow the first listed product's stock flag, whatever
    // product is picked.
    connect(productTypeGroup, &QButtonGroup::idClicked, this, [this] {
        readProductList();
        if (!productRows.isEmpty())
            showStockBoxes(productRows.first().cutStock);
    });
    connect(list, &QTableWidget::cellClicked, this, &LineEditor::listClicked);
    connect(saveButton, &QPushButton::clicked, this, &LineEditor::saveClicked);
    for (QPushButton *b : buttons.mid(1))
        connect(b, &QPushButton::clicked, this, &LineEditor::cancelClicked);
    // Only these boxes are filtered for Enter and focus; codeBox and nameBox are not.
    for (QLineEdit *edit : {searchBox, stock, quantity, price, rate, total})
        edit->installEventFilter(this);
}

void LineEditor::setStore(BillStore *billStore) { store = billStore; }

void LineEditor::setKind(const BillKind &billKind)
{
    kind = billKind;
    quantityCaption->setText(kind.isSale() ? QStringLiteral("จำนวน") : QStringLiteral("จำนวนนำเข้า"));
}

int LineEditor::searchByIndex() const { return searchByGroup->checkedId(); }

int LineEditor::productTypeIndex() const { return productTypeGroup->checkedId(); }

// Runs a read; a database error is shown and the step abandoned.
template <typename F>
bool LineEditor::guarded(F &&read)
{
    // Only DbError is caught and shown; any other exception goes on to the caller.
    try {
        read();
        return true;
    } catch (const DbError &error) {
        dialogs.error(error.text());
        return false;
    }
}

// ---- opening and closing -----------------------------------------------------------

void LineEditor::startNew()
{
    // setChecked below does not emit idClicked, so the list is read only once, at the end, already
    // set to code order and parts.
    m_mode = Mode::Adding;
    lineId = 0;
    forgetProduct();
    byCode->setChecked(true);
    parts->setChecked(true);
    for (QLineEdit *edit : {searchBox, codeBox, nameBox})
        if (edit)
            edit->clear();
    // The boxes start at 0 so that computeLine can read them before anything has been typed.
    for (QLineEdit *edit : {quantity, price, rate, total, stock})
        edit->setText(Zero);
    readProductList();
    focusField(searchBox);
}

void LineEditor::startEdit(const BillLine &line)
{
    m_mode = Mode::Editing;
    lineId = line.id;
    // An accessoryType of "1" checks services and anything else checks parts, matching the index
    // that line() writes back.
    byCode->setChecked(true);
    (line.accessoryType == One ? services : parts)->setChecked(true);
    readProductList();
    moveListTo(line.productNo);
    // The line's own product until another is picked, so that saving right away
    // rewrites the same product, counted in stock as its list row (or the line) says.
    QString cutStock = line.stockPost == 5 ? Zero : One;
    for (const ProductListRow &listed : productRows)
        if (listed.no.compare(line.productNo, Qt::CaseInsensitive) == 0)
            cutStock = listed.cutStock;
    product = ProductPick{line.productNo, line.productName, line.projType, line.unitName, cutStock, line.taxRate,
                          line.price};
    taxRate = line.taxRate;
    quantity->setText(numberText(line.qty));
    price->setText(numberText(line.price));
    rate->setText(numberText(line.discRate));
    // The total is recomputed from quantity, price and rate rather than taken from the stored
    // line.
    total->setText(numberText(lineTotal(line.qty, line.price, line.discRate)));
    showStock();
    // With boxes of its own for the product the search box is left for another one and
    // the quantity is what is changed; otherwise the search box shows the product.
    if (codeBox) {
        showPick();
        searchBox->clear();
        focusField(quantity);
    } else {
        searchBox->setText(line.productNo);
        focusField(searchBox);
    }
}

void LineEditor::finish()
{
    m_mode = Mode::Closed;
    lineId = 0;
    // codeBox and nameBox may be null, hence the check; the radio choices and the picked product
    // are left as they were.
    for (QLineEdit *edit : {searchBox, codeBox, nameBox, quantity, price, rate, total, stock})
        if (edit)
            edit->clear();
}

// ---- the product -------------------------------------------------------------------

void LineEditor::readProductList()
{
    productRows.clear();
    // Without a store, or on a read error, the list ends up empty; an index of -1 when nothing is
    // checked reads as type 0.
    if (store)
        guarded([this] { productRows = store->productsOfType(QString::number(std::max(0, productTypeIndex()))); });
    // Code or name order, as searched.
    const bool byNames = searchByIndex() == 1;
    // stable_sort keeps the store's order among equal codes or names.
    std::stable_sort(productRows.begin(), productRows.end(), [byNames](const ProductListRow &a, const ProductListRow &b) {
        return byNames ? a.name < b.name : a.no < b.no;
    });
    const QSignalBlocker quiet(list);
    list->clearContents();
    list->setRowCount(int(productRows.size()));
    for (int i = 0; i < productRows.size(); ++i) {
        setCell(list, i, 0, productRows[i].no);
        setCell(list, i, 1, productRows[i].name);
    }
    if (!productRows.isEmpty())
        list->setCurrentCell(0, 0);
}

void LineEditor::moveListTo(const QString &productNo)
{
    // Codes match regardless of letter case; a number not found leaves the selection where it was.
    for (int i = 0; i < productRows.size(); ++i)
        if (productRows[i].no.compare(productNo, Qt::CaseInsensitive) == 0) {
            const QSignalBlocker quiet(list);
            list->setCurrentCell(i, 0);
            return;
        }
}

void LineEditor::chooseProductType(int index)
{
    // Choosing the type already checked reads nothing; any other choice checks its button and
    // reads the list again.
    if (index == productTypeIndex())
        return;
    (index == 1 ? services : parts)->setChecked(true);
    readProductList();
}

void LineEditor::searchBy(int)
{
    // The list is reordered with the picked product still selected, and the box is emptied for a
    // search in the new order.
    readProductList();
    if (product)
        moveListTo(product->no);
    searchBox->clear();
    focusField(searchBox);
}

void LineEditor::searchEntered()
{
    const QString text = searchBox->text();
    // An empty box moves on to the quantity without searching and keeps any earlier pick.
    if (!text.isEmpty() && !search(text, searchByIndex() == 0, PickedFrom::Search))
        return; // left in the search box to be corrected
    // Leaving the box for the quantity needn't search a second time.
    const QScopedValueRollback entered(enteredSearch, true);
    focusField(quantity);
}

void LineEditor::listClicked(int row)
{
    if (row < 0 || row >= productRows.size())
        return;
    // A clicked row is looked up by its code, so pick receives the store's full product rather
    // than the row's two columns.
    const QString productNo = productRows[row].no;
    if (search(productNo, true, PickedFrom::List))
        focusField(quantity);
}

bool LineEditor::search(const QString &text, bool byCodes, PickedFrom from)
{
    if (!store)
        return false;
    // Boxes refused on the way take the focus: that is not the user leaving the box.
    const QScopedValueRollback busy(searching, true);
    std::optional<ProductPick> found;
    if (!guarded([&] { found = store->findProduct(text, byCodes); }))
        return false;
    if (!found) {
        // Nothing of the previous pick may go on the line under this search.
        forgetProduct();
        showStock();
        dialogs.information(QStringLiteral("ไม่พบสินค้า \"%1\"").arg(text));
        return false;
    }
    bool whole = false;
    // A type that is not a whole number is refused, and the previous pick stays in place.
    const int type = found->type.toInt(&whole);
    if (!whole) {
        dialogs.error(QStringLiteral("'%1' ไม่ใช่ตัวเลข").arg(found->type));
        return false;
    }
    // Parts and services have their own items; any other type the last one.
    chooseProductType(type == 0 ? 0 : 1);
    pick(*found, from);
    return true;
}

void LineEditor::pick(const ProductPick &picked, PickedFrom from)
{
    product = picked;
    // A lump-sum bill adds no tax: a product found by typing carries no rate there; one
    // taken from the list keeps the rate the list shows.
    taxRate = from == PickedFrom::Search && !kind.isVat() ? 0 : picked.taxRate;
    moveListTo(picked.no);
    showPick();
    // Only a new line resets the quantity to 1 and the rate to 0; an edited line keeps both and
    // takes the new product's price.
    if (m_mode == Mode::Adding) {
        quantity->setText(One);
        rate->setText(Zero);
    }
    price->setText(numberText(picked.listPrice));
    // The total is recomputed at once; if a box can't be read, the old total stays.
    computeLine();
    showStock();
}

void LineEditor::forgetProduct()
{
    product.reset();
    taxRate = 0;
}

void LineEditor::showPick()
{
    if (!product)
        return;
    if (codeBox) {
        codeBox->setText(product->no);
        nameBox->setText(product->name);
    } else {
        searchBox->setText(searchByIndex() == 1 ? product->name : product->no);
    }
}

void LineEditor::showStock()
{
    double onHand = 0;
    if (store && product)
        guarded([&] { onHand = store->stockOnHand(product->no); });
    stock->setText(numberText(onHand));
    // With no product the empty flag differs from "0", so the boxes stay visible and show 0.
    showStockBoxes(product ? product->cutStock : QString());
}

void LineEditor::showStockBoxes(const QString &cutStock)
{
    // Products not counted in stock have no stock figure to show.
    const bool counted = cutStock != Zero;
    stockCaption->setVisible(counted);
    stock->setVisible(counted);
}

// ---- the numbers -------------------------------------------------------------------

std::optional<double> LineEditor::numberIn(QLineEdit *box)
{
    // Each box is read with its own caption and range: the rate as a percent, the others as
    // amounts.
    if (box == quantity)
        return typedNumber(box, quantityCaption->text(), NumberRange::amount(), dialogs);
    if (box == rate)
        return typedNumber(box, rateCaption, NumberRange::percent(), dialogs);
    return typedNumber(box, box == price ? priceCaption : TotalCaption, NumberRange::amount(), dialogs);
}

bool LineEditor::computeLine()
{
    // Each read runs only if the one before it succeeded, so only the first unreadable box is
    // reported.
    const std::optional<double> q = numberIn(quantity);
    const std::optional<double> p = q ? numberIn(price) : std::nullopt;
    const std::optional<double> r = p ? numberIn(rate) : std::nullopt;
    if (!r)
        return false;
    // Quantity 2, price 100 and rate 5 give 200 less 10, that is 190.
    total->setText(numberText(lineTotal(*q, *p, *r)));
    return true;
}

void LineEditor::quantityEntered()
{
    // With priceAgainOnQuantity, Enter on the quantity restores the list price and clears the
    // discount, dropping earlier changes to both.
    if (habits.priceAgainOnQuantity) {
        rate->setText(Zero);
        price->setText(numberText(product ? product->listPrice : 0));
        computeLine();
    }
    focusField(price);
}

void LineEditor::rateEntered()
{
    // A failed computation leaves the focus where it is.
    if (computeLine())
        focusField(habits.totalTakesFocus ? static_cast<QWidget *>(total) : saveButton);
}

void LineEditor::focusQuantity() { focusField(quantity); }

std::optional<LineInput> LineEditor::line()
{
    // A product with an empty code counts as no product.
    if (!product || product->no.isEmpty()) {
        dialogs.information(NoProduct);
        focusField(searchBox);
        return std::nullopt;
    }
    // computeLine writes a fresh total first, so the total read below agrees with the other three
    // boxes.
    if (!computeLine())
        return std::nullopt;
    // Read back as every box is: a total too large for its column is refused.
    const std::optional<double> q = numberIn(quantity);
    const std::optional<double> p = q ? numberIn(price) : std::nullopt;
    const std::optional<double> r = p ? numberIn(rate) : std::nullopt;
    const std::optional<double> t = r ? numberIn(total) : std::nullopt;
    if (!t)
        return std::nullopt;
    LineInput line;
    // A new line always gets id 0, whatever lineId holds.
    line.lineId = m_mode == Mode::Editing ? lineId : 0;
    line.productNo = product->no;
    line.productName = product->name;
    line.productUnit = product->unit;
    line.productType = product->type;
    line.accessoryType = QString::number(std::max(0, productTypeIndex()));
    line.cutStock = product->cutStock;
    line.qty = *q;
    line.price = *p;
    line.discRate = *r;
    line.total = *t;
    // Lump-sum kinds mark the line "0"; VAT kinds leave the status empty.
    line.taxStatus = kind.isVat() ? QString() : Zero;
    line.taxRate = taxRate;
    return line;
}

// ---- keys --------------------------------------------------------------------------

bool LineEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Keys other than Enter keep their normal handling.
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return QWidget::eventFilter(watched, event);
        if (watched == searchBox)
            searchEntered();
        else if (watched == stock)
            focusField(quantity);
        else if (watched == quantity)
            quantityEntered();
        else if (watched == price)
            focusField(rate);
        else if (watched == rate)
            rateEntered();
        else if (watched == total)
            focusField(saveButton);
        else
            return QWidget::eventFilter(watched, event);
        // A handled Enter is consumed so it does not also reach the box.
        return true;
    }
    if (event->type() == QEvent::FocusOut && watched == searchBox && habits.searchOnLeave) {
        // Focus taken by a message box or another program, or moved by the editor itself,
        // is not the user leaving the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // The search on leaving runs only when every condition holds, so an empty, closed or
        // hidden editor never searches; its result is not used, and a product not found is only
        // reported.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !searching && !enteredSearch
            && m_mode != Mode::Closed && isVisible() && !searchBox->text().isEmpty())
            search(searchBox->text(), searchByIndex() == 0, PickedFrom::Search);
    }
    // Focus events always go on, so the box still loses its focus normally.
    return QWidget::eventFilter(watched, event);
}
