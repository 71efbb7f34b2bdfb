#pragma once

#include "data/connection.h"
#include "data/location.h"
#include "data/tabledataset.h"

#include <QList>
#include <QString>
#include <QVariant>

// The data of the working-system settings window: its own connection and the one row
// of sys_sys, edited directly (Table4). Values are read and written by column name; a
// row another user changed or deleted since it was read is reported, never overwritten.
// Every operation throws DbError when the database refuses it.
class SystemSettingsStore
{
public:
    explicit SystemSettingsStore(const DatabaseLocation &location);

    // Reads the row; refresh() reads it again.
    void open() { Table4.open(); }
    void refresh() { Table4.refresh(); }

    // A column of the row as read, or of the row being edited.
    QVariant value(const QString &column) const { return Table4.value(column); }
    bool editing() const { return Table4.state() != TableDataset::State::Browse; }

    // Starts editing the row (RecordChanged or RecordDeleted when it is no longer as read).
    void edit() { Table4.edit(); }
    // Sets a column of the row being edited.
    void setValue(const QString &column, const QVariant &value) { Table4.setValue(column, value); }
    // Writes the edited row; values are checked against sys_sys first (Invalid).
    void post() { Table4.post(); }
    // Drops the edit; the row shows what was read.
    void cancel() { Table4.cancel(); }

    // Why a document-number prefix can't be used, or empty when it can. A prefix is four
    // letters or digits, as reports tell the bill kind by the fifth character of a
    // number; and never "TEMP", the head of a held bill's number, or every closed bill of
    // the kind would be taken for a held one. `caption` names the prefix's row.
    static QString prefixProblem(const QString &prefix, const QString &caption);

    // A prefix and the caption of its row in the settings window.
    struct Prefix
    {
        QString caption;
        QString prefix;
    };
    // Why a credit or debit note's or a receipt's prefix can't stand beside the others,
    // or empty when it can: such a number is its prefix and seven digits, so under the
    // prefix of another of those series or a bill's prefix (prefix1..prefix4, followed by
    // the kind digit and six digits) it would look like a number of theirs. Letter case
    // is not told apart.
    static QString notePrefixClash(const Prefix &note, const QList<Prefix> &others);

    // The skin number stored as text; false for anything that is not a whole number.
    static bool skinNumber(const QString &text, int &number);

private:
    Connection connection;
    TableDataset Table4;
};
