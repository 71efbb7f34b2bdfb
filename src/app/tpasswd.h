#pragma once

#include <QWidget>

#include <memory>

struct AppContext;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class UserStore;

// The login window: signs a user in against the user accounts, opens the main menu
// for the user's level, and lets an administrator (level 1) maintain the accounts.
class Tpasswd : public QWidget
{
    Q_OBJECT

public:
    Tpasswd(AppContext &context, QWidget *parent = nullptr);
    ~Tpasswd() override;

    void Button1Click(); // Login
    void Button2Click(); // go to work
    void Button3Click(); // Logout
    void Button4Click(); // add a user
    void Button5Click(); // edit the user
    void Button6Click(); // save
    void Button7Click(); // cancel
    void DBRadioGroup1Click(int level);
    void DBNavigator1PriorClick();
    void DBNavigator1NextClick();

    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QPushButton *Button1;
    QLabel *Label9;
    QPushButton *Button2;
    QPushButton *Button3;
    QGroupBox *Panel2;
    QLineEdit *Edit3;
    QLineEdit *Edit4;
    QLineEdit *Edit5;
    QLineEdit *Edit6;
    QGroupBox *DBRadioGroup1;
    QPushButton *Button4;
    QPushButton *Button5;
    QPushButton *Button6;
    QPushButton *Button7;
    QWidget *DBNavigator1;
    QToolButton *DBNavigator1Prior;
    QToolButton *DBNavigator1Next;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormActivate();
    // Panel2's buttons: browse (add, edit, navigate) or editing (save, cancel).
    void setEditing(bool editing);
    // Shows the current account (never its password) while browsing.
    void showCurrent();
    void showLevel(int level);
    void fitToContents();
    void closeWindow();

    AppContext &context;
    std::unique_ptr<UserStore> store;
    QButtonGroup *levels;
    bool firstActivation = true;
};
