/*
 * Builds and drives the register window's search page, the second page of PageControl1 beside the
 * record page Tabsheet1. buildSearchPage makes the code/name choice, the search box, the back
 * button and a grid over a PagedTableModel. searchClick switches to the page and hands the model a
 * reader over the store's keyset list, and locateInGrid finds the shown record among the rows read
 * so far, or starts the list again at its key. searchEnter, gridCellClick and the grid's
 * current-row signal all lead to showRecord, so the record page follows what is found or chosen.
 */
#include "registers/registerform.h"

#include "common/dialogs.h"
#include "data/dberror.h"
#include "widgets/appcontext.h"
#include "widgets/pagedtablemodel.h"
#include "widgets/enterkeynavigator.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

// The register window's search page: a record found by the beginning of its code or
// name, and a grid of the records in key order read a page at a time.

namespace {

template <typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

void RegisterForm::buildSearchPage()
{
    searchPage = named(new QWidget, description.searchPage);
    RadioGroup1 = named(new QGroupBox(QStringLiteral("  ค้นหาโดย  ")), "RadioGroup1");
    byCode = named(new QRadioButton(description.choices.value(0)), description.choiceNames.value(0));
    byName = named(new QRadioButton(description.choices.value(1)), description.choiceNames.value(1));
    (description.searchByCode ? byCode : byName)->setChecked(true);
    // The group gives the code choice id 0 and the name choice id 1; its idClicked signal,
    // connected below, calls choiceClick.
    auto *choices = new QButtonGroup(this);
    choices->addButton(byCode, 0);
    choices->addButton(byName, 1);
    auto *choiceRow = new QHBoxLayout(RadioGroup1);
    choiceRow->addWidget(byCode);
    choiceRow->addWidget(byName);
    Label45 = named(new QLabel(description.searchByCode ? description.codePrompt : description.namePrompt), "Label45");
    searchBox = named(new QLineEdit, description.searchBox);
    searchBox->setMinimumWidth(220);
    // The form's own eventFilter sees the search box's events.
    searchBox->installEventFilter(this);
    backButton = named(new QPushButton(description.backCaption), description.backButton);

    // Two grid columns: the row's first value (the code) and its second (the name), under the
    // first two gridTitles.
    gridRows = new PagedTableModel(
        {{description.gridTitles.value(0), [](const Row &row) { return row.value(0).toString(); }},
         {description.gridTitles.value(1), [](const Row &row) { return row.value(1).toString(); }}},
        this);
    // Database errors raised while the model reads pages are shown as an error message.
    gridRows->setErrorHandler([this](const DbError &error) { context.dialogs.error(error.text()); });
    grid = named(new QTableView, description.grid);
    grid->setModel(gridRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setTabKeyNavigation(false); // Tab goes on to the next control
    grid->verticalHeader()->hide();
    grid->setColumnWidth(0, 170);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setMinimumSize(460, 240);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(RadioGroup1);
    auto *prompt = new QVBoxLayout;
    prompt->addWidget(Label45);
    prompt->addWidget(searchBox);
    searchRow->addLayout(prompt);
    searchRow->addWidget(backButton, 0, Qt::AlignBottom);
    searchRow->addStretch();
    auto *layout = new QVBoxLayout(searchPage);
    layout->addLayout(searchRow);
    layout->addWidget(grid, 1);
    PageControl1->addWidget(searchPage);

    connect(choices, &QButtonGroup::idClicked, this, &RegisterForm::choiceClick);
    connect(backButton, &QPushButton::clicked, this, &RegisterForm::backClick);
    connect(grid, &QTableView::clicked, this,
            [this](const QModelIndex &index) { gridCellClick(index.row(), index.column()); });
    // Moving in the grid with the keyboard moves to that record too.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &index) {
                // Browsing from the grid happens only in the normal mode, so a keyboard move while
                // adding or editing never replaces the boxes being typed into.
                if (index.isValid() && m_mode == QLatin1String("normal"))
                    showRecord(gridRows->rowAt(index.row()));
            });
}

// ---- search page ---------------------------------------------------------------

