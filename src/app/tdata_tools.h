#pragma once

#include "widgets/appcontext.h"
#include "data/maintenance.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// Database maintenance: compacts or repairs the database (with the file to itself) and
// writes a backup copy while others go on working. Shows the establishment's name once
// a maintenance run has finished.
class Tdata_tools : public QWidget
{
    Q_OBJECT

public:
    Tdata_tools(AppContext &context, QWidget *parent = nullptr);
    ~Tdata_tools() override;

    void Button3Click(); // Compact
    void Button2Click(); // Repair
    void Button4Click(); // Backup
    void Button1Click(); // Close

    // Asks where the backup goes (suggested name given); an empty answer cancels. A
    // save-file dialog unless replaced.
    std::function<QString(const QString &suggested)> chooseBackupFile;

    QPushButton *Button3;
    QLabel *Label3;
    QPushButton *Button2;
    QLabel *Label2;
    QPushButton *Button4;
    QLabel *Label4;
    QLabel *Label1;
    QLineEdit *DBEdit1;
    QPushButton *Button1;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Opens the exclusive connection; false (after the error report) when refused.
    bool openExclusive();
    // Reopens the connection after a run and shows the establishment's name.
    void showEstablishment();
    void setMaintenanceEnabled(bool enabled);
    QString suggestedBackupName() const;

    AppContext &context;
    DatabaseMaintenance maintenance;
};
