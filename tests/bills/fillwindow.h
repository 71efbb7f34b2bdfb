#pragma once

#include "bills/tfill.h"
#include "support/billfixture.h"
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

#include <functional>

namespace fillwindow {

// Demo rows of the installer used by the bill tests.
const QString Car = QStringLiteral("กข 1234 กทม");
const QString CarOwner = QStringLiteral("สมชาย ใจดี");
const QString Aircon = QStringLiteral("SN-AC-778812");
const QString Supplier = QStringLiteral("S0001");
const QString Oil = QStringLiteral("P001");     // part, counted in stock, sells 890, buys 650, tax 7
const QString Labour = QStringLiteral("S001");  // service, not counted, sells 200, tax 7
const QString FirstEmployee = QStringLiteral("มานพ ช่างดี");
const QString SecondEmployee = QStringLiteral("สุดา ขยันงาน");

// The bill entry window of one kind over a test database, shown and active.
template <typename Services = WindowContext>
struct BasicFillWindow
{
    BasicFillWindow(TestDatabase &database, const QString &billMode, MenuControl *mainWindow = nullptr)
        : services(database, mainWindow)
    {
        window = new Tfill(services.context, BillKind::fromMode(billMode));
        // The payment dialog is shown and handed to `pay`, which acts on it as the user
        // would; one it leaves open is cancelled (Esc).
        window->runPaymentDialog = [this](ClosingPaymentDialog &dialog) {
            ++paymentDialogs;
            dialog.show();
            QApplication::setActiveWindow(&dialog);
            if (!QTest::qWaitForWindowActive(&dialog))
                qWarning("the payment dialog did not become active");
            pay(dialog);
            if (dialog.isVisible())
                QTest::keyClick(&dialog, Qt::Key_Escape);
            return dialog.result();
        };
        window->show();
        QApplication::setActiveWindow(window);
        activated = QTest::qWaitForWindowActive(window);
    }
    ~BasicFillWindow() { delete window.data(); }

    template <typename T = QWidget>
    T *find(const char *name) const
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }
    QLineEdit *edit(const char *name) const { return find<QLineEdit>(name); }
    QString text(const char *name) const
    {
        if (QLineEdit *e = edit(name))
            return e->text();
        if (QLabel *l = find<QLabel>(name))
            return l->text();
        if (QAbstractButton *b = find<QAbstractButton>(name))
            return b->text();
        return find<QComboBox>(name)->currentText();
    }
    bool shown(const char *name) const { return !find(name)->isHidden(); }
    bool click(const char *name) const
    {
        QAbstractButton *b = find<QAbstractButton>(name);
        if (!b || b->isHidden() || !b->isEnabled())
            return false;
        b->click();
        return true;
    }
    // As typed: the box's text replaced.
    void type(const char *name, const QString &value) const
    {
        QLineEdit *box = edit(name);
        box->setFocus();
        box->selectAll();
        box->insert(value);
    }
    void enter(const char *name) const { QTest::keyClick(find(name), Qt::Key_Return); }
    QString focused() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    QString page() const { return find<QStackedWidget>("PageControl1")->currentWidget()->objectName(); }
    void clickRow(const char *gridName, int row) const
    {
        auto *grid = find<QTableWidget>(gridName);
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
        type("Edit1", code);
        enter("Edit1");
        click("Button1");
    }

    // Adds a line through the editor: product by code, then quantity, price and
    // discount with Enter from box to box, and saves it.
    void addLine(const QString &productNo, const QString &quantity, const QString &price = {},
                 const QString &discount = {}) const
    {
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

    Services services;
    QPointer<Tfill> window;
    bool activated = false;
    // What the user does in the payment dialog of closing or of a deposit: by default
    // Enter, which takes the full amount in cash.
    std::function<void(ClosingPaymentDialog &)> pay = [](ClosingPaymentDialog &dialog) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, Qt::Key_Return);
    };
    int paymentDialogs = 0; // how many were shown
};

using FillWindow = BasicFillWindow<>;

} // namespace fillwindow
