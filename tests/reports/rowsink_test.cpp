#include "reports/rowsink.h"

#include <QtTest>

using namespace reports;

namespace {
// Where the characters of a value's text are held: two values sharing one text give the
// same place.
const QChar *textIn(const QVariant &value) { return static_cast<const QString *>(value.constData())->constData(); }
} // namespace

// The table a grid or a printout keeps: every row as given, texts that repeat kept once.
class RowSinkTest : public QObject
{
    Q_OBJECT

private slots:
    void keepsEveryRowAsGiven()
    {
        // Bill numbers in runs, names that come back (more than the sink remembers),
        // a text column that alternates, numbers, and empty and null values.
        QList<QVariantList> given;
        for (int i = 0; i < 12000; ++i) {
            const QVariant name = i % 7 == 0 ? QVariant() : QVariant(QStringLiteral("สินค้า %1").arg(i % 6000));
            given.append({QStringLiteral("S%1").arg(i / 4), name, QString(i % 2 ? QStringLiteral("1") : QStringLiteral("0")),
                          double(i) / 4, i % 5 == 0 ? QString() : QStringLiteral("หมายเหตุ")});
        }
        TableSink sink;
        sink.begin({QStringLiteral("bill_no"), QStringLiteral("name"), QStringLiteral("type"), QStringLiteral("qty"),
                    QStringLiteral("rem")},
                   {});
        for (QVariantList row : std::as_const(given))
            sink.take(std::move(row));
        sink.end();

        QCOMPARE(sink.table.data.rows.size(), given.size());
        for (qsizetype row = 0; row < given.size(); ++row)
            QCOMPARE(sink.table.data.rows[row], given[row]);
        const QList<QVariantList> &kept = sink.table.data.rows;
        QCOMPARE(kept[1][0].typeId(), QMetaType::QString);
        // A bill's number on its next line, and a name met before, share one text.
        QCOMPARE(textIn(kept[1][0]), textIn(kept[0][0]));
        QCOMPARE(textIn(kept[6001][1]), textIn(kept[1][1]));
        QCOMPARE(textIn(kept[3][2]), textIn(kept[1][2]));
    }

    void copiesWhatItIsLent()
    {
        // A row handed by reference stays the caller's to change.
        TableSink sink;
        sink.begin({QStringLiteral("a")}, {});
        QVariantList row{QStringLiteral("x")};
        sink.row(row);
        row[0] = QStringLiteral("y");
        sink.row(row);
        QCOMPARE(sink.table.data.rows, (QList<QVariantList>{{QStringLiteral("x")}, {QStringLiteral("y")}}));
    }
};

QTEST_GUILESS_MAIN(RowSinkTest)
#include "rowsink_test.moc"
