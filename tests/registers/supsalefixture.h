#pragma once

#include "data/statement.h"
#include "support/windowcontext.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

// The services a register window is given, over a test database.
using RegisterContext = WindowContext;

// A register window of class W over a test database, shown (its first activation done).
template <typename W>
struct RegisterWindow
{
    explicit RegisterWindow(const TestDatabase &database) : services(database)
    {
        window = new W(services.context);
        window->show();
    }
    ~RegisterWindow() { delete window.data(); }

    QLineEdit *edit(const char *name) const { return window->template findChild<QLineEdit *>(QString::fromLatin1(name)); }
    QString text(const char *name) const { return edit(name)->text(); }
    QToolButton *button(const char *name) const
    {
        return window->template findChild<QToolButton *>(QString::fromLatin1(name));
    }
    void click(const char *name) const
    {
        QToolButton *b = button(name);
        QVERIFY2(b && b->isEnabled(), name);
        b->click();
    }
    // As the user pastes it over the whole box: the box's own limits apply, and a
    // refused paste leaves what was there.
    void retype(const char *name, const QString &value) const
    {
        QLineEdit *box = edit(name);
        box->selectAll();
        box->insert(value);
    }
    void enter(const char *name) const { QTest::keyClick(edit(name), Qt::Key_Return); }
    // Which of add, edit, delete, refresh, cancel, save and quit can be pressed.
    QString buttons() const
    {
        QString states;
        for (const char *name : {"SpeedButton1", "SpeedButton3", "SpeedButton4", "SpeedButton11", "SpeedButton6",
                                 "SpeedButton8", "SpeedButton2"})
            states += button(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return states;
    }
    // Boxes shown after queued work (messages told after a key press) is done.
    QStringList shownAfterEvents() const
    {
        QCoreApplication::processEvents();
        return services.dialogs.texts();
    }

    RegisterContext services;
    QPointer<W> window;
};

inline const QString BrowseButtons = QStringLiteral("1111001");
inline const QString EditingButtons = QStringLiteral("0000110");

// The rows of a table as "column=value" lists, ordered by `order`.
inline QList<QStringList> tableRows(Connection &connection, const QString &table, const QStringList &columns,
                                    const QString &order)
{
    Statement select(connection);
    select << QStringLiteral("select ") + columns.join(QLatin1Char(',')) + QStringLiteral(" from ") + table
                  + QStringLiteral(" order by ") + order;
    select.open();
    QList<QStringList> rows;
    while (select.next()) {
        QStringList row;
        for (int i = 0; i < columns.size(); ++i)
            row.append(select.value(i).isNull() ? QStringLiteral("<null>") : select.value(i).toString());
        rows.append(row);
    }
    return rows;
}
