/*
 * Test helpers for the bill entry window: constants naming demo rows, a Tables class that writes
 * and reads the database over its own connection, and a wrapper that drives a Tfill window by
 * widget object names. Each Tables method builds a fresh Statement, binds named parameters and
 * executes or opens it; the readers flatten rows into pipe-joined strings so a test can compare
 * whole rows at once. BasicFillWindow creates, shows and activates the window, then offers small
 * find, type, enter and click steps that chooseParty and addLine chain in the order the window's
 * Enter-driven flow expects.
 */
#pragma once

#include "bills/tfill.h"
#include "common/thaitext.h"
#include "data/statement.h"
#include "support/windowcontext.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace fillfixture {

// Demo rows of the installer used by the bill tests.
const QString Car = QStringLiteral("กข 1234 กทม");
const QString CarOwner = QStringLiteral("สมชาย ใจดี");
const QString Aircon = QStringLiteral("SN-AC-778812");
const QString Supplier = QStringLiteral("S0001");
const QString Oil = QStringLiteral("P001");     // part, counted in stock, sells 890, buys 650, tax 7
const QString Labour = QStringLiteral("S001");  // service, not counted, sells 200, tax 7
const QString FirstEmployee = QStringLiteral("มานพ ช่างดี");
const QString SecondEmployee = QStringLiteral("สุดา ขยันงาน");

// Rows written and read straight in the tables, as another window of the program would.
class Tables
{
public:
    // The connection has its own name and is owned here, so it lives exactly as long as this
    // object and works apart from the window's own connection.
    explicit Tables(TestDatabase &database) : connection(database.connect(QStringLiteral("bill-tables"))) {}

    // The reference stays valid only while this Tables object exists.
    Connection &db() { return *connection; }

    void setBaseStock(const QString &productNo, double quantity)
    {
        // If no product has this number, no row changes.
        Statement q(*connection);
        q << QStringLiteral(" update product set pro_total = :ptotal where pro_no = :pno ");
        q.bind(QStringLiteral(":ptotal"), quantity).bind(QStringLiteral(":pno"), productNo);
        q.execute();
    }

    // The form printed bills take: "0" delivery note, "1" tax invoice, "2" set.
    void setBillForm(const QString &billDefault)
    {
        // There is no where clause, so every row of sys_sys gets the form.
        Statement q(*connection);
        q << QStringLiteral(" update sys_sys set bill_default = :pbill_default ");
        q.bind(QStringLiteral(":pbill_default"), billDefault);
        q.execute();
    }

    // One header row for heldHeader; the app date starts as thai::EmptyDate() so a header without
    // one still binds a value.
    struct Held
    {
        QString billNo;
        QString partyNo;
        QString saleNo;
        double discount = 0;
        QString status, addIn, damage, remarks;
        QDate appDate = thai::EmptyDate();
    };

    void heldHeader(const Held &h, bool stockIn = false)
    {
        // Goes to g_buy when stockIn is set, else g_sale; the bill date is fixed and total, vat
        // and grand_total are not written.
        Statement q(*connection);
        q << (stockIn ? QStringLiteral(" insert into g_buy ") : QStringLiteral(" insert into g_sale "))
          << QStringLiteral(" (bill_no, bill_date, cust_no, sale_no, discount, status, add_in, damage, app_date, rem) ")
          << QStringLiteral(" values (:pbill_no, :pbill_date, :pcust_no, :psale_no, :pdiscount, :pstatus, :padd_in, ")
          << QStringLiteral(" :pdamage, :papp_date, :prem) ");
        q.bind(QStringLiteral(":pbill_no"), h.billNo)
            .bind(QStringLiteral(":pbill_date"), QDate(2026, 12, 1))
            .bind(QStringLiteral(":pcust_no"), h.partyNo)
            .bind(QStringLiteral(":psale_no"), h.saleNo)
            .bind(QStringLiteral(":pdiscount"), h.discount)
            .bind(QStringLiteral(":pstatus"), h.status)
            .bind(QStringLiteral(":padd_in"), h.addIn)
            .bind(QStringLiteral(":pdamage"), h.damage)
            .bind(QStringLiteral(":papp_date"), h.appDate)
            .bind(QStringLiteral(":prem"), h.remarks);
        q.execute();
    }

    // Defaults give one unit, accessory type "0" and a line that posts to stock.
    struct Line
    {
        QString productNo;
        QString productName;
        double qty = 1;
        double price = 0;
        double taxRate = 0;
        QString accessoryType = QStringLiteral("0");
        int stockPost = 1;
    };

