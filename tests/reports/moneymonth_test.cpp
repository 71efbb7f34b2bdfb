#include "common/displayformat.h"
#include "data/statement.h"
#include "reports/reporttable.h"
#include "reports/tb_s_tax.h"
#include "widgets/thaidateedit.h"
#include "reports/tpay_train.h"
#include "reports/trbuy_sale.h"
#include "sample/sampleshop.h"
#include "support/windowcontext.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTest>

#include <memory>

// A month of a whole shop through the money report windows: every total on paper is the
// sum of the rows printed above it, and the same as the window's totals line. The
// fixture of the other tests shows the rules; this shows they hold over thousands of
// lines of every kind, where a satang lost in a sum would show.
//
// Runs over the sample shop on both engines, and over a generated database when
// ORBITDESK_GENERATED_DATABASE names one (a SQLite file, copied first).
class MoneyMonthTest : public QObject
{
    Q_OBJECT

    struct Shop
    {
        std::unique_ptr<TestDatabase> database;
        QTemporaryDir folder;
        DatabaseLocation location;
        QDate first, last;
    };

    // Walks the printed items in page order. Rows add up into the running group and the
    // whole report; a group total must equal its group's rows, the grand total all rows.
    struct PrintedSums
    {
        qint64 rows = 0;
        qint64 groups = 0;
        qint64 grand = -1;
        int groupCount = 0;
    };
    static qint64 amountOf(QString text)
    {
        bool ok = false;
        const double value = text.remove(QLatin1Char(',')).toDouble(&ok);
        if (!ok)
            qWarning() << "not an amount:" << text;
        return reports::satang(value);
    }
    static PrintedSums walk(const QList<report::Page> &pages, const QString &row, const QString &group,
                            const QString &grand)
    {
        PrintedSums sums;
        qint64 sinceGroup = 0;
        for (const report::Page &page : pages) {
            for (const report::PlacedItem &item : page.items) {
                if (item.name == row) {
                    const qint64 value = amountOf(item.text);
                    sums.rows += value;
                    sinceGroup += value;
                } else if (!group.isEmpty() && item.name == group) {
                    const qint64 value = amountOf(item.text);
                    if (value != sinceGroup)
                        qWarning() << "group total" << item.text << "on page" << page.number << "differs from its rows"
                                   << sinceGroup;
                    // Every group must agree with its own rows, not only on the whole.
                    if (value != sinceGroup)
                        sums.groups = std::numeric_limits<qint64>::min();
                    else if (sums.groups != std::numeric_limits<qint64>::min())
                        sums.groups += value;
                    ++sums.groupCount;
                    sinceGroup = 0;
                } else if (!grand.isEmpty() && item.name == grand) {
                    sums.grand = amountOf(item.text);
                }
            }
        }
        return sums;
    }
    static qint64 shown(QLabel *label) { return amountOf(label->text()); }

