#pragma once

#include <QLabel>
#include <QWidget>

struct AppContext;
class QFrame;

// A picture that reports a click with the left mouse button.
class ClickablePicture : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// The about window: product, version and maker on a fixed panel. It has no close box;
// a click on the picture Image2 closes it.
class TAboutMe : public QWidget
{
    Q_OBJECT

public:
    TAboutMe(AppContext &context, QWidget *parent = nullptr);

    void Image2Click();

    QFrame *Panel1;
    QLabel *Image1;            // the program's logo
    ClickablePicture *Image2;  // closes the window
    QLabel *Label1;            // product name
    QLabel *Label2;            // version
    QLabel *Label3;            // what the program is
    QLabel *Label4;            // rights notice
    QLabel *Label5;            // address
    QLabel *Label6;            // telephone
    QLabel *Label7;            // web

protected:
    bool event(QEvent *event) override;

private:
    void hideFrameCloseBox();
};