    void heldLine(const QString &billNo, const QString &partyNo, const Line &l, bool stockIn = false)
    {
        // Goes to instock when stockIn is set, else outstock; discount is always 0, fg_clear
        // always "1", and total is qty times price, so qty 2 at 890 saves 1780.
        Statement q(*connection);
        q << (stockIn ? QStringLiteral(" insert into instock ") : QStringLiteral(" insert into outstock "))
          << QStringLiteral(" (bill_no, bill_date, cust_no, accessory_no, accessory_name, accessory_type, qty, price, ")
          << QStringLiteral(" disc_rate, tax_rate, total, fg_clear, stk_post) ")
          << QStringLiteral(" values (:pbill_no, :pbill_date, :pcust_no, :paccessory_no, :paccessory_name, ")
          << QStringLiteral(" :paccessory_type, :pqty, :pprice, :pdisc_rate, :ptax_rate, :ptotal, :pfg_clear, :pstk_post) ");
        q.bind(QStringLiteral(":pbill_no"), billNo)
            .bind(QStringLiteral(":pbill_date"), QDate(2026, 12, 1))
            .bind(QStringLiteral(":pcust_no"), partyNo)
            .bind(QStringLiteral(":paccessory_no"), l.productNo)
            .bind(QStringLiteral(":paccessory_name"), l.productName)
            .bind(QStringLiteral(":paccessory_type"), l.accessoryType)
            .bind(QStringLiteral(":pqty"), l.qty)
            .bind(QStringLiteral(":pprice"), l.price)
            .bind(QStringLiteral(":pdisc_rate"), 0.0)
            .bind(QStringLiteral(":ptax_rate"), l.taxRate)
            .bind(QStringLiteral(":ptotal"), l.qty * l.price)
            .bind(QStringLiteral(":pfg_clear"), QStringLiteral("1"))
            .bind(QStringLiteral(":pstk_post"), l.stockPost);
        q.execute();
    }

    // Every line of a line table as "bill_no|accessory_no|qty|price|disc_rate|total|
    // tax_status|tax_rate|stk_post|fg_clear|accessory_type", in the order saved.
    QStringList lines(const QString &table = QStringLiteral("outstock"))
    {
        // The table name is pasted into the SQL, so it must name a line table with all these
        // columns.
        Statement q(*connection);
        q << QStringLiteral(" select bill_no, accessory_no, qty, price, disc_rate, total, tax_status, tax_rate, ")
          << QStringLiteral(" stk_post, fg_clear, accessory_type from ") + table + QStringLiteral(" order by bill_id ");
        q.open();
        QStringList rows;
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < 11; ++i) {
                const QVariant v = q.value(i);
                // Columns 2 to 8 except tax_status go through QString::number, so a stored 890.00
                // reads "890" and 1.0 reads "1", making rows comparable as text.
                values.append(i >= 2 && i <= 8 && i != 6 ? QString::number(v.toDouble()) : v.toString());
            }
            rows.append(values.join(QLatin1Char('|')));
        }
        return rows;
    }

    // Every header of a header table as "bill_no|cust_no|total|discount|vat|grand_total|
    // sale_no|status|add_in|damage|app_date|rem".
    QStringList headers(const QString &table = QStringLiteral("g_sale"))
    {
        // As with lines, the table name is pasted in and must be a header table with these
        // columns.
        Statement q(*connection);
        q << QStringLiteral(" select bill_no, cust_no, total, discount, vat, grand_total, sale_no, status, add_in, ")
          << QStringLiteral(" damage, app_date, rem from ") + table + QStringLiteral(" order by bill_id ");
        q.open();
        QStringList rows;
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < 12; ++i) {
                const QVariant v = q.value(i);
                // Money columns are normalised as numbers; app_date is written as ISO text, and a
                // date that is not valid gives an empty field.
                if (i >= 2 && i <= 5)
                    values.append(QString::number(v.toDouble()));
                else if (i == 10)
                    values.append(v.toDate().toString(Qt::ISODate));
                else
                    values.append(v.toString());
            }
            rows.append(values.join(QLatin1Char('|')));
        }
        return rows;
    }

    QString numberRecord(const QString &field)
    {
        // The field name is pasted into the SQL; only the first row of que is read, and an empty
        // string comes back when there is none.
        Statement q(*connection);
        q << QStringLiteral(" select ") + field + QStringLiteral(" from que ");
        q.open();
        return q.next() ? q.value(0).toString() : QString();
    }

private:
    std::unique_ptr<Connection> connection;
};

