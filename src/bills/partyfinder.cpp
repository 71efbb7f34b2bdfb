/*
 * Lays out the party search page and drives it: a two-column paged table whose rows a BillStore
 * keyset reads page by page, a code-or-name choice, a search box and the "กลับ" button. A search
 * asks the store for the first party beginning with the text, then shows the list from that party
 * with it as row 0. When no party begins so, the user is asked whether to add one. currentRow is
 * the single record of which party "กลับ" would take: moveTo sets it, forgetRow and each new list
 * reset it to -1, and currentParty reads it. Selection changes made here run with the selection
 * model's signals blocked, so they do not come back through the currentRowChanged handler.
 */
#include "bills/partyfinder.h"

#include "common/dialogs.h"
#include "widgets/enterkeynavigator.h"
#include "widgets/formwidgets.h"
#include "widgets/pagedtablemodel.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using namespace formwidgets;

namespace {

const QString CodePrompt = QStringLiteral("รหัสที่ต้องการค้นหา");
const QString NamePrompt = QStringLiteral("ชื่อที่ต้องการค้นหา");

} // namespace

PartyFinder::PartyFinder(Dialogs &dialogs, QWidget *parent) : QWidget(parent), dialogs(dialogs)
{
    setObjectName(QStringLiteral("find_member"));
    QRadioButton *byCode = nullptr;
    // byCode is only needed for the layout; byName and searchByGroup stay members, and the group's
    // ids 0 and 1 stand for code and name as searchByIndex and searchBy read them.
    QGroupBox *searchByBox = radioPair("RadioGroup2", QStringLiteral("  ค้นหาโดย  "), byCode, "RadioGroup2Code",
                                       QStringLiteral("รหัส"), byName, "RadioGroup2Name", QStringLiteral("ชือ"),
                                       searchByGroup, this);
    prompt = named(new QLabel(NamePrompt), "Label5");
    searchBox = box("Edit6", 300);
    back = button("Button1", QStringLiteral("กลับ"));
    back->setMinimumWidth(100);
    // Code and name, by their positions in the party list's rows.
    const auto field = [](BillStore::PartyField at) {
        // Each column reads its cell from the stored row by the BillStore field position, so the
        // model needs to know only these two positions of the row.
        return [at](const PagedTableModel::Row &row) { return row.value(at).toString(); };
    };
    rows = new PagedTableModel({{QStringLiteral("รหัส"), field(BillStore::PartyNo)},
                                {QStringLiteral("ชื่อ"), field(BillStore::PartyName)}},
                               this);
    // Database errors raised while the model reads further pages as the list scrolls are shown to
    // the user instead of being passed on.
    rows->setErrorHandler([this](const DbError &error) { this->dialogs.error(error.text()); });
    list = named(new QTableView, "DBGrid1");
    list->setModel(rows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setTabKeyNavigation(false);
    list->verticalHeader()->hide();
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 8);
    list->horizontalHeader()->setStretchLastSection(true);
    list->setColumnWidth(0, 200);
    list->setMinimumSize(600, 230);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(searchByBox);
    auto *promptColumn = new QVBoxLayout;
    promptColumn->addWidget(prompt);
    promptColumn->addWidget(searchBox);
    searchRow->addLayout(promptColumn);
    searchRow->addWidget(back, 0, Qt::AlignBottom);
    searchRow->addStretch();
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addLayout(searchRow);
    page->addWidget(list, 1, Qt::AlignLeft);

    connect(back, &QPushButton::clicked, this, &PartyFinder::backClicked);
    connect(searchByGroup, &QButtonGroup::idClicked, this, &PartyFinder::searchBy);
    connect(list, &QTableView::clicked, this, [this](const QModelIndex &index) { rowClicked(index.row()); });
    // Keyboard moves in the table reach currentRow here; a row already current is skipped, and
    // moves made by moveTo or forgetRow are hidden by their signal blockers.
    connect(list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        if (current.isValid() && current.row() != currentRow)
            moveTo(current.row());
    });
    // Both filters lead to eventFilter, which turns Enter in the box into a search and Enter in
    // the table into taking the row.
    searchBox->installEventFilter(this);
    list->installEventFilter(this);
}

void PartyFinder::setStore(BillStore *billStore, const Words &kindWords)
{
    store = billStore;
    words = kindWords;
}

int PartyFinder::searchByIndex() const { return searchByGroup->checkedId(); }

std::optional<BillParty> PartyFinder::currentParty() const
{
    if (currentRow < 0 || currentRow >= rows->rowCount())
        return std::nullopt;
    const PagedTableModel::Row &row = rows->rowAt(currentRow);
    BillParty party;
    party.no = row.value(BillStore::PartyNo).toString();
    party.name = row.value(BillStore::PartyName).toString();
    return party;
}

