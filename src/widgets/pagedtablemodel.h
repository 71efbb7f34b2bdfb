#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class DbError;

// A read-only list whose rows are read from the database a page at a time as the view
// scrolls to them, so a list over a large table shows its first screen at once.
class PagedTableModel : public QAbstractTableModel
{
public:
    using Row = QList<QVariant>;
    // Up to `count` rows following `after` (the last row read so far; null for the
    // first page), in the list's order. May throw DbError.
    using PageReader = std::function<QList<Row>(const Row *after, int count)>;

    struct Column
    {
        QString title;
        // The text shown for a row in this column.
        std::function<QString(const Row &)> text;
        Qt::Alignment alignment = Qt::AlignLeft;
    };

    static constexpr int PageSize = 100;

    explicit PagedTableModel(QList<Column> columns, QObject *parent = nullptr);

    // Starts a new list and reads its first page; a DbError reaches the caller and
    // leaves the list empty.
    void setReader(PageReader reader);
    void clear();
    // Called when reading a later page fails while the view scrolls; the list then
    // stops where it is.
    void setErrorHandler(std::function<void(const DbError &)> handler);

    const Row &rowAt(int row) const { return rows.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    QList<Row> readPage() const;

    QList<Column> columns;
    PageReader reader;
    std::function<void(const DbError &)> errorHandler;
    QList<Row> rows;
    bool atEnd = true;
};