// The bill entry window of one kind over a test database, shown and active.
template <typename Services = WindowContext>
struct BasicFillWindow
{
    // services is built first, so its context exists before the window takes it.
    BasicFillWindow(TestDatabase &database, const QString &billMode, MenuControl *mainWindow = nullptr)
        : services(database, mainWindow)
    {
        window = new Tfill(services.context, BillKind::fromMode(billMode));
        window->show();
        QApplication::setActiveWindow(window);
        // False when the window does not become active within the wait, letting a test check it
        // before sending keys.
        activated = QTest::qWaitForWindowActive(window);
    }
    // If the window was already destroyed, the QPointer is null and the delete does nothing.
    ~BasicFillWindow() { delete window.data(); }

    template <typename T = QWidget>
    T *find(const char *name) const
    {
        // Searches all descendants by object name and gives null when none matches or the type
        // differs.
        return window->findChild<T *>(QString::fromLatin1(name));
    }
    QLineEdit *edit(const char *name) const { return find<QLineEdit>(name); }
    QString text(const char *name) const
    {
        // Tries a line edit, then a label, then a button; only a combo box is left, and its
        // pointer is used unchecked, so the name must exist.
        if (QLineEdit *e = edit(name))
            return e->text();
        if (QLabel *l = find<QLabel>(name))
            return l->text();
        if (QAbstractButton *b = find<QAbstractButton>(name))
            return b->text();
        return find<QComboBox>(name)->currentText();
    }
    // isHidden reads only this widget's own flag, not whether a parent is hidden; the widget must
    // exist.
    bool shown(const char *name) const { return !find(name)->isHidden(); }
    bool click(const char *name) const
    {
        QAbstractButton *b = find<QAbstractButton>(name);
        // A missing, hidden or disabled button is not clicked and gives false, so a test can tell
        // the button was not usable.
        if (!b || b->isHidden() || !b->isEnabled())
            return false;
        b->click();
        return true;
    }
    // As typed: the box's text replaced.
    void type(const char *name, const QString &value) const
    {
        QLineEdit *box = edit(name);
        // Focus comes first so handlers tied to focus see the box as the user's current one.
        box->setFocus();
        box->selectAll();
        box->insert(value);
    }
    // The key goes straight to the named widget, wherever focus is.
    void enter(const char *name) const { QTest::keyClick(find(name), Qt::Key_Return); }
    QString focused() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    // The object name of the current page of the stacked widget PageControl1.
    QString page() const { return find<QStackedWidget>("PageControl1")->currentWidget()->objectName(); }
    void clickRow(const char *gridName, int row) const
    {
        auto *grid = find<QTableWidget>(gridName);
        // visualRect is in viewport coordinates, so the click lands in the middle of column 0 of
        // that row.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 0)).center());
    }
    // The cells of a grid, row by row, "cell|cell|...".
    QStringList rows(const char *gridName) const
    {
        auto *grid = find<QTableWidget>(gridName);
        QStringList all;
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->columnCount(); ++c)
                cells.append(grid->item(r, c) ? grid->item(r, c)->text() : QString());
            all.append(cells.join(QLatin1Char('|')));
        }
        return all;
    }

    // Finds the party by code from Edit1 and takes it.
    void chooseParty(const QString &code) const
    {
        // Enter looks the code up before Button1 takes the result; the click's result is not
        // checked.
        type("Edit1", code);
        enter("Edit1");
        click("Button1");
    }

    // Adds a line through the editor: product by code, then quantity, price and
    // discount with Enter from box to box, and saves it.
    void addLine(const QString &productNo, const QString &quantity, const QString &price = {},
                 const QString &discount = {}) const
    {
        // Each box gets Enter in turn so focus moves on as a user's would; an empty price or
        // discount leaves that box's text as the window set it, but Enter is still pressed, and
        // MaskEdit11 is only entered before Button8 saves.
        click("Button10");
        type("Edit7", productNo);
        enter("Edit7");
        type("MaskEdit8", quantity);
        enter("MaskEdit8");
        if (!price.isEmpty())
            type("MaskEdit9", price);
        enter("MaskEdit9");
        if (!discount.isEmpty())
            type("MaskEdit13", discount);
        enter("MaskEdit13");
        enter("MaskEdit11");
        click("Button8");
    }

    // Declared before window, so it is constructed first; the destructor body deletes the window
    // while services is still alive.
    Services services;
    QPointer<Tfill> window;
    // Set once by the constructor from the activation wait.
    bool activated = false;
};

using FillWindow = BasicFillWindow<>;

} // namespace fillfixture
