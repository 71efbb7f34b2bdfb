#include "bills/tfill.h"

#include "fillwindow.h"
#include "registers/tref_cust_part.h"
#include "registers/tref_supply.h"
#include "support/viewscroll.h"
#include "widgets/pagedtablemodel.h"

#include <QScopeGuard>
#include <QTableView>

#include <algorithm>

using namespace fillwindow;

namespace {

constexpr int Count = 250;

// Parties C000 .. C249 (customers) or V000 .. V249 (suppliers), named "ลูกค้า 250"
// down to "ลูกค้า 001": names run the other way from the codes. Two more differ only
// in the letter case of their names.
void addParties(Connection &c, const QString &table, const QString &head)
{
    const auto add = [&](const QString &no, const QString &name) {
        insertRow(c, table, {{QStringLiteral("cust_no"), QVariant(head + no)}, {QStringLiteral("cust_name"), QVariant(name)}});
    };
    for (int i = 0; i < Count; ++i)
        add(QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')),
            QStringLiteral("ลูกค้า %1").arg(Count - i, 3, 10, QLatin1Char('0')));
    add(QStringLiteral("L1"), QStringLiteral("somchai"));
    add(QStringLiteral("L2"), QStringLiteral("Somchai"));
}

// Every party of the table as "code|name", in code or in name order, compared byte by
// byte (code point order).
QStringList partiesOf(Connection &c, const QString &table, bool byName)
{
    Statement q(c);
    q << QStringLiteral(" select cust_no, cust_name from ") + table;
    q.open();
    QList<std::pair<QString, QString>> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString()});
    std::sort(rows.begin(), rows.end(), [byName](const auto &a, const auto &b) {
        return byName ? std::tie(a.second, a.first) < std::tie(b.second, b.first) : a < b;
    });
    QStringList all;
    for (const auto &[no, name] : rows)
        all << no + QLatin1Char('|') + name;
    return all;
}

// A main window stand-in that opens the party registers for real, over the bill
// window's own services.
class RegisterMenu final : public MenuControl
{
public:
    void applyPermissions(int, bool) override {}
    Skin::Result applySkin(int) override { return Skin::Result::Applied; }
    QWidget *openBillWindow(const QString &, const BillKind &) override { return nullptr; }
    QWidget *openWindow(const QString &className) override
    {
        opened.append(className);
        RegisterForm *form = nullptr;
        if (className == QLatin1String("TRef_Cust_Part"))
            form = new TRef_Cust_Part(*context);
        else if (className == QLatin1String("TRef_Supply"))
            form = new TRef_Supply(*context);
        if (form) {
            windows.append(form);
            form->show();
        }
        return form;
    }
    void closeAll()
    {
        qDeleteAll(windows);
        windows.clear();
    }

    AppContext *context = nullptr;
    QStringList opened;
    QList<RegisterForm *> windows;
};

template <typename Services>
struct BasicPartySearch : BasicFillWindow<Services>
{
    using Base = BasicFillWindow<Services>;
    using Base::Base;
    using Base::type;
    using Base::enter;

    QTableView *grid() const { return this->template find<QTableView>("DBGrid1"); }
    QString row(int r) const
    {
        const QAbstractItemModel *m = grid()->model();
        return m->index(r, 0).data().toString() + QLatin1Char('|') + m->index(r, 1).data().toString();
    }
    QString current() const { return row(grid()->currentIndex().row()); }
    QStringList all() const
    {
        QStringList rows;
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            rows << row(r);
        return rows;
    }
    bool noCurrentRow() const { return !grid()->currentIndex().isValid() && grid()->selectionModel()->selectedRows().isEmpty(); }
    void byName(const QString &text) const
    {
        type("Edit6", text);
        enter("Edit6");
    }
};

using PartySearch = BasicPartySearch<WindowContext>;
using PartySearchWithRegisters = BasicPartySearch<BasicWindowContext<RegisterMenu>>;

} // namespace

