#pragma once

#include "settings/systemsettingsstore.h"
#include "widgets/unsavedwork.h"

#include <QHash>
#include <QList>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <optional>

struct AppContext;
class QButtonGroup;
class QLineEdit;
class QToolButton;

// The working-system settings: the one row of sys_sys with the document-number
// prefixes, how bills are printed, the cash drawer's port and the look of the program.
// Other windows read these when they start their work; the look changes at once.
class TRef_Sys_Care : public QWidget, public UnsavedWork
{
    Q_OBJECT

public:
    // The save button: enabled while a record is being added or edited.
    QAbstractButton *saveButton() const override;
    TRef_Sys_Care(AppContext &context, QWidget *parent = nullptr);
    ~TRef_Sys_Care() override;

    void SpeedButton3Click();  // edit
    void SpeedButton11Click(); // refresh
    void SpeedButton6Click();  // cancel
    void SpeedButton8Click();  // save
    void SpeedButton2Click();  // close

    QWidget *System;
    // Controls bound to the sys_sys column of the same name.
    QLineEdit *PREFIX3;
    QLineEdit *PREFIX4;
    QLineEdit *PREFIX1;
    QLineEdit *PREFIX2;
    // Credit notes and debit notes.
    QLineEdit *PREFIX5;
    QLineEdit *PREFIX6;
    QLineEdit *PREFIX7; // receipts (ใบเสร็จรับเงิน)
    QButtonGroup *PRN_PREVIEW;
    QButtonGroup *PRN_LOGO;
    QButtonGroup *BILL_DEFAULT;
    QButtonGroup *VIEW5;
    QButtonGroup *VIEW1;
    QButtonGroup *SKIN1;
    // The pages a closed VAT bill prints: "0" the original, "1" the original and a copy.
    QButtonGroup *PRN_COPY;
    // Whether closed VAT service/sale bills may still be changed in the bill editing
    // window: "0" not (they are put right by notes or cancelled), "1" or null they may.
    QButtonGroup *EDIT_VAT;
    QLineEdit *PRN_TOP;
    QLineEdit *PRN_LEFT;
    QLineEdit *COM_PORT;
    QToolButton *SpeedButton3;
    QToolButton *SpeedButton11;
    QToolButton *SpeedButton6;
    QToolButton *SpeedButton8;
    QToolButton *SpeedButton2;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormActivate();
    // The row (or the row being edited) into the controls, and the controls into the row.
    void showRow();
    // The margins (PRN_TOP, PRN_LEFT) and the drawer's port as typed, each empty box
    // NULL; nothing when a box holds no number in its range (the user was told which).
    std::optional<QList<QVariant>> typedNumbers();
    void writeRow(const QList<QVariant> &numbers);
    void browseState();
    void editingState();
    void setControlsEditable(bool editable);

    AppContext &context;
    std::unique_ptr<SystemSettingsStore> store;
    QList<QLineEdit *> textControls;    // bound as text
    QList<QLineEdit *> numberControls;  // bound as numbers
    QList<QButtonGroup *> choices;      // bound as the checked button's id
    // The button a group shows for a null value, which means that button's choice; a null
    // is left null when that button is still the one checked on saving.
    QHash<QButtonGroup *, int> meantByNull;
    QHash<QLineEdit *, QString> captions; // the prefixes' rows and the number boxes' captions
    bool firstActivation = true;
};