bool PartyFinder::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter is swallowed in both widgets, so the table and the window never handle it
        // themselves.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == searchBox)
                searchEntered();
            else
                rowEntered();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PartyFinder::search(const QString &text, bool typed)
{
    // searchBy clears the box, so the text goes in only after it; the radio shows name while the
    // lookup below is by code.
    byName->setChecked(true);
    searchBy(1);
    searchBox->setText(text);
    focusField(searchBox);
    // Without a store the page only shows the text; no list is read.
    if (!store)
        return;
    // Straight to the party the code begins; the list from its start when none.
    switch (locate(BillStore::PartyOrder::ByCode, text)) {
    case Located::Found: foundBy(BillStore::PartyOrder::ByCode); break;
    case Located::NotFound:
        // The whole list to look through, but no party taken for a text none begins.
        if (showParties(BillStore::PartyOrder::ByCode))
            forgetRow();
        if (typed)
            nothingFound(BillStore::PartyOrder::ByCode, text);
        break;
    // locate or showParties has already shown the error, so nothing more is done.
    case Located::Failed: break;
    }
}

void PartyFinder::searchEntered()
{
    const QString text = searchBox->text();
    // Any id other than 0, including -1 when no button is checked, searches by name.
    const BillStore::PartyOrder order =
        searchByIndex() == 0 ? BillStore::PartyOrder::ByCode : BillStore::PartyOrder::ByName;
    switch (locate(order, text)) {
    case Located::Found: foundBy(order); break;
    case Located::NotFound:
        // "กลับ" must not take the row a former search left current for this text.
        forgetRow();
        nothingFound(order, text);
        break;
    case Located::Failed: break;
    }
}

void PartyFinder::foundBy(BillStore::PartyOrder order)
{
    // A name search only moves to the row; only a code search tells the window which party was
    // found, read from the row showParties made current.
    if (order == BillStore::PartyOrder::ByCode)
        emit foundByCode(rows->rowAt(currentRow).value(BillStore::PartyNo).toString());
    focusField(back);
}

void PartyFinder::forgetRow()
{
    currentRow = -1;
    // Clearing would fire currentRowChanged; blocking keeps the handler out while currentRow is
    // already -1.
    const QSignalBlocker quiet(list->selectionModel());
    list->selectionModel()->clear();
}

void PartyFinder::nothingFound(BillStore::PartyOrder order, const QString &text)
{
    const bool byCode = order == BillStore::PartyOrder::ByCode;
    // %1 takes the kind's code or name caption by the search order, %2 the text searched for, %3
    // the register and %4 what a new party is called.
    const QString question = QStringLiteral("ไม่พบ%1 \"%2\" ในทะเบียน%3\nต้องการเพิ่มเป็น%4 หรือไม่ ?")
                                 .arg(byCode ? words.code : words.name, text, words.registerName, words.newParty);
    if (dialogs.confirm(question))
        emit newPartyWanted(byCode ? 0 : 1, text);
    else
        focusField(searchBox);
}

bool PartyFinder::showParties(BillStore::PartyOrder order, const KeysetList::Row &from)
{
    if (!store)
        return false;
    // The keyset fixes the order and the starting party; the reader below holds its own copy, so
    // every later page continues the same list.
    const KeysetList keyset = store->partyList(order, from);
    try {
        rows->setReader([this, keyset](const PagedTableModel::Row *after, int count) {
            return store->partyPage(keyset, after, count);
        });
    } catch (const DbError &error) {
        currentRow = -1;
        dialogs.error(error.text());
        return false;
    }
    // Reset first so an empty list ends with no current row; otherwise the first row, the party
    // searched for when from is given, becomes current.
    currentRow = -1;
    if (rows->rowCount() > 0)
        moveTo(0);
    return true;
}

PartyFinder::Located PartyFinder::locate(BillStore::PartyOrder order, const QString &text)
{
    if (!store)
        return Located::Failed;
    KeysetList::Row first;
    try {
        first = store->firstPartyBeginning(order, text);
    } catch (const DbError &error) {
        dialogs.error(error.text());
        return Located::Failed;
    }
    // An empty row means no party begins with the text; the list is left untouched so the user
    // still sees what was there.
    if (first.isEmpty())
        return Located::NotFound;
    return showParties(order, first) ? Located::Found : Located::Failed;
}

void PartyFinder::moveTo(int row)
{
    if (row < 0 || row >= rows->rowCount())
        return;
    currentRow = row;
    const QSignalBlocker quiet(list->selectionModel());
    // The column the user was on is kept; with no current index the column is -1, which max turns
    // into 0.
    const QModelIndex current = rows->index(row, std::max(0, list->currentIndex().column()));
    list->setCurrentIndex(current);
    list->selectRow(row);
    list->scrollTo(current);
}

void PartyFinder::searchBy(int index)
{
    // Changing the search field empties the box, so a text typed for one field is not looked up in
    // the other.
    prompt->setText(index == 0 ? CodePrompt : NamePrompt);
    searchBox->clear();
    focusField(searchBox);
}

void PartyFinder::rowClicked(int row)
{
    if (row < 0 || row >= rows->rowCount())
        return;
    moveTo(row);
    // A click puts the party's name in the search box as well as making the row current.
    searchBox->setText(rows->rowAt(row).value(BillStore::PartyName).toString());
}

void PartyFinder::rowEntered()
{
    // With no current row Enter only moves the focus to "กลับ", leaving the box as typed.
    if (currentRow >= 0)
        searchBox->setText(rows->rowAt(currentRow).value(BillStore::PartyName).toString());
    focusField(back);
}
