/*
 * Keeps a flat, read-only table filled a page at a time through the installed PageReader.
 * setReader resets the model and reads the first page. After that the view calls canFetchMore and
 * fetchMore, which append pages until one comes back shorter than PageSize or a read fails. The
 * rows list and the atEnd flag are the state these methods share, and the columns turn each row
 * into cell text, alignment and header titles.
 */
#include "widgets/pagedtablemodel.h"

#include "data/dberror.h"

PagedTableModel::PagedTableModel(QList<Column> columns, QObject *parent)
    : QAbstractTableModel(parent), columns(std::move(columns))
{
}

QList<PagedTableModel::Row> PagedTableModel::readPage() const
{
    // The last row read is the cursor for the next page, so the reader continues after it; with no
    // rows yet the reader gets null.
    return reader(rows.isEmpty() ? nullptr : &rows.constLast(), PageSize);
}

void PagedTableModel::setReader(PageReader newReader)
{
    beginResetModel();
    reader = std::move(newReader);
    rows.clear();
    // Set before reading so a throwing first read leaves an empty list that the view never asks to
    // extend.
    atEnd = true;
    try {
        rows = readPage();
        // A full page of 100 may have more behind it, and fewer means the end; with exactly 100
        // rows in all, one more fetch returns nothing and stops.
        atEnd = rows.size() < PageSize;
    } catch (const DbError &) {
        // Ends the reset before rethrowing, so every beginResetModel stays paired with its end.
        endResetModel();
        throw;
    }
    endResetModel();
}

void PagedTableModel::clear()
{
    beginResetModel();
    reader = nullptr;
    rows.clear();
    atEnd = true;
    endResetModel();
}

void PagedTableModel::setErrorHandler(std::function<void(const DbError &)> handler)
{
    errorHandler = std::move(handler);
}

int PagedTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows.size());
}

int PagedTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns.size());
}

QVariant PagedTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows.size() || index.column() >= columns.size())
        return {};
    const Column &column = columns.at(index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | column.alignment);
    if (role == Qt::DisplayRole)
        return column.text(rows.at(index.row()));
    return {};
}

QVariant PagedTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columns.size())
        return columns.at(section).title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool PagedTableModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !atEnd;
}

void PagedTableModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || atEnd)
        return;
    QList<Row> more;
    try {
        more = readPage();
    } catch (const DbError &error) {
        // A failed page stops all further fetching, so the view does not retry on each scroll;
        // rows already read stay.
        atEnd = true;
        if (errorHandler)
            errorHandler(error);
        return;
    }
    atEnd = more.size() < PageSize;
    // Nothing to insert, and a range whose last row comes before its first would be invalid.
    if (more.isEmpty())
        return;
    // With 100 rows held and 100 more read, rows 100 to 199 are inserted.
    beginInsertRows({}, int(rows.size()), int(rows.size() + more.size()) - 1);
    rows += more;
    endInsertRows();
}
