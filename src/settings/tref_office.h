#pragma once

#include "settings/officestore.h"
#include "widgets/unsavedwork.h"

#include <QString>
#include <QWidget>

#include <memory>

struct AppContext;
class BranchBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

// The establishment profile: shows and edits the one row of crestsys, whose name,
// tax number, address and contacts are printed on bills and reports. There is no
// adding or deleting, only editing the existing row.
class TRef_Office : public QWidget, public UnsavedWork
{
    Q_OBJECT

public:
    // The save button: enabled while a record is being added or edited.
    QAbstractButton *saveButton() const override;
    TRef_Office(AppContext &context, QWidget *parent = nullptr);
    ~TRef_Office() override;

    // The logo file shown beside the profile, in the working folder.
    static constexpr const char *LogoFile = "my_logo.jpg";

    void SpeedButton3Click();  // edit
    void SpeedButton11Click(); // refresh
    void SpeedButton6Click();  // cancel
    void SpeedButton8Click();  // save
    void SpeedButton2Click();  // close

    QWidget *T_Office;
    QLineEdit *Edit1;  // of_name
    QLineEdit *Edit2;  // of_taxid
    BranchBox *branch; // of_branch: ComboBox1 head office or branch, Edit11 the branch number
    QComboBox *ComboBox1;
    QLineEdit *Edit11;
    QLineEdit *Edit10; // of_add0, hidden
    QLineEdit *Edit3;  // of_add1
    QLineEdit *Edit4;  // of_add2
    QLineEdit *Edit5;  // of_add4
    QLineEdit *Edit6;  // of_zip
    QLineEdit *Edit7;  // of_tel
    QLineEdit *Edit8;  // of_fax
    QLineEdit *Edit9;  // of_email
    QLineEdit *EditPromptPay; // of_promptpay: a mobile number, tax ID or e-wallet ID
    QLabel *Image1;
    QToolButton *SpeedButton3;
    QToolButton *SpeedButton11;
    QToolButton *SpeedButton6;
    QToolButton *SpeedButton8;
    QToolButton *SpeedButton2;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormActivate();
    // Query1 refreshed: the stored row into the inputs.
    void Query1Refresh();
    void browseState();
    void setInputsReadOnly(bool readOnly);
    void loadLogo();
    QList<QLineEdit *> inputs() const;

    AppContext &context;
    std::unique_ptr<OfficeStore> store;
    OfficeProfile shown; // the row as read, so that a save writes only what was changed
    QString mode = QStringLiteral("normal");
    bool firstActivation = true;
};