    static std::unique_ptr<Shop> openShop(const QString &source)
    {
        auto shop = std::make_unique<Shop>();
        if (source == QLatin1String("generated")) {
            const QString file = qEnvironmentVariable("ORBITDESK_GENERATED_DATABASE");
            const QString copy = shop->folder.filePath(QStringLiteral("dat_care.ABS"));
            if (!QFile::copy(file, copy))
                return nullptr;
            QString error;
            if (!DatabaseLocation::resolve(copy, shop->location, &error))
                return nullptr;
        } else {
            shop->database = std::make_unique<TestDatabase>(source);
            sampleshop::build(shop->database->location(), FakeClock());
            shop->location = shop->database->location();
        }
        Connection connection(shop->location, QStringLiteral("period"));
        Statement last(connection);
        last << QStringLiteral("select max(bill_date) from g_sale");
        last.open();
        last.next();
        shop->last = QDate::fromString(last.value(0).toString().left(10), Qt::ISODate);
        shop->first = shop->last.addMonths(-1).addDays(1);
        return shop;
    }

private slots:
    void sumsAgree_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("sample shop, sqlite") << QStringLiteral("sqlite");
        QTest::newRow("sample shop, postgresql") << QStringLiteral("postgresql");
        QTest::newRow("generated database") << QStringLiteral("generated");
    }
    void sumsAgree()
    {
        QFETCH(QString, source);
        if (source == QLatin1String("generated") && qEnvironmentVariableIsEmpty("ORBITDESK_GENERATED_DATABASE"))
            QSKIP("set ORBITDESK_GENERATED_DATABASE to a generated SQLite database to check it too");
        if (source != QLatin1String("generated") && !TestDatabase::available(source))
            QSKIP("no PostgreSQL server for this run (set ORBITDESK_TEST_DATABASE_URL)");
        const std::unique_ptr<Shop> shop = openShop(source);
        QVERIFY2(shop, "the generated database could not be copied or opened");
        WindowContext services(shop->location);

        // Purchase and sales registers: per-bill footers add the lines; the window adds
        // the same lines.
        auto checkRegister = [&](BuySaleWindow &window) {
            window.show();
            window.Picker1->setDate(shop->first);
            window.Picker2->setDate(shop->last);
            window.SpeedButton3Click();
            QVERIFY(window.DBGrid1->result->rowCount() > 0);
            const QList<std::pair<const char *, QLabel *>> columns{
                {"Total", window.Label12}, {"Tax", window.Label6}, {"Net", window.Label8}};
            window.SpeedButton4Click();
            const QList<report::Page> detailed = services.preview.shown.last();
            window.SpeedButton5Click();
            const QList<report::Page> summary = services.preview.shown.last();
            for (const auto &[name, label] : columns) {
                const QString row = QLatin1String(name);
                const QString footer = QStringLiteral("Sum") + row;
                const PrintedSums lines = walk(detailed, row, footer, {});
                QVERIFY2(lines.groupCount > 0, qPrintable(footer));
                QCOMPARE(lines.groups, lines.rows);
                QCOMPARE(lines.rows, shown(label));
                QCOMPARE(walk(summary, footer, {}, {}).rows, shown(label));
            }
        };
        {
            Trbuy_sale purchases(services.context);
            checkRegister(purchases);
        }
        {
            Trsale_care sales(services.context);
            sales.RadioGroup1->button(2)->click(); // every type
            checkRegister(sales);
        }

        // Tax reports: the grand totals add the rows, in both modes.
        for (const QString &kind : {QStringLiteral("0"), QStringLiteral("1")}) {
            services.state.TaxReportKind = kind;
            Tb_s_Tax window(services.context);
            window.show();
            window.DateTimePicker1->setDate(shop->first);
            window.DateTimePicker2->setDate(shop->last);
            window.SpeedButton2Click();
            QVERIFY(window.DBGrid1->result->rowCount() > 0);
            window.BitBtn4Click();
            const QList<report::Page> detailed = services.preview.shown.last();
            window.BitBtn1Click();
            const QList<report::Page> summary = services.preview.shown.last();
            for (const auto &[row, grand, label] : {std::tuple{"Total", "AllTotal", window.Label4},
                                                    std::tuple{"Tax", "AllTax", window.Label1}}) {
                const PrintedSums lines = walk(detailed, QLatin1String(row), {}, QLatin1String(grand));
                QCOMPARE(lines.grand, lines.rows);
                QCOMPARE(lines.rows, shown(label));
                const PrintedSums bills = walk(summary, QStringLiteral("Sum") + QLatin1String(row), {}, QLatin1String(grand));
                QCOMPARE(bills.grand, bills.rows);
                QCOMPARE(bills.rows, shown(label));
            }
            QCOMPARE(shown(window.Label6), shown(window.Label4) + shown(window.Label1));
        }

        // Commission of every employee: the list and the grouped printout, whose
        // subtotals add each employee's bills.
        TPay_Train commission(services.context);
        commission.show();
        commission.DateTimePicker1->setDate(shop->first);
        commission.DateTimePicker2->setDate(shop->last);
        commission.Button2Click();
        QVERIFY(commission.DBGrid1->result->rowCount() > 0);
        commission.Button3Click();
        const PrintedSums list = walk(services.preview.shown.last(), QStringLiteral("Commission"), {},
                                      QStringLiteral("AllCommission"));
        QCOMPARE(list.grand, list.rows);
        QCOMPARE(list.rows, shown(commission.Label13));
        commission.Button4Click();
        const PrintedSums grouped = walk(services.preview.shown.last(), QStringLiteral("Commission"),
                                         QStringLiteral("GroupSum"), QStringLiteral("AllCommission"));
        QVERIFY(grouped.groupCount > 0);
        QCOMPARE(grouped.groups, grouped.rows);
        QCOMPARE(grouped.grand, grouped.rows);
        QCOMPARE(grouped.rows, shown(commission.Label13));
    }
};

QTEST_MAIN(MoneyMonthTest)
#include "moneymonth_test.moc"
