#include "registers/tfind_product_code.h"

#include "widgets/appcontext.h"
#include "common/clock.h"
#include "common/dialogs.h"
#include "common/displayformat.h"
#include "data/dberror.h"
#include "printouts/report/preview.h"
#include "registers/productreport.h"

#include <QAbstractTableModel>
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

// The result list in the grid's columns: code, name, stock figure, unit, cost price,
// sell price, group. Replaced as a whole by every search.
class ProductFinderListModel final : public QAbstractTableModel
{
public:
    enum Column { Code, Name, Stock, Unit, Cost, Sell, Group, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setProducts(QList<FoundProduct> found)
    {
        beginResetModel();
        rows = std::move(found);
        endResetModel();
    }
    const QList<FoundProduct> &products() const { return rows; }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= rows.size())
            return {};
        const FoundProduct &product = rows.at(index.row());
        const bool number = index.column() == Stock || index.column() == Cost || index.column() == Sell;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
        if (role != Qt::DisplayRole)
            return {};
        switch (index.column()) {
        case Code: return product.no;
        case Name: return product.name;
        case Stock: return product.stock ? QString::number(*product.stock, 'g', 15) : QString();
        case Unit: return product.unit;
        case Cost: return FormatNumber(product.costPrice, Fmt::Money);
        case Sell: return FormatNumber(product.sellPrice, Fmt::Money);
        case Group: return product.group;
        }
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        static const QStringList titles{QStringLiteral("รหัส"),    QStringLiteral("ชื่อ"),
                                        QStringLiteral("จำนวนคงเหลือ"), QStringLiteral("หน่วยนับ"),
                                        QStringLiteral("ราคาทุน"), QStringLiteral("ราคาขาย"),
                                        QStringLiteral("กลุ่ม")};
        return titles.value(section);
    }

private:
    QList<FoundProduct> rows;
};

namespace {

const QString DesignCaption = QStringLiteral(" ค้นหาสินค้า อะไหล่ บริการ");

// The prompt of each search kind, in button order.
const QStringList Prompts{QStringLiteral("ชื่อ ที่ต้องการค้นหา"),     QStringLiteral("ส่วนหนึ่งของชื่อ ที่ต้องการค้นหา"),
                          QStringLiteral("รหัส ที่ต้องการค้นหา"),     QStringLiteral("ส่วนหนึ่งของรหัส ที่ต้องการค้นหา"),
                          QStringLiteral("กลุ่ม ที่ต้องการค้นหา"),    QStringLiteral("ทั้งหมด")};

QToolButton *toolButton(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumWidth(72);
    return button;
}

// A titled box of radio buttons side by side; each button's id is its position.
QButtonGroup *choice(QWidget *parent, QGroupBox *&box, const char *name, const QString &title,
                     const QStringList &items)
{
    box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    auto *group = new QButtonGroup(parent);
    group->setObjectName(QString::fromLatin1(name));
    auto *layout = new QHBoxLayout(box);
    for (int id = 0; id < items.size(); ++id) {
        auto *button = new QRadioButton(items[id], box);
        button->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(id));
        group->addButton(button, id);
        layout->addWidget(button);
    }
    layout->addStretch();
    return group;
}

// The busy cursor for as long as a search runs.
struct BusyCursor
{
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
    RadioGroup1 = choice(this, kindBox, "RadioGroup1", QStringLiteral(" ค้นหาโดย "),
                         {QStringLiteral("1. ชื่อ"), QStringLiteral("2. ส่วนของชื่อ"), QStringLiteral("3. รหัส"),
                          QStringLiteral("4. ส่วนของรหัส"), QStringLiteral("5. กลุ่ม"), QStringLiteral("6. ทั้งหมด")});
    RadioGroup2 = choice(this, orderBox, "RadioGroup2", QStringLiteral(" จัด เรียงโดย  "),
                         {QStringLiteral("ชื่อ"), QStringLiteral("รหัส")});
    RadioGroup1->button(int(Kind::Name))->setChecked(true);
    RadioGroup2->button(int(Order::ByName))->setChecked(true);

    list = new ProductFinderListModel(this);
    DBGrid2 = new QTableView(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setModel(list);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid2->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    DBGrid2->verticalHeader()->hide();
    QHeaderView *columns = DBGrid2->horizontalHeader();
    const QList<int> widths{110, 260, 100, 80, 100, 100, 70};
    for (int column = 0; column < widths.size(); ++column)
        columns->resizeSection(column, widths[column]);
    columns->setSectionResizeMode(ProductFinderListModel::Name, QHeaderView::Stretch);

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

    RadioGroup1->button(int(Kind::Name))->setChecked(true);
    SpeedButton8->setEnabled(false);
    Edit1->setFocus();
    try {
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
    list->setProducts({});
    try {
        list->setProducts(store->search(Kind(RadioGroup1->checkedId()), Edit1->text(),
                                        Order(RadioGroup2->checkedId())));
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
}

void Tfind_product_code::Edit1ReturnPressed() { search(); }

void Tfind_product_code::RadioGroup1Click(int kind)
{
    const QString prompt = Prompts.value(kind);
    Label1->setText(prompt);
    SpeedButton8->setEnabled(true);
    setWindowTitle(QStringLiteral("รายการ ") + prompt);
    search();
    Edit1->setFocus();
}

void Tfind_product_code::RadioGroup2Click() { search(); }

void Tfind_product_code::DBGrid2CellClick(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const FoundProduct &product = list->products().at(index.row());
    switch (index.column()) {
    case ProductFinderListModel::Name: Edit1->setText(product.name); break;
    case ProductFinderListModel::Group: Edit1->setText(product.group); break;
    default: Edit1->setText(product.no); break;
    }
    Edit1->setFocus();
}

void Tfind_product_code::DBGrid2DblClick(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    Edit1->setText(list->products().at(index.row()).name);
    Edit1->setFocus();
    search();
}

void Tfind_product_code::SpeedButton8Click()
{
    report::Report productReport = productreport::build(list->products(), context.clock.now());
    context.preview.show(productReport);
}

void Tfind_product_code::SpeedButton2Click() { close(); }

void Tfind_product_code::closeEvent(QCloseEvent *event)
{
    list->setProducts({});
    store.reset(); // closes the connection
    event->accept();
}
