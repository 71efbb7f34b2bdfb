/*
 * Builds the help window: seven fixed, selectable plain-text lines stacked at a fixed size, with a
 * larger bold heading first.
 */
#include "app/tadvice.h"

#include "widgets/appcontext.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel *line(QWidget *parent, const char *name, const QString &text, bool heading = false)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont font = label->font();
    font.setPointSize(heading ? 14 : 11);
    font.setBold(heading);
    label->setFont(font);
    return label;
}

} // namespace

TAdvice::TAdvice(AppContext &context, QWidget *parent) : QWidget(parent, Qt::Window)
{
    (void)context; // the window shows fixed texts only
    setObjectName(QStringLiteral("TAdvice"));
    setWindowTitle(QStringLiteral(" การให้คำปรึกษา"));
    // Closing destroys the window.
    setAttribute(Qt::WA_DeleteOnClose);

    Label1 = line(this, "Label1", QStringLiteral(" สอบถามข้อมูล และปํญหา การใช้งาน  "), true);
    Label2 = line(this, "Label2", QStringLiteral("ฝ่ายบริการลูกค้า โทร. 02-000-0100, 02-000-0101"));
    Label3 = line(this, "Label3", QStringLiteral("ทุกวัน จันทร์ - เสาร์ 9.00 - 18.00 น. ยกเว้นวันหยุดราชการ และเทศกาล"));
    Label4 = line(this, "Label4", QStringLiteral("E-mail : support@orbitdesk.example"));
    Label5 = line(this, "Label5", QStringLiteral("ดาวน์โหลดโปรแกรมรุ่นปรับปรุงได้ที่ www.orbitdesk.example"));
    Label6 = line(this, "Label6", QStringLiteral("โทรศัพท์มือถือ 08-0000-0200, 08-0000-0201"));
    Label7 = line(this, "Label7", QStringLiteral("( ขอสงวนสิทธิ์ไม่บริการ นอกวันและเวลาที่กำหนด )"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->setSpacing(8);
    for (QLabel *label : {Label1, Label2, Label3, Label4, Label5, Label6, Label7})
        layout->addWidget(label);
    // The window's size follows the labels, so the longest line sets its width.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
