#pragma once

#include "registers/registerform.h"

#include <functional>

class QListWidget;
class QPlainTextEdit;
class QTableWidget;

// The product, part and service register: one product at a time, with its type by
// name, its stock on hand and its picture; adds, edits and deletes products. A child
// window of the main window's frame.
class TRef_Part_Pict : public RegisterForm
{
    Q_OBJECT

public:
    TRef_Part_Pict(AppContext &context, QWidget *parent = nullptr);
    ~TRef_Part_Pict() override;

    void SpeedButton7Click();  // picture chooser
    void SpeedButton10Click(); // type picker
    void FileListBox1Click();
    void Button2Click();       // back, using the chosen picture
    void Button4Click();       // back, keeping the picture
    void BrowseButtonClick();  // a JPEG or PNG from anywhere, copied into the folder
    void Button5Click();       // type chosen

    // The picture name the window holds (saved by Save), whatever the label shows.
    QString pictureName() const { return heldPicture; }

    QToolButton *SpeedButton7;
    QToolButton *SpeedButton10;
    QPlainTextEdit *Memo1; // pro_memo
    QLabel *Image1;
    QLabel *Label20;       // picture name
    QLabel *Label19;       // stock on hand

    // Picture chooser
    QWidget *TabSheet2;
    QListWidget *FileListBox1;
    QLabel *Image2;
    QPushButton *Button2;
    QPushButton *Button4;
    QPushButton *BrowseButton;
    // Asks for a picture file anywhere (an open dialog); an empty name cancels. Tests
    // replace it.
    std::function<QString()> chooseImageFile;

    // Type picker
    QWidget *Tab_Type;
    QTableWidget *DBGrid1;
    QPushButton *Button5;

protected:
    void recordShown(const Row *row) override;
    void newRecord() override;
    bool completeRow(Row &row) override;
    void setOwnControlsReadOnly(bool readOnly) override;
    void firstActivation() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPictureArea();
    void buildPictureChooser();
    void buildTypePicker();
    void showPicture(const QString &name);
    void fillPictureList();
    void preview(const QString &name);

    QString heldPicture;
    QString pictureBeforeChooser;
    QString chosenPicture;
};
