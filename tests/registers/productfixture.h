#pragma once

#include "data/statement.h"
#include "support/windowcontext.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QTemporaryDir>
#include <QVariant>

// The services a register window is given, over a test database, with the product
// register in its plain mode.
struct RegisterContext : WindowContext
{
    explicit RegisterContext(const TestDatabase &database) : WindowContext(database)
    {
        state.ProductRegisterMode = QStringLiteral("0");
    }
};

// A fresh working folder with "picture/temp.jpg" (the program's own placeholder) for
// the length of a test; the previous working folder comes back afterwards.
class PictureFolder
{
public:
    PictureFolder() : saved(QDir::currentPath())
    {
        QDir::setCurrent(folder.path());
        QDir().mkdir(QStringLiteral("picture"));
        const QString asset = QFileInfo(QStringLiteral(__FILE__)).dir().filePath(
            QStringLiteral("../../assets/picture/temp.jpg"));
        QFile::copy(asset, QStringLiteral("picture/temp.jpg"));
    }
    ~PictureFolder() { QDir::setCurrent(saved); }

    // A picture of one colour, saved as `path` (relative to the working folder).
    static void paint(const QString &path, QColor colour)
    {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(colour);
        image.save(path, "JPG");
    }

private:
    QString saved;
    QTemporaryDir folder;
};

namespace productrows {

// A product row with every column the register shows or must leave alone.
inline void insert(Connection &c, const QMap<QString, QVariant> &values)
{
    QMap<QString, QVariant> row{{QStringLiteral("pro_name"), QStringLiteral("name")},
                                {QStringLiteral("cut_stock"), QStringLiteral("1")},
                                {QStringLiteral("pro_total"), 0.0}};
    for (auto it = values.begin(); it != values.end(); ++it)
        row.insert(it.key(), it.value());
    Statement insert(c);
    QStringList columns, parameters;
    for (const QString &column : row.keys()) {
        columns.append(column);
        parameters.append(QStringLiteral(":p") + column);
    }
    insert << QStringLiteral(" insert into product (") + columns.join(QLatin1Char(',')) + QStringLiteral(") ")
           << QStringLiteral(" values (") + parameters.join(QLatin1Char(',')) + QStringLiteral(") ");
    for (auto it = row.begin(); it != row.end(); ++it)
        insert.bind(QStringLiteral(":p") + it.key(), it.value());
    insert.execute();
}

// A bill line moving `qty` of the product; stk_post 2 (stock-in) and 1 (sale) count.
inline void line(Connection &c, const QString &table, const QString &productNo, double qty, double post)
{
    Statement insert(c);
    insert << QStringLiteral(" insert into ") + table + QStringLiteral(" (bill_no, accessory_no, qty, stk_post) ")
           << QStringLiteral(" values ('B1', :paccessory_no, :pqty, :pstk_post) ");
    insert.bind(QStringLiteral(":paccessory_no"), productNo).bind(QStringLiteral(":pqty"), qty)
        .bind(QStringLiteral(":pstk_post"), post);
    insert.execute();
}

// The stored values of one product, by column; empty when there is no such product.
inline QMap<QString, QVariant> stored(Connection &c, const QString &productNo)
{
    Statement select(c);
    select << QStringLiteral(" select * from product where pro_no = :ppro_no ");
    select.bind(QStringLiteral(":ppro_no"), productNo);
    select.open();
    QMap<QString, QVariant> values;
    if (select.next()) {
        const QSqlRecord record = select.record();
        for (int i = 0; i < record.count(); ++i)
            values.insert(record.fieldName(i).toLower(), record.value(i));
    }
    return values;
}

inline int count(Connection &c)
{
    Statement select(c);
    select << QStringLiteral(" select count(*) from product ");
    select.open();
    return select.next() ? select.value(0).toInt() : -1;
}

} // namespace productrows
