#pragma once

#include "billcore/money.h"
#include "reports/reporttable.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

// A report's rows handed on one at a time, in order, from where they are read (the
// store walking its statement, or a table a window holds) to where they go (a file,
// a table, or an adapter that passes them on changed): no stage needs the whole
// result unless it keeps it.
namespace reports {

class RowSink
{
public:
    virtual ~RowSink() = default;
    // Before the first row: the fields every row holds, in order, and the columns shown.
    virtual void begin(const QStringList &fields, const QList<Column> &columns) = 0;
    virtual void row(const QVariantList &values) = 0;
    // The same, for a row its caller no longer needs: a sink that keeps rows keeps it
    // as it is, without a copy.
    virtual void take(QVariantList &&values) { row(values); }
    // After the last row.
    virtual void end() {}
};

// Keeps every row: the table a grid shows or a printout lays out. A text that a column
// held before (a bill's number on each of its lines, a product's name) is kept once and
// shared, so a year of lines holds each text once rather than once per row.
class TableSink final : public RowSink
{
public:
    ReportTable table;

    void begin(const QStringList &fields, const QList<Column> &columns) override;
    void row(const QVariantList &values) override { take(QVariantList(values)); }
    void take(QVariantList &&values) override;

private:
    // A column's texts seen so far, up to a bound: a column of texts that rarely repeat
    // (names, addresses) stops growing there.
    static constexpr qsizetype TextsKept = 4096;
    QList<QSet<QString>> texts;
};

// Hands a table's rows to a sink.
void replay(const ReportTable &table, RowSink &sink);

// The sums of some fields over a group, a run of rows with the same key (a bill, an
// employee), each row's amount rounded to the satang by the reports' per-row rule.
class GroupTotals
{
public:
    GroupTotals(const QStringList &fields, const QString &groupField, const QStringList &summed);

    // Whether `row` starts another group than the rows added since the last take().
    bool startsGroup(const QVariantList &row) const;
    void add(const QVariantList &row);
    // The group's sums in baht, in the order of `summed`; the next row starts a group.
    QVariantList take();
    // The fields the sums are known by: "sum_" and the field summed.
    static QStringList sumFields(const QStringList &summed);

private:
    int key = -1;
    QList<int> columns;
    QList<rounding::PerRowSum> sums;
    QVariant groupKey;
    bool open = false;
};

// Passes on one row per group as each group ends: the group's last row followed by its
// sums ("sum_<field>"), shown through the columns `columnsOf` makes of the incoming
// ones.
class GroupSummarySink final : public RowSink
{
public:
    using ColumnsOf = std::function<QList<Column>(const QList<Column> &incoming)>;

    GroupSummarySink(RowSink &target, const QString &groupField, const QStringList &summed, ColumnsOf columnsOf);

    void begin(const QStringList &fields, const QList<Column> &columns) override;
    void row(const QVariantList &values) override;
    void end() override;

private:
    void passGroup();

    RowSink &target;
    QString groupField;
    QStringList summed;
    ColumnsOf columnsOf;
    std::optional<GroupTotals> totals;
    QVariantList last;
    bool any = false;
};

// Keeps the rows and passes on, at the end, the table `change` makes of them: for a
// file whose rows are in another order than the statement's.
class ChangedTableSink final : public RowSink
{
public:
    ChangedTableSink(RowSink &target, std::function<ReportTable(ReportTable)> change);

    void begin(const QStringList &fields, const QList<Column> &columns) override { rows.begin(fields, columns); }
    void row(const QVariantList &values) override { rows.row(values); }
    void end() override;

private:
    RowSink &target;
    std::function<ReportTable(ReportTable)> change;
    TableSink rows;
};

} // namespace reports
