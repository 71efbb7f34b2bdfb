#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;
class QTableWidget;

// The bill-number search of the bill editing window (page "find_member"): a box for
// the number's beginning and the kind's bill numbers in order around a bill, read a page
// at a time, further pages as the list is scrolled to either end. What a number typed
// or chosen shows is the window's.
class ClosedBillSearch : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PageSize = 100;
    // Up to PageSize numbers just before `bound`, or from `bound` on, in number order.
    using PageReader = std::function<QStringList(const QString &bound, bool earlier)>;

    explicit ClosedBillSearch(QWidget *parent = nullptr);
    void setReader(PageReader reader);

    // The search box emptied and the list read around the number, which is selected.
    void open(const QString &around);
    // The list read around the number again, with the number selected.
    void showAround(const QString &number);
    // The number chosen shown in the box, and "กลับ" focused.
    void showChosen(const QString &number);
    void focusSearch();
    void focusBack();

signals:
    // Enter in the search box.
    void numberTyped(const QString &text);
    // A row clicked, double-clicked or entered.
    void numberChosen(const QString &number);
    void backClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void extend(bool earlier);
    void chooseRow(int row);

    PageReader readPage;
    QStringList numbers;
    bool atStart = true;
    bool atEnd = true;
    QLineEdit *searchBox;
    QTableWidget *list;
    QPushButton *back;
};