// The party search of the bill window over lists longer than a page: the grid reads
// them a page at a time, and a search goes straight to the first party that begins
// with the text, wherever it lies in the list.
class PartySearchTest : public QObject
{
    Q_OBJECT

private slots:
    // A code from Edit1 lands on the first party whose code begins with it, far down
    // the list, in the kind's own register; the grid goes on from there in code order.
    void codeLandsPastTheFirstPage_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("mode");
        for (const char *engine : {"sqlite", "postgresql"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 customers").arg(QLatin1String(engine)))) << engine << "1";
            QTest::newRow(qPrintable(QStringLiteral("%1 suppliers").arg(QLatin1String(engine)))) << engine << "3";
        }
    }
    void codeLandsPastTheFirstPage()
    {
        QFETCH(QString, mode);
        ORBIT_TEST_DATABASE(database, true, true);
        BillFixture tables(database);
        const bool sale = mode == QLatin1String("1");
        const QString table = sale ? QStringLiteral("customer") : QStringLiteral("supply");
        const QString head = sale ? QStringLiteral("C") : QStringLiteral("V");
        addParties(tables.db(), table, head);
        PartySearch w(database, mode);

        w.type("Edit1", head + QStringLiteral("21"));
        w.enter("Edit1");
        QCOMPARE(w.current(), head + QStringLiteral("210|ลูกค้า 040"));
        QCOMPARE(w.services.state.LastCustNo, head + QStringLiteral("210"));
        QCOMPARE(w.focused(), QStringLiteral("Button1"));
        // One page is read, not the register.
        QVERIFY(w.grid()->model()->rowCount() <= PagedTableModel::PageSize);
        scrollToEnd(w.grid());
        const QStringList inCodeOrder = partiesOf(tables.db(), table, false);
        QCOMPARE(w.all(), inCodeOrder.mid(inCodeOrder.indexOf(head + QStringLiteral("210|ลูกค้า 040"))));

        QVERIFY(w.click("Button1"));
        QCOMPARE(w.text("Edit1"), head + QStringLiteral("210"));
        QCOMPARE(w.text("Edit2"), QStringLiteral("ลูกค้า 040"));
        QCOMPARE(w.page(), QStringLiteral("all"));
    }

    // A name lands on the first party in name order that begins with it, letter case as
    // typed, and the grid goes on in name order from there.
    void nameLandsOnTheFirstInNameOrder_data() { TestDatabase::addEngineRows(); }
    void nameLandsOnTheFirstInNameOrder()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        BillFixture tables(database);
        addParties(tables.db(), QStringLiteral("customer"), QStringLiteral("C"));
        PartySearch w(database, QStringLiteral("1"));
        w.type("Edit1", QStringLiteral("C0"));
        w.enter("Edit1");
        QCOMPARE(w.current(), QStringLiteral("C000|ลูกค้า 250"));

        // "ลูกค้า 030" to "ลูกค้า 039" begin so; the first by name is C220, the last of
        // them by code.
        w.byName(QStringLiteral("ลูกค้า 03"));
        QCOMPARE(w.current(), QStringLiteral("C220|ลูกค้า 030"));
        QCOMPARE(w.focused(), QStringLiteral("Button1"));
        scrollToEnd(w.grid());
        const QStringList inNameOrder = partiesOf(tables.db(), QStringLiteral("customer"), true);
        QCOMPARE(w.all(), inNameOrder.mid(inNameOrder.indexOf(QStringLiteral("C220|ลูกค้า 030"))));

