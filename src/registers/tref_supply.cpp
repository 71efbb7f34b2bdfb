#include "registers/tref_supply.h"

#include "common/appstate.h"
#include "data/schema.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString Cash = QStringLiteral("สด");

int columnWidth(const char *column)
{
    const schema::Column *c = schema::find(QStringLiteral("supply"))->column(QString::fromLatin1(column));
    return c ? c->length : 0;
}

} // namespace

TRef_Supply::TRef_Supply(AppContext &context, QWidget *parent)
    : RegisterOf(context, QStringLiteral(" ทะเบียนผู้ขาย"), QStringLiteral("รหัสผู้ขาย"), QStringLiteral("ชื่อผู้ขาย"),
                 QStringLiteral("( ไม่เกิน 5 หลัก )"), parent)
{
    setObjectName(QStringLiteral("TRef_Supply"));
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);

    // A box takes no more than its column holds, and the key and name no more than
    // they are meant to show, whichever is less.
    limit(Edit2, std::min(5, columnWidth("cust_no")), QStringLiteral("รหัสผู้ขาย"));
    limit(Edit3, std::min(50, columnWidth("cust_name")), QStringLiteral("ชื่อผู้ขาย"));
    limit(Edit4, columnWidth("cust_add1"), QStringLiteral("ที่อยู่"));
    limit(Edit5, columnWidth("cust_add2"), QStringLiteral("ที่อยู่"));
    limit(Edit6, columnWidth("cust_add4"), QStringLiteral("จังหวัด"));
    limit(Edit7, std::min(5, columnWidth("cust_zip")), QStringLiteral("รหัสไปรษณีย์"));
    limit(Edit8, columnWidth("cust_tel"), QStringLiteral("โทร."));
    limit(Edit9, columnWidth("cust_fax"), QStringLiteral("Fax"));
    limit(Edit10, std::min(40, columnWidth("cust_group")), QStringLiteral("เกรด"));

    ComboBox1 = new QComboBox(Tabsheet1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->addItem(Cash);
    ComboBox1->hide();
    ComboBox1->setEnabled(false);

    Edit10->setFixedWidth(40);
    Edit9->setMinimumWidth(220);
    addField(7, QStringLiteral("Fax"), Edit9);
    addField(8, QStringLiteral("เกรด"), Edit10, new QLabel(QStringLiteral("( 1 หลัก )"), Tabsheet1));
}

TRef_Supply::~TRef_Supply() = default;

void TRef_Supply::fillBoxes(const Supplier &shown, bool any)
{
    Edit2->setText(shown.no);
    Edit3->setText(shown.name);
    Edit4->setText(shown.address1);
    Edit5->setText(shown.address2);
    Edit6->setText(shown.province);
    Edit7->setText(shown.zip);
    Edit8->setText(shown.tel);
    Edit9->setText(shown.fax);
    Edit10->setText(shown.grade);
    ComboBox1->setCurrentText(shown.credit);
    if (any) {
        context.state.LastCustNo = shown.no;
        context.state.LastCustName = shown.name;
    }
}

std::optional<Supplier> TRef_Supply::typed()
{
    return Supplier{Edit2->text(), Edit3->text(), Edit4->text(), Edit5->text(), Edit6->text(),
                    Edit7->text(), Edit8->text(), Edit9->text(), ComboBox1->currentText(), Edit10->text()};
}

void TRef_Supply::saved(const Supplier &supplier, bool adding)
{
    if (adding) {
        // The bill window's search finds the supplier just added.
        context.state.LastCustNo = supplier.no;
        context.state.LastCustName = supplier.name;
    }
}

void TRef_Supply::newRecordDefaults() { ComboBox1->setCurrentText(Cash); }
