/*
 * Maintenance window for the current database, with compact, repair and backup, and a read-only
 * field for the establishment's name. Compact and repair disable both of their buttons, open the
 * database exclusively through maintenance, close it, run the job, then open it exclusively again
 * to refresh the name. Backup needs no exclusive open but only runs for a level-1 user, writing to
 * a file picked through the chooseBackupFile function member. Database errors arrive as DbError
 * and are shown through the context's dialogs.
 */
#include "app/tdata_tools.h"

#include "common/appstate.h"
#include "common/clock.h"
#include "common/dialogs.h"
#include "common/thaitext.h"
#include "data/dberror.h"
#include "data/location.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString Done = QStringLiteral("เสร็จแล้ว ...");
}

Tdata_tools::Tdata_tools(AppContext &context, QWidget *parent)
    : QWidget(parent), context(context), maintenance(context.location)
{
    setObjectName(QStringLiteral("Tdata_tools"));
    setWindowTitle(QStringLiteral(" Velta Data Tools"));
    setAttribute(Qt::WA_DeleteOnClose);

    // Both helpers assign into the member pointer passed by reference; the 110 px minimum width
    // lines up the buttons in the grid's first column.
    const auto button = [this](QPushButton *&member, const char *name, const QString &caption) {
        member = new QPushButton(caption, this);
        member->setObjectName(QLatin1String(name));
        member->setMinimumWidth(110);
    };
    const auto sideText = [this](QLabel *&member, const char *name, const QString &text) {
        member = new QLabel(text, this);
        member->setObjectName(QLatin1String(name));
        member->setWordWrap(true);
    };
    button(Button3, "Button3", QStringLiteral("Compact"));
    sideText(Label3, "Label3", QStringLiteral("สำหรับแก้ไขฐานข้อมูลที่มีขนาดโตผิดปกติ"));
    button(Button2, "Button2", QStringLiteral("Repair"));
    sideText(Label2, "Label2", QStringLiteral("สำหรับแก้ไขฐานข้อมูลที่มีปัญหา Index ไม่สามารถค้นหาข้อมูลได้"));
    button(Button4, "Button4", QStringLiteral("สำรองข้อมูล"));
    sideText(Label4, "Label4",
             QStringLiteral("เก็บสำเนาฐานข้อมูลไว้ในแฟ้มที่เลือก โดยไม่ต้องหยุดใช้งาน"));
    Label1 = new QLabel(QStringLiteral("สถานประกอบการ"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    DBEdit1 = new QLineEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    // The field only shows the name: it can't be edited or take focus.
    DBEdit1->setReadOnly(true);
    DBEdit1->setFocusPolicy(Qt::NoFocus);
    Label1->setBuddy(DBEdit1);
    button(Button1, "Button1", QStringLiteral("เลิก"));

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->addWidget(Button3, 0, 0);
    grid->addWidget(Label3, 0, 1);
    grid->addWidget(Button2, 1, 0);
    grid->addWidget(Label2, 1, 1);
    grid->addWidget(Button4, 2, 0);
    grid->addWidget(Label4, 2, 1);
    grid->setColumnStretch(1, 1);

    auto *name = new QHBoxLayout;
    name->addWidget(Label1);
    name->addWidget(DBEdit1, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(Button1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(name);
    layout->addStretch(1);
    layout->addLayout(bottom);
    setMinimumWidth(520);

    connect(Button3, &QPushButton::clicked, this, &Tdata_tools::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &Tdata_tools::Button2Click);
    connect(Button4, &QPushButton::clicked, this, &Tdata_tools::Button4Click);
    connect(Button1, &QPushButton::clicked, this, &Tdata_tools::Button1Click);

    // The filter follows the engine: .ABS files for SQLite, .backup files for PostgreSQL.
    // Cancelling the dialog gives an empty name, which ends Button4Click.
    chooseBackupFile = [this](const QString &suggested) {
        const bool sqlite = this->context.location.engine == DatabaseLocation::Engine::Sqlite;
        return QFileDialog::getSaveFileName(this, QStringLiteral("สำรองข้อมูล"), suggested,
                                            sqlite ? QStringLiteral("ฐานข้อมูล (*.ABS);;ทุกแฟ้ม (*)")
                                                   : QStringLiteral("ข้อมูลสำรอง PostgreSQL (*.backup);;ทุกแฟ้ม (*)"));
    };

    // Focusing the window lands on Compact.
    setFocusProxy(Button3);
    Button3->setFocus();
}

Tdata_tools::~Tdata_tools() = default;

// The backup button is left alone, so it stays usable while compact and repair are disabled.
void Tdata_tools::setMaintenanceEnabled(bool enabled)
{
    Button2->setEnabled(enabled);
    Button3->setEnabled(enabled);
}

bool Tdata_tools::openExclusive()
{
    try {
        // A failed exclusive open is shown to the user here and turned into false.
        maintenance.openExclusive();
        return true;
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return false;
    }
}

// The database is left open after this; the next compact or repair, or closeEvent, closes it.
void Tdata_tools::showEstablishment()
{
    if (!openExclusive())
        return;
    try {
        DBEdit1->setText(maintenance.establishmentName());
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
}

void Tdata_tools::Button3Click()
{
    setMaintenanceEnabled(false);
    if (!openExclusive())
        return; // stays disabled until the window is opened again
    // The open serves as a check that exclusive access can be had; the handle is closed again
    // before compact runs.
    maintenance.close();
    try {
        maintenance.compact();
        context.dialogs.message(Done);
        setMaintenanceEnabled(true);
        Button3->setFocus();
    } catch (const DbError &error) {
        // The message, then the application's error report: the user sees it twice.
        context.dialogs.message(error.text());
        context.dialogs.error(error.text());
    }
    showEstablishment();
}

void Tdata_tools::Button2Click()
{
    setMaintenanceEnabled(false);
    if (!openExclusive())
        return;
    maintenance.close();
    // Repair reports failure as a non-empty text and not by throwing, so both buttons are enabled
    // again either way.
    const QString error = maintenance.repair();
    if (!error.isEmpty()) {
        context.dialogs.error(error);
        context.dialogs.message(error);
    } else {
        context.dialogs.message(Done);
    }
    setMaintenanceEnabled(true);
    Button2->setFocus();
    showEstablishment();
}

QString Tdata_tools::suggestedBackupName() const
{
    // Slashes in the date become dashes so they can be part of a file name; a database at
    // /data/dat_care.ABS gives /data/dat_care_<date>.ABS next to it.
    const QString date = thai::DateToThai(context.clock.today()).replace(QLatin1Char('/'), QLatin1Char('-'));
    const DatabaseLocation &location = context.location;
    if (location.engine == DatabaseLocation::Engine::Sqlite) {
        const QFileInfo file(location.filePath);
        return file.absoluteDir().filePath(QStringLiteral("%1_%2.%3").arg(file.completeBaseName(), date, file.suffix()));
    }
    // For PostgreSQL only a file name is suggested, with no folder.
    return QStringLiteral("%1_%2.backup").arg(location.databaseName, date);
}

void Tdata_tools::Button4Click()
{
    // A backup is a copy of every record, password hashes included. The level is read
    // at the click: a sign-in or sign-out while the window is open counts.
    if (context.state.CurrentLevel != 1) {
        context.dialogs.warning(QStringLiteral("สำรองข้อมูลได้เฉพาะผู้ใช้ระดับ 1 (Admin) ที่เข้าระบบแล้ว"));
        return;
    }
    // With no chooser set, the empty name ends the backup here.
    const QString file = chooseBackupFile ? chooseBackupFile(suggestedBackupName()) : QString();
    if (file.isEmpty())
        return;
    try {
        maintenance.backup(file);
        context.dialogs.message(QStringLiteral("สำรองข้อมูลไว้ที่ %1 เสร็จแล้ว ...").arg(QDir::toNativeSeparators(file)));
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
}

void Tdata_tools::Button1Click()
{
    close();
}

void Tdata_tools::closeEvent(QCloseEvent *event)
{
    // The maintenance handle is closed however the window closes, so an exclusive open does not
    // outlast the window.
    maintenance.close();
    QWidget::closeEvent(event);
}
