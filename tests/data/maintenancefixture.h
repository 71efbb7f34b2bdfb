#pragma once

// Shared by the maintenance, maintenance-window and backup-command tests: fills every
// table with generated rows and dumps every table in a fixed order, so that a test can
// tell whether compacting, repairing or restoring lost or changed anything.

#include "data/connection.h"
#include "data/schema.h"
#include "data/statement.h"
#include "data/transaction.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace maintenancefixture {

inline QVariant generatedValue(const schema::Column &column, int row)
{
    using schema::Type;
    switch (column.type) {
    case Type::Text:
        // "ก0042 name": distinct for every column of five characters or more.
        return QStringLiteral("ก%1 %2").arg(row, 4, 10, QLatin1Char('0')).arg(column.name).left(column.length);
    case Type::Integer:
        return row;
    case Type::SmallInt:
        return row % 30000;
    case Type::AutoInc:
        return {};
    case Type::Float:
        return row * 1.25;
    case Type::Date:
        return QDate(2024, 1, 1).addDays(row % 900);
    case Type::DateTime:
        return QDateTime(QDate(2024, 1, 1).addDays(row % 900), QTime(8, row % 60, row % 7));
    case Type::Memo:
        return QStringLiteral("บันทึก %1 'ทดสอบ' \"อ้าง\" ").arg(row).repeated(3);
    case Type::Picture:
        return QByteArray(QByteArray("\x00\xff\x10picture", 10) + QByteArray::number(row));
    }
    return {};
}

// Adds `rows` generated rows to every table the program does not derive, in one transaction, through one prepared
// insert per table (a Statement per row would prepare the text thousands of times).
inline void fillEveryTable(Connection &connection, int rows)
{
    Transaction transaction(connection);
    for (const schema::Table &table : schema::tables()) {
        if (table.derived) // kept by the program from the other tables
            continue;
        QStringList columns, parameters;
        for (const schema::Column &column : table.columns) {
            if (column.type == schema::Type::AutoInc)
                continue;
            columns << column.name;
            parameters << QStringLiteral(":p") + column.name;
        }
        const QString sql = QStringLiteral(" insert into %1 (%2) values (%3) ")
                                .arg(table.name, columns.join(QStringLiteral(", ")), parameters.join(QStringLiteral(", ")));
        QSqlQuery insert(connection.database());
        if (!insert.prepare(sql))
            throw connection.failure(insert.lastError());
        for (int row = 1; row <= rows; ++row) {
            for (const schema::Column &column : table.columns)
                if (column.type != schema::Type::AutoInc)
                    insert.bindValue(QStringLiteral(":p") + column.name, generatedValue(column, row));
            if (!insert.exec())
                throw connection.failure(insert.lastError());
        }
    }
    transaction.commit();
}

// Every row of every table as text, each table ordered by all its columns.
inline QStringList dumpEveryTable(Connection &connection)
{
    QStringList lines;
    for (const schema::Table &table : schema::tables()) {
        QStringList order;
        for (int i = 1; i <= table.columns.size(); ++i)
            order << QString::number(i);
        Statement select(connection);
        select << QStringLiteral(" select * from %1 order by %2 ").arg(table.name, order.join(QStringLiteral(", ")));
        select.open();
        while (select.next()) {
            const QSqlRecord record = select.record();
            QStringList values{table.name};
            for (int i = 0; i < record.count(); ++i) {
                const QVariant value = record.value(i);
                values << (value.isNull() ? QStringLiteral("<null>")
                                          : value.typeId() == QMetaType::QByteArray ? QString::fromLatin1(value.toByteArray().toHex())
                                                                                   : value.toString());
            }
            lines << values.join(QLatin1Char('|'));
        }
    }
    return lines;
}

inline QByteArray checksum(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

} // namespace maintenancefixture
