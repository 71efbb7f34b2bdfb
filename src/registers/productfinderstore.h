#pragma once

#include "data/connection.h"
#include "data/keysetlist.h"
#include "data/location.h"

#include <QList>
#include <QString>

#include <optional>

// One product as the finder lists it.
struct FoundProduct
{
    QString no;
    QString name;
    // The stock figure: 0 for products not counted in stock (cut_stock "0"), the stock
    // on hand for counted ones ("1"), none for any other flag.
    std::optional<double> stock;
    QString unit;
    double costPrice = 0;
    double sellPrice = 0;
    QString group;

    // Cost price times the stock figure; none when there is no stock figure.
    std::optional<double> costValue() const;
};

// The data of the product finder: its own connection and the one search it runs, read
// a page at a time for the grid or whole for the printed report.
class ProductFinderStore
{
public:
    // In the order of the finder's choices.
    enum class Kind { Name, PartOfName, Code, PartOfCode, Group, All };
    enum class Order { ByName, ByCode };
    using Row = KeysetList::Row;
    // The positions of a row's values.
    enum Field { No, Name, Unit, CostPrice, SellPrice, Group, Stock, NameKey };

    // Throws DbError when the database can't be opened.
    explicit ProductFinderStore(const DatabaseLocation &location);

    // The products that match, in the chosen order, each with its stock figure. The text
    // is a like-pattern: '%' and '_' typed by the user stay wildcards. Name and code kinds
    // match the whole field; the "part of" kinds and the group match anywhere in it.
    static KeysetList list(Kind kind, const QString &text, Order order);
    // Up to `count` rows of the list after `after` (null: from the start). Throws DbError.
    QList<Row> page(const KeysetList &list, const Row *after, int count);
    // Every row of the list at once, as the printed report lists them. Throws DbError.
    QList<FoundProduct> search(Kind kind, const QString &text, Order order);
    static FoundProduct productOf(const Row &row);

    // The like-pattern a kind sends for a search text, with the backslash (the escape
    // character of the statement) doubled so that it stays an ordinary character.
    static QString pattern(Kind kind, const QString &text);

private:
    Connection connection;
};
