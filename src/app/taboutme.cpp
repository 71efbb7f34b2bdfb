/*
 * Builds the about window: a raised panel holding a logo, fixed plain-text lines and a door
 * picture that closes the window, all at a fixed size. The logo comes from a file when one loads
 * and is drawn otherwise; the door is always drawn. The window has a title bar with no close box.
 * When it is put inside an MDI sub-window, it strips that frame's close box too, which leaves
 * clicking the door as the way out.
 */
#include "app/taboutme.h"

#include "common/version.h"
#include "widgets/appcontext.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

constexpr int LogoSize = 112;
constexpr int ClosePictureSize = 48;

// The shipped logo from the working folder, or a drawn one when the file is missing.
QPixmap logoPicture()
{
    // The path is relative, so it is looked up from the working folder. A missing or unreadable
    // file gives a null pixmap and the drawn logo. Scaling keeps the aspect ratio, so a 224x112
    // image becomes 112x56.
    QPixmap logo(QStringLiteral("my_logo.jpg"));
    if (!logo.isNull())
        return logo.scaled(LogoSize, LogoSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    // A transparent square with a rounded rectangle inset by 2 px; the letters use a pixel size of
    // 112/2 - 8 = 48.
    QPixmap drawn(LogoSize, LogoSize);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x2f, 0x5f, 0xae));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(2, 2, LogoSize - 4, LogoSize - 4), 20, 20);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(LogoSize / 2 - 8);
    painter.setFont(font);
    painter.drawText(drawn.rect(), Qt::AlignCenter, QStringLiteral("OD"));
    return drawn;
}

// A door with an arrow leading out of it: the picture that closes the window.
QPixmap leavePicture()
{
    // Every coordinate is a fraction of the side, so the drawing follows ClosePictureSize. At 48
    // the door runs from x 5.76 to 25.92 and the arrow from x 23.04 to 43.2.
    const int s = ClosePictureSize;
    QPixmap drawn(s, s);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x5a, 0x3a, 0x1e), 2));
    painter.setBrush(QColor(0xc8, 0x8a, 0x4a));
    painter.drawRect(QRectF(s * 0.12, s * 0.10, s * 0.42, s * 0.80));
    painter.setBrush(QColor(0x5a, 0x3a, 0x1e));
    painter.drawEllipse(QPointF(s * 0.45, s * 0.52), s * 0.04, s * 0.04);
    QPen arrow(QColor(0xc0, 0x20, 0x20), s * 0.09, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(arrow);
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(s * 0.48, s * 0.50), QPointF(s * 0.90, s * 0.50));
    QPainterPath head;
    head.moveTo(s * 0.74, s * 0.34);
    head.lineTo(s * 0.90, s * 0.50);
    head.lineTo(s * 0.74, s * 0.66);
    painter.drawPath(head);
    return drawn;
}

// With pointSize 0 the label keeps its inherited size; the font is changed only when a size or
// bold is asked for. Plain-text format keeps markup-like characters from being read as rich text.
QLabel *textLine(QWidget *parent, const char *name, const QString &text, int pointSize = 0, bool bold = false)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    if (pointSize > 0 || bold) {
        QFont font = label->font();
        if (pointSize > 0)
            font.setPointSize(pointSize);
        font.setBold(bold);
        label->setFont(font);
    }
    return label;
}

// Title only: no close, minimise or maximise box.
constexpr Qt::WindowFlags NoCloseBox = Qt::CustomizeWindowHint | Qt::WindowTitleHint;

} // namespace

void ClickablePicture::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // The signal fires only for a left-button release inside the label, so pressing and then
    // dragging off the picture does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

TAboutMe::TAboutMe(AppContext &context, QWidget *parent) : QWidget(parent, Qt::Window | NoCloseBox)
{
    (void)context; // the window shows fixed texts only
    setObjectName(QStringLiteral("TAboutMe"));
    setWindowTitle(QStringLiteral(" VeltaWorks"));
    // Closing destroys the widget, so a pointer to it must not be used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setLineWidth(2);

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(logoPicture());
    Image1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    Image2 = new ClickablePicture(Panel1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(leavePicture());
    Image2->setToolTip(QStringLiteral("เลิก... ครับ"));
    Image2->setCursor(Qt::PointingHandCursor);

    Label1 = textLine(Panel1, "Label1", QStringLiteral("Velta  OrbitDESK"), 18, true);
    Label2 = textLine(Panel1, "Label2", QStringLiteral("Version  ") + programVersion(), 11);
    Label3 = textLine(Panel1, "Label3", QStringLiteral("โปรแกรมบริหารศูนย์บริการ"), 13, true);
    Label4 = textLine(Panel1, "Label4", QStringLiteral("© 2026 OrbitDESK Team  สงวนลิขสิทธิ์"));
    Label5 = textLine(Panel1, "Label5", QStringLiteral("99/9 ถนนตัวอย่าง แขวงทดลอง เขตสาธิต กรุงเทพฯ 10999"));
    Label6 = textLine(Panel1, "Label6", QStringLiteral("โทร. 02-000-0000  แฟกซ์ 02-000-0001"));
    Label7 = textLine(Panel1, "Label7", QStringLiteral("www.orbitdesk.example"));

    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(Label1);
    texts->addWidget(Label2);
    texts->addWidget(Label3);
    texts->addSpacing(12);
    texts->addWidget(Label4);
    texts->addWidget(Label5);
    texts->addWidget(Label6);
    texts->addWidget(Label7);

    auto *panel = new QGridLayout(Panel1);
    panel->setContentsMargins(16, 16, 16, 12);
    panel->setHorizontalSpacing(20);
    panel->addWidget(Image1, 0, 0, Qt::AlignTop);
    panel->addLayout(texts, 0, 1);
    panel->addWidget(Image2, 1, 0, 1, 2, Qt::AlignRight | Qt::AlignBottom);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->addWidget(Panel1);
    // The window takes the layout's size hint and cannot be resized.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    connect(Image2, &ClickablePicture::clicked, this, &TAboutMe::Image2Click);
}

void TAboutMe::Image2Click()
{
    // Inside the main window's frame the frame closes, and this window with it.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

bool TAboutMe::event(QEvent *event)
{
    // ParentChange arrives when the widget is moved into a sub-window, the moment the frame exists
    // and its flags can be changed.
    if (event->type() == QEvent::ParentChange)
        hideFrameCloseBox();
    return QWidget::event(event);
}

// Inside the main window's frame the title bar belongs to the sub-window around this
// widget; it must not offer a close box either.
void TAboutMe::hideFrameCloseBox()
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->setWindowFlags(Qt::SubWindow | NoCloseBox);
}
