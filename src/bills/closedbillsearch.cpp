/*
 * Shows bill numbers around one number in a one-column table, read through the reader given to
 * setReader, and turns Enter, clicks and the back button into signals. showAround fills the table
 * with one page before the number and one page from it on. It marks an end as reached when that
 * page comes back short. Scrolling to the top or the bottom then calls extend, which reads one
 * more page past the first or last number. The numbers list mirrors the table row for row, so a
 * row maps straight back to its number.
 */
#include "bills/closedbillsearch.h"

#include "widgets/enterkeynavigator.h"
#include "widgets/formwidgets.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace formwidgets;

ClosedBillSearch::ClosedBillSearch(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("find_member"));
    auto *prompt = named(new QLabel(QStringLiteral("เลขใบสำคัญที่ต้องการค้นหา")), "Label5");
    searchBox = box("Edit6", 200);
    list = grid("DBGrid1", {QStringLiteral("เลขใบสำคัญ")});
    list->setMinimumSize(260, 200);
    back = button("Button1", QStringLiteral("กลับ"));
    back->setMinimumWidth(90);
    auto *row = new QHBoxLayout;
    row->addWidget(prompt);
    row->addWidget(searchBox);
    row->addWidget(back);
    row->addStretch();
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addLayout(row);
    page->addWidget(list, 1, Qt::AlignLeft);

    connect(back, &QPushButton::clicked, this, &ClosedBillSearch::backClicked);
    connect(list, &QTableWidget::cellClicked, this, &ClosedBillSearch::chooseRow);
    connect(list, &QTableWidget::cellDoubleClicked, this, &ClosedBillSearch::chooseRow);
    // Reaching the bottom asks for later rows and reaching the top asks for earlier ones; extend
    // itself ignores an end already reached.
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // The next rows of the list only when the user scrolls to the end.
        if (value == list->verticalScrollBar()->maximum())
            extend(false);
        else if (value == list->verticalScrollBar()->minimum())
            extend(true);
    });
    // Enter in the box or the table is caught here before the widget's own key handling sees it.
    searchBox->installEventFilter(this);
    list->installEventFilter(this);
}

void ClosedBillSearch::setReader(PageReader reader) { readPage = std::move(reader); }

bool ClosedBillSearch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == searchBox)
                emit numberTyped(searchBox->text());
            else
                chooseRow(list->currentRow());
            // Returning true consumes the key, so neither the box nor the table acts on it as
            // well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ClosedBillSearch::open(const QString &around)
{
    searchBox->clear();
    showAround(around);
    focusField(searchBox);
}

void ClosedBillSearch::focusSearch() { focusField(searchBox); }

void ClosedBillSearch::focusBack() { focusField(back); }

void ClosedBillSearch::showChosen(const QString &number)
{
    searchBox->setText(number);
    focusBack();
}

void ClosedBillSearch::chooseRow(int row)
{
    // A row outside the numbers, such as -1 when no row is current, emits nothing.
    if (row >= 0 && row < numbers.size())
        emit numberChosen(numbers[row]);
}

void ClosedBillSearch::showAround(const QString &around)
{
    if (!readPage)
        return;
    const QStringList earlier = readPage(around, true);
    const QStringList later = readPage(around, false);
    // A page shorter than PageSize means nothing lies beyond it in that direction, so that end
    // stops asking for more.
    atStart = earlier.size() < PageSize;
    atEnd = later.size() < PageSize;
    numbers = earlier + later;
    // Refilling and selecting must not emit cell or scroll signals, which would choose a number or
    // extend the list mid-update.
    const QSignalBlocker quiet(list);
    const QSignalBlocker quietBar(list->verticalScrollBar());
    list->setRowCount(int(numbers.size()));
    for (int i = 0; i < numbers.size(); ++i)
        setCell(list, i, 0, numbers[i]);
    if (numbers.isEmpty())
        return;
    // The first later number is the one at `around`; with 3 earlier and 0 later numbers, the row
    // is clamped to 2, the last.
    const int chosen = int(qMin(earlier.size(), numbers.size() - 1));
    list->setCurrentCell(chosen, 0);
    list->scrollTo(list->model()->index(chosen, 0), QAbstractItemView::PositionAtCenter);
}

void ClosedBillSearch::extend(bool earlier)
{
    if (!readPage || numbers.isEmpty() || (earlier ? atStart : atEnd))
        return;
    QStringList page = readPage(earlier ? numbers.first() : numbers.last(), earlier);
    // A later page is read from the last number itself, so that number comes back again and is
    // dropped; a full page is then PageSize - 1.
    if (!earlier)
        page.removeAll(numbers.last());
    (earlier ? atStart : atEnd) = page.size() < (earlier ? PageSize : PageSize - 1);
    if (page.isEmpty())
        return;
    const QSignalBlocker quiet(list);
    const QSignalBlocker quietBar(list->verticalScrollBar());
    const int at = earlier ? 0 : list->rowCount();
    // The row at the top of the view stays there while rows come in above it.
    const int topRow = list->rowAt(0);
    const int current = list->currentRow();
    // Rows go into the model and into numbers at the same place, so the two stay aligned.
    list->model()->insertRows(at, int(page.size()));
    for (int i = 0; i < page.size(); ++i) {
        numbers.insert(at + i, page[i]);
        setCell(list, at + i, 0, page[i]);
    }
    // Rows added at the top push the selection and the view down by the page's size, so both are
    // moved by that amount; rows added at the bottom move neither.
    if (earlier) {
        const int shift = int(page.size());
        if (current >= 0)
            list->setCurrentCell(current + shift, 0);
        list->scrollTo(list->model()->index(qMax(topRow, 0) + shift, 0), QAbstractItemView::PositionAtTop);
    }
}