        w.byName(QStringLiteral("Som"));
        QCOMPARE(w.current(), QStringLiteral("CL2|Somchai"));
        w.byName(QStringLiteral("som"));
        QCOMPARE(w.current(), QStringLiteral("CL1|somchai"));
        QVERIFY(w.click("Button1"));
        QCOMPARE(w.text("Edit1"), QStringLiteral("CL1"));
    }

    // A code nothing begins is said so, with the new-party register offered; declined,
    // the search box is left to type in, over the whole list from its start in code
    // order (every party once as it scrolls), and no party is current. A name nothing
    // begins is said so too, and clears what a former search made current: "กลับ"
    // then takes no party and starts no bill.
    void nothingBeginsSo_data() { TestDatabase::addEngineRows(); }
    void nothingBeginsSo()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        BillFixture tables(database);
        addParties(tables.db(), QStringLiteral("customer"), QStringLiteral("C"));
        PartySearch w(database, QStringLiteral("1"));

        w.type("Edit1", QStringLiteral("ZZ"));
        w.enter("Edit1");
        QCOMPARE(w.services.dialogs.texts(),
                 QStringList{QStringLiteral("ไม่พบเลขทะเบียน \"ZZ\" ในทะเบียนลูกค้า\nต้องการเพิ่มเป็นลูกค้าใหม่ หรือไม่ ?")});
        QVERIFY(w.services.menu.opened.isEmpty());
        QCOMPARE(w.focused(), QStringLiteral("Edit6"));
        QVERIFY(w.services.state.LastCustNo.isEmpty());
        QVERIFY(w.noCurrentRow());
        const QStringList inCodeOrder = partiesOf(tables.db(), QStringLiteral("customer"), false);
        QCOMPARE(w.grid()->model()->rowCount(), int(PagedTableModel::PageSize));
        QCOMPARE(scrollToEnd(w.grid()), int(inCodeOrder.size()));
        QCOMPARE(w.all(), inCodeOrder);

        w.byName(QStringLiteral("ลูกค้า 1"));
        QCOMPARE(w.current(), QStringLiteral("C150|ลูกค้า 100"));
        w.byName(QStringLiteral("ลูกค้า 9"));
        QCOMPARE(w.services.dialogs.lastText(),
                 QStringLiteral("ไม่พบชื่อเจ้าของ \"ลูกค้า 9\" ในทะเบียนลูกค้า\nต้องการเพิ่มเป็นลูกค้าใหม่ หรือไม่ ?"));
        QCOMPARE(w.focused(), QStringLiteral("Edit6"));
        QVERIFY(w.noCurrentRow());
        QVERIFY(w.click("Button1"));
        QCOMPARE(w.page(), QStringLiteral("all"));
        QVERIFY(w.text("Edit2").isEmpty());
        QVERIFY(w.window->partyNo().isEmpty());
        QVERIFY(!w.shown("Button10"));
        QVERIFY(tables.headers().isEmpty());
    }

    // Accepting the offer opens the kind's register with a new party started under what
    // was typed (a code in the code box, a name in the name box); the bill window has
    // taken no party.
    void nothingFoundOffersANewParty_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("byCode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("registerWindow");
        QTest::addColumn<QString>("filledBox");
        for (const QString &engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            QTest::addRow("%s plate of no customer", qPrintable(engine))
                << engine << "1" << true << QStringLiteral("9กก 9999")
                << QStringLiteral("ไม่พบเลขทะเบียน \"9กก 9999\" ในทะเบียนลูกค้า\nต้องการเพิ่มเป็นลูกค้าใหม่ หรือไม่ ?")
                << "TRef_Cust_Part" << "Edit2";
            QTest::addRow("%s code of no supplier", qPrintable(engine))
                << engine << "3" << true << QStringLiteral("V9")
                << QStringLiteral("ไม่พบรหัสผู้ขาย \"V9\" ในทะเบียนผู้ขาย\nต้องการเพิ่มเป็นผู้ขายใหม่ หรือไม่ ?")
                << "TRef_Supply" << "Edit2";
            QTest::addRow("%s name of no customer", qPrintable(engine))
                << engine << "1" << false << QStringLiteral("สมปอง")
                << QStringLiteral("ไม่พบชื่อเจ้าของ \"สมปอง\" ในทะเบียนลูกค้า\nต้องการเพิ่มเป็นลูกค้าใหม่ หรือไม่ ?")
                << "TRef_Cust_Part" << "Edit3";
        }
    }
    void nothingFoundOffersANewParty()
    {
        QFETCH(QString, mode);
        QFETCH(bool, byCode);
        QFETCH(QString, typed);
        QFETCH(QString, question);
        QFETCH(QString, registerWindow);
        QFETCH(QString, filledBox);
        ORBIT_TEST_DATABASE(database, true, true);
        BillFixture tables(database);
        const bool sale = mode == QLatin1String("1");
        addParties(tables.db(), sale ? QStringLiteral("customer") : QStringLiteral("supply"),
                   sale ? QStringLiteral("C") : QStringLiteral("V"));
        PartySearchWithRegisters w(database, mode);
        w.services.menu.context = &w.services.context;
        const auto closeRegisters = qScopeGuard([&] { w.services.menu.closeAll(); });

        if (!byCode) {
            w.type("Edit1", QStringLiteral("C0"));
            w.enter("Edit1");
            QCOMPARE(w.current(), QStringLiteral("C000|ลูกค้า 250"));
        }
        w.services.dialogs.answers = {true};
        if (byCode) {
            w.type("Edit1", typed);
            w.enter("Edit1");
        } else {
            w.byName(typed);
        }
        QCOMPARE(w.services.dialogs.texts(), QStringList{question});
        QCOMPARE(w.services.menu.opened, QStringList{registerWindow});
        RegisterForm *form = w.services.menu.windows.value(0);
        QVERIFY(form);
        QCOMPARE(form->mode(), QStringLiteral("add"));
        QCOMPARE(form->findChild<QLineEdit *>(filledBox)->text(), typed);
        if (filledBox != QLatin1String("Edit2"))
            QVERIFY(form->findChild<QLineEdit *>(QStringLiteral("Edit2"))->text().isEmpty());
        QVERIFY(w.noCurrentRow());
        QVERIFY(w.window->partyNo().isEmpty());
        QVERIFY(tables.headers(sale ? QStringLiteral("g_sale") : QStringLiteral("g_buy")).isEmpty());
    }
};

QTEST_MAIN(PartySearchTest)
#include "partysearch_test.moc"
