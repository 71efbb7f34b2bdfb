/*
 * Gets a database ready for its first use. prepareDatabase returns at once for an installed
 * database that already has a user, bringing it up to date on the way; otherwise it shows
 * FirstAdminDialog. The dialog checks the entries and hands them to createFirstAdministrator,
 * which installs the tables or adds only the account, and can add the sample shop. Every path asks
 * Installer::checkTarget first, so a refused location is never opened or written. Database errors
 * arrive as DbError and end as a Dialogs message and a false result.
 */
#include "app/firststart.h"

#include "common/clock.h"
#include "common/dialogs.h"
#include "data/connection.h"
#include "data/installer.h"
#include "sample/sampleshop.h"
#include "widgets/enterkeynavigator.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>
#include <QVBoxLayout>

// The dialog is only accepted from ButtonOkClick, after the database work succeeds. Cancel rejects
// it, which makes prepareDatabase return false.
FirstAdminDialog::FirstAdminDialog(const DatabaseLocation &location, Dialogs &dialogs, QWidget *parent)
    : QDialog(parent), location(location), dialogs(dialogs)
{
    setObjectName(QStringLiteral("FirstAdminDialog"));
    setWindowTitle(QStringLiteral("เริ่มใช้งานครั้งแรก"));

    auto *intro = new QLabel(QStringLiteral("ยังไม่มีผู้ใช้งานในฐานข้อมูล %1\n"
                                            "กรุณากำหนดชื่อและรหัสผ่านของผู้ดูแลระบบ (ระดับ 1)")
                                 .arg(location.describe()));
    intro->setWordWrap(true);
    EditName = new QLineEdit;
    EditName->setObjectName(QStringLiteral("EditName"));
    EditName->setMaxLength(16);
    EditPassword = new QLineEdit;
    EditPassword->setObjectName(QStringLiteral("EditPassword"));
    EditPassword->setEchoMode(QLineEdit::Password);
    EditConfirm = new QLineEdit;
    EditConfirm->setObjectName(QStringLiteral("EditConfirm"));
    EditConfirm->setEchoMode(QLineEdit::Password);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Login Name"), EditName);
    form->addRow(QStringLiteral("Password"), EditPassword);
    form->addRow(QStringLiteral("Password (อีกครั้ง)"), EditConfirm);
    CheckSample = new QCheckBox(QStringLiteral("ใส่ข้อมูลตัวอย่าง"));
    CheckSample->setObjectName(QStringLiteral("CheckSample"));
    CheckSample->setToolTip(QStringLiteral("ลูกค้า ผู้ขาย พนักงาน สินค้า และบิลย้อนหลังสามเดือน สำหรับทดลองใช้โปรแกรม"));
    form->addRow(QString(), CheckSample);

    auto *buttons = new QDialogButtonBox;
    ButtonOk = buttons->addButton(QStringLiteral("ตกลง"), QDialogButtonBox::AcceptRole);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonCancel = buttons->addButton(QStringLiteral("ยกเลิก"), QDialogButtonBox::RejectRole);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonOk->setDefault(true);
    // Ok goes to ButtonOkClick and not to accept, and the button box's own accepted signal is left
    // unconnected, so bad entries or a failed setup keep the dialog open.
    connect(ButtonOk, &QPushButton::clicked, this, &FirstAdminDialog::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(buttons);
    new EnterKeyNavigator({EditName, EditPassword, EditConfirm}, ButtonOk, this);
    setMinimumWidth(420);
}

// The name is trimmed and the password is not: surrounding spaces are dropped from a name but are
// part of a password.
QString FirstAdminDialog::adminName() const { return EditName->text().trimmed(); }
QString FirstAdminDialog::password() const { return EditPassword->text(); }

void FirstAdminDialog::ButtonOkClick()
{
    // Focus goes to the name field when the name is blank once trimmed, otherwise to the password
    // field; a name of only spaces therefore lands on EditName.
    const QString problem = Installer::checkAdministrator(EditName->text(), EditPassword->text());
    if (!problem.isEmpty()) {
        dialogs.warning(problem);
        focusField(EditName->text().trimmed().isEmpty() ? EditName : EditPassword);
        return;
    }
    // On a mismatch only the confirmation is cleared, so just one field has to be typed again.
    if (EditPassword->text() != EditConfirm->text()) {
        dialogs.warning(QStringLiteral("รหัสผ่านทั้งสองช่องไม่ตรงกัน"));
        EditConfirm->clear();
        focusField(EditConfirm);
        return;
    }
    // On failure createFirstAdministrator has already shown its message, and the dialog stays open
    // for another try.
    if (createFirstAdministrator(location, adminName(), password(), dialogs, CheckSample->isChecked()))
        accept();
}

bool createFirstAdministrator(const DatabaseLocation &location, const QString &name, const QString &password,
                              Dialogs &dialogs, bool sampleShop)
{
    const QString refusal = Installer::checkTarget(location);
    if (!refusal.isEmpty()) {
        dialogs.error(refusal);
        return false;
    }
    // Taken before any connection is opened, so the catch below removes only a file that was not
    // there before this call.
    const bool existed = location.exists();
    try {
        // A lambda, so that short-circuiting opens a connection only when a sample shop is asked
        // for on an existing location; that connection is also gone before createDatabase runs.
        const auto installed = [&] {
            Connection connection(location, QStringLiteral("setup"));
            return Installer(connection).isInstalled();
        };
        // A new database with the sample shop is made whole, or not at all.
        if (sampleShop && (!existed || !installed())) {
            // Reached for a missing location, or an existing one that isn't installed, when the
            // sample shop is asked for.
            sampleshop::createDatabase(location, name, password, SystemClock());
            return true;
        }
        Connection connection(location, QStringLiteral("setup"));
        Installer installer(connection);
        // An installed database that has no users gets only the account; one that was never
        // installed gets the full install with this administrator.
        if (installer.isInstalled())
            installer.addAdministrator(name, password);
        else
            installer.install(name, password);
        // When the sample shop is asked for here, the database was already installed, so the
        // sample is built into it after the account.
        if (sampleShop)
            sampleshop::build(location, SystemClock());
        return true;
    } catch (const DbError &error) {
        // Only a SQLite file this call created is removed; a file that existed before, and any
        // PostgreSQL database, are left as they are.
        if (!existed && location.engine == DatabaseLocation::Engine::Sqlite)
            QFile::remove(location.filePath);
        dialogs.error(error.text());
        return false;
    }
}

bool prepareDatabase(const DatabaseLocation &location, Dialogs &dialogs, QWidget *parent)
{
    // Another program's database is left alone, before anything is asked or opened.
    const QString refusal = Installer::checkTarget(location);
    if (!refusal.isEmpty()) {
        dialogs.error(refusal);
        return false;
    }
    // A missing file is not created until there is an administrator to put in it.
    if (location.exists()) {
        try {
            Connection connection(location, QStringLiteral("setup"));
            Installer installer(connection);
            // An installed database that has no users, or one never installed, falls through to
            // the dialog.
            if (installer.isInstalled() && installer.hasUsers()) {
                // A database of an earlier version gets what this one adds; one that has
                // everything is only read, so a start needn't wait for another PC's write.
                installer.addMissingTables([&location](const QString &pieces) {
                    // The callback gets the pieces being added and writes a waiting notice to
                    // stderr.
                    QTextStream(stderr) << QStringLiteral("ปรับฐานข้อมูล %1 ให้เป็นปัจจุบัน (%2): "
                                                         "รอให้เครื่องอื่นบันทึกงานที่ค้างอยู่เสร็จก่อน ...")
                                               .arg(location.describe(), pieces)
                                        << Qt::endl;
                });
                return true;
            }
        } catch (const DbError &error) {
            dialogs.error(error.text());
            return false;
        }
    }
    // Reached for a missing location, or for one with no install or no user; the dialog's outcome
    // becomes the result.
    FirstAdminDialog dialog(location, dialogs, parent);
    return dialog.exec() == QDialog::Accepted;
}