void RegisterForm::searchClick()
{
    PageControl1->setCurrentWidget(searchPage);
    // A code search gets its choice and prompt back and keeps its text; a name search starts from
    // an empty box.
    if (description.searchByCode) {
        byCode->setChecked(true);
        Label45->setText(description.codePrompt);
    } else {
        searchBox->clear();
    }
    focusField(searchBox);
    // With no store, the page opens without a reader.
    if (!records)
        return;
    // The records in key order, read as the grid scrolls to them.
    const KeysetList list = records->list();
    // A DbError from setting the reader is told as an error, and the page stays open.
    try {
        gridRows->setReader([this, list](const Row *after, int count) {
            return list.page(records->connection(), after, count);
        });
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
    if (shownRow)
        locateInGrid(*shownRow);
}

void RegisterForm::choiceClick()
{
    Label45->setText(byCode->isChecked() ? description.codePrompt : description.namePrompt);
    focusField(searchBox);
}

void RegisterForm::locateInGrid(const Row &row)
{
    const QString key = row.value(0).toString();
    // Scans only the rows the model holds, comparing keys as text; -1 when the key is not among
    // them.
    const auto rowOf = [this, &key] {
        for (int i = 0; i < gridRows->rowCount(); ++i)
            if (gridRows->rowAt(i).value(0).toString() == key)
                return i;
        return -1;
    };
    int at = rowOf();
    // Example: the grid holds keys A001..A050 and B200 is shown; rowOf gives -1, the list is
    // started again with key >= 'B200', and rowOf then finds B200, normally at row 0. If that
    // record no longer exists, the second scan still gives -1 and nothing is selected.
    if (at < 0 && records) {
        // Not read yet: the grid lists the records from this one on.
        KeysetList list = records->list();
        // The condition goes on this list only, so the next searchClick lists all records from the
        // start again.
        list.condition = description.table.columns[0] + QStringLiteral(" >= :pfrom");
        list.bindings = {{QStringLiteral("pfrom"), key}};
        try {
            gridRows->setReader([this, list](const Row *after, int count) {
                return list.page(records->connection(), after, count);
            });
        } catch (const DbError &error) {
            context.dialogs.error(error.text());
        }
        at = rowOf();
    }
    if (at < 0)
        return;
    // Keeps the grid's current column, or column 0 when there is no current index (column -1).
    const QModelIndex index = gridRows->index(at, std::max(0, grid->currentIndex().column()));
    {
        // Signals blocked, so currentRowChanged does not call showRecord for a record that is
        // already shown.
        const QSignalBlocker quiet(grid->selectionModel());
        grid->setCurrentIndex(index);
    }
    // The view heard nothing of the quiet change: brought into sight and painted anew,
    // after the rows of a new list are laid out (the view would do that only later).
    grid->doItemsLayout();
    grid->scrollTo(index);
    grid->viewport()->update();
}

void RegisterForm::searchEnter()
{
    if (records) {
        try {
            // Matches the beginning of the code or of the name, by the checked choice.
            const std::optional<Row> found = records->firstStartingWith(
                byCode->isChecked() ? RegisterStore::By::Code : RegisterStore::By::Name, searchBox->text());
            if (!found) {
                // The record shown stays; the text is there to be typed again.
                context.dialogs.information(
                    QStringLiteral("ไม่พบ%1ที่ขึ้นต้นด้วย \"%2\"")
                        .arg(byCode->isChecked() ? description.choices.value(0) : description.choices.value(1),
                             searchBox->text()));
                focusField(searchBox);
                return;
            }
            showRecord(found);
            // The grid's selection follows the found record, reading from its key on when needed.
            locateInGrid(*found);
        } catch (const DbError &error) {
            context.dialogs.error(error.text());
        }
    }
    // Focus goes to the back button after a find, after a DbError, or when there is no store. Only
    // a failed find keeps it in the search box.
    backButton->setFocus();
}

void RegisterForm::gridCellClick(int row, int)
{
    // Clicks outside the rows read so far are ignored.
    if (row < 0 || row >= gridRows->rowCount())
        return;
    const Row chosen = gridRows->rowAt(row);
    showRecord(chosen);
    {
        const QSignalBlocker quiet(grid->selectionModel());
        // The selection moves quietly because the record was just shown above.
        grid->setCurrentIndex(gridRows->index(row, 0));
    }
    // The box takes the chosen row's code or name, by the checked choice.
    searchBox->setText(chosen.value(byCode->isChecked() ? 0 : 1).toString());
}

void RegisterForm::backClick()
{
    // Back from the search page restores the browse state only in the normal mode; while adding or
    // editing, the record page comes back as it was left.
    if (m_mode == QLatin1String("normal"))
        browseState(true);
    PageControl1->setCurrentWidget(Tabsheet1);
}
