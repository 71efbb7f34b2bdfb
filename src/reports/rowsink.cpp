/*
 * Report rows flow through these sinks in a fixed call order: begin, then each row, then end.
 * TableSink keeps every row and shares repeated texts within a column. replay feeds a kept table
 * back through that same order to any sink. GroupTotals sums chosen fields over runs of rows that
 * share a key. GroupSummarySink uses it to pass one row per run to its target, and
 * ChangedTableSink holds all rows until end, then replays the changed table to its target.
 */
#include "reports/rowsink.h"

namespace reports {

void TableSink::begin(const QStringList &fields, const QList<Column> &columns)
{
    table = ReportTable{columns, {fields, {}}};
    // One set per field; values past the field count are kept but never shared.
    texts = QList<QSet<QString>>(fields.size());
}

void TableSink::take(QVariantList &&values)
{
    // The previous row is fetched before this one is appended, so the pointer stays valid through
    // the loop.
    const QVariantList *before = table.data.rows.isEmpty() ? nullptr : &table.data.rows.constLast();
    QVariantList kept = std::move(values);
    for (qsizetype i = 0; i < kept.size() && i < texts.size(); ++i) {
        QVariant &value = kept[i];
        // Only strings are shared; numbers, dates and empty values pass through as they are.
        if (value.typeId() != QMetaType::QString)
            continue;
        // The lines of one bill repeat its number and date row after row.
        if (before && i < before->size() && before->at(i) == value) {
            // Taking the earlier row's equal value lets both rows share one string's data through
            // Qt's implicit sharing.
            value = before->at(i);
            continue;
        }
        QSet<QString> &seen = texts[i];
        const QString text = value.toString();
        // An equal text seen before in this column replaces this one. New texts are remembered
        // only while the set holds fewer than TextsKept; past that bound they are still kept, just
        // not shared.
        const auto found = seen.constFind(text);
        if (found != seen.constEnd())
            value = *found;
        else if (seen.size() < TextsKept)
            seen.insert(text);
    }
    table.data.rows.append(std::move(kept));
}

void replay(const ReportTable &table, RowSink &sink)
{
    // A kept table is handed on with row(), never take(), because its rows stay in the table.
    sink.begin(table.data.fields, table.columns);
    for (const QVariantList &row : table.data.rows)
        sink.row(row);
    sink.end();
}

// Fields are found case-insensitively. A name that is not found gives index -1, and row.value(-1)
// is an empty QVariant, so a missing summed field adds 0 to its sum.
GroupTotals::GroupTotals(const QStringList &fields, const QString &groupField, const QStringList &summed)
    : key(int(fields.indexOf(groupField, Qt::CaseInsensitive))), sums(summed.size())
{
    for (const QString &field : summed)
        columns.append(int(fields.indexOf(field, Qt::CaseInsensitive)));
}

// With no group open, any row starts one; otherwise the row's key is compared with the key of the
// group's first row.
bool GroupTotals::startsGroup(const QVariantList &row) const { return !open || row.value(key) != groupKey; }

void GroupTotals::add(const QVariantList &row)
{
    if (!open) {
        // The group's key is taken from its first row only.
        groupKey = row.value(key);
        open = true;
    }
    for (qsizetype i = 0; i < columns.size(); ++i)
        sums[i].add(row.value(columns[i]).toDouble());
}

// After take(), every sum is zero again and the next add() opens a new group.
QVariantList GroupTotals::take()
{
    QVariantList values;
    values.reserve(sums.size());
    for (rounding::PerRowSum &sum : sums) {
        values.append(baht(sum.inSatang()));
        sum = {};
    }
    open = false;
    return values;
}

// For example, {"total", "m_tax"} gives {"sum_total", "sum_m_tax"}.
QStringList GroupTotals::sumFields(const QStringList &summed)
{
    QStringList fields;
    for (const QString &field : summed)
        fields.append(QStringLiteral("sum_") + field);
    return fields;
}

GroupSummarySink::GroupSummarySink(RowSink &target, const QString &groupField, const QStringList &summed,
                                   ColumnsOf columnsOf)
    : target(target), groupField(groupField), summed(summed), columnsOf(std::move(columnsOf))
{
}

void GroupSummarySink::begin(const QStringList &fields, const QList<Column> &columns)
{
    // The totals are rebuilt on each begin because the field indexes depend on this run's fields.
    totals.emplace(fields, groupField, summed);
    any = false;
    // The target's fields are the incoming ones followed by the sums, matching the rows that
    // passGroup builds.
    target.begin(fields + GroupTotals::sumFields(summed), columnsOf(columns));
}

void GroupSummarySink::row(const QVariantList &values)
{
    // The finished group is passed before this row is added, so its sums never include this row.
    // With keys A, A, B, the third row passes A's second row with A's sums.
    if (any && totals->startsGroup(values))
        passGroup();
    totals->add(values);
    last = values;
    any = true;
}

void GroupSummarySink::end()
{
    // The last group has no following row to close it, so it is passed here; with no rows, the
    // target gets only begin and end.
    if (any)
        passGroup();
    any = false;
    target.end();
}

void GroupSummarySink::passGroup() { target.row(last + totals->take()); }

ChangedTableSink::ChangedTableSink(RowSink &target, std::function<ReportTable(ReportTable)> change)
    : target(target), change(std::move(change))
{
}

// The kept table is moved into change, and the result is replayed as a whole run: begin, rows,
// end.
void ChangedTableSink::end() { replay(change(std::move(rows.table)), target); }

} // namespace reports
