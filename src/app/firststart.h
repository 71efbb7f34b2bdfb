#pragma once

#include "data/location.h"

#include <QDialog>

class Dialogs;
class QCheckBox;
class QLineEdit;
class QPushButton;

// Asks for the first administrator's login name and password (typed twice) when the
// program starts on a database that has no user yet.
class FirstAdminDialog : public QDialog
{
    Q_OBJECT

public:
    FirstAdminDialog(const DatabaseLocation &location, Dialogs &dialogs, QWidget *parent = nullptr);

    QString adminName() const;
    QString password() const;

    // Checks the entries and creates the database (or the account); accepts the dialog
    // when done, otherwise says why and stays open.
    void ButtonOkClick();

    QLineEdit *EditName;
    QLineEdit *EditPassword;
    QLineEdit *EditConfirm;
    // "ใส่ข้อมูลตัวอย่าง": the new database gets the sample shop (off by default).
    QCheckBox *CheckSample;
    QPushButton *ButtonOk;
    QPushButton *ButtonCancel;

private:
    DatabaseLocation location;
    Dialogs &dialogs;
};

// True when the database is ready with at least one user: it was, or the first
// administrator was just created. False when the user cancelled or it can't be opened.
bool prepareDatabase(const DatabaseLocation &location, Dialogs &dialogs, QWidget *parent = nullptr);

// Creates the database (or only the account, on an installed database without users),
// with the sample shop when asked. False, after a message, when it could not be done; a
// new file is not left half-made.
bool createFirstAdministrator(const DatabaseLocation &location, const QString &name, const QString &password,
                              Dialogs &dialogs, bool sampleShop = false);
