/*
 * A stacked widget with three pages: the service details (brand, condition, items brought along,
 * symptom, next appointment), a remarks page, and a picture page. showKind switches between the
 * details and the picture. The two buttons move between the details and the remarks. showHeld and
 * showBrand fill the boxes, and fill copies them back into a HeaderInput. Before saving, fits
 * checks the lengths against the header table's columns and appointment reads the date.
 */
#include "bills/servicedetails.h"

#include "common/thaitext.h"
#include "widgets/formwidgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

using namespace formwidgets;

namespace {

// These captions label the boxes and are also passed to fitsColumn, so a length refusal names a
// box in the words the user sees on screen.
const QString ConditionCaption = QStringLiteral("สภาพ");
const QString BroughtCaption = QStringLiteral("สิ่งที่ติดมา");
const QString SymptomCaption = QStringLiteral("อาการ");

} // namespace

ServiceDetails::ServiceDetails(Dialogs &dialogs, QWidget *parent) : QStackedWidget(parent), dialogs(dialogs)
{
    setObjectName(QStringLiteral("PageControl2"));
    details = named(new QWidget, "tab_out");
    brand = box("Edit17", 260, true);
    condition = box("Edit10", 260);
    brought = box("Edit13", 260);
    symptom = box("Edit15", 260);
    appointmentBox = box("Edit16", 110);
    appointmentBox->setToolTip(QStringLiteral("วว/ดด/ปปปป พ.ศ. เช่น 15/01/2570"));
    QPushButton *toRemarks = button("Button6", QStringLiteral("หมายเหตุ"));
    auto *grid = new QGridLayout(details);
    grid->setContentsMargins(4, 0, 0, 0);
    int line = 0;
    // Each label and its box share a row because line is only incremented after the box is placed.
    // Boxes span columns 1–2 so they line up with the appointment box plus the remarks button
    // below them: rows 0–3 hold these four, the appointment goes on row 4, and the stretch on row
    // 5.
    for (const auto &[caption, edit] : {std::pair{QStringLiteral("ยี่ห้อ / รุ่น"), brand},
                                        std::pair{ConditionCaption, condition}, std::pair{BroughtCaption, brought},
                                        std::pair{SymptomCaption, symptom}}) {
        grid->addWidget(new QLabel(caption), line, 0);
        grid->addWidget(edit, line++, 1, 1, 2);
    }
    grid->addWidget(new QLabel(QStringLiteral("วันที่นัดบริการ ครั้งต่อไป")), line, 0);
    grid->addWidget(appointmentBox, line, 1);
    grid->addWidget(toRemarks, line, 2, Qt::AlignRight);
    // Stretching the empty row after the last one keeps the rows packed at the top instead of
    // spreading over the page's height.
    grid->setRowStretch(line + 1, 1);

    remarksPage = named(new QWidget, "Tab_Rem");
    remarks = named(new QPlainTextEdit, "Memo1");
    remarks->setTabChangesFocus(true);
    // No taller than the service details it takes turns with.
    remarks->setFixedHeight(120);
    QPushButton *back = button("Button11", QStringLiteral("กลับ"));
    auto *remarksGrid = new QGridLayout(remarksPage);
    remarksGrid->setContentsMargins(4, 0, 0, 0);
    remarksGrid->addWidget(new QLabel(QStringLiteral("หมายเหตุ")), 0, 0, Qt::AlignTop);
    // The memo spans two rows so its caption can sit at the top and the back button at the bottom
    // beside it.
    remarksGrid->addWidget(remarks, 0, 1, 2, 1);
    remarksGrid->addWidget(back, 1, 0, Qt::AlignBottom);

    picturePage = named(new QWidget, "tab_in");
    picture = named(new QLabel, "Image1");
    picture->setAlignment(Qt::AlignCenter);
    picture->setFixedSize(300, 150);
    auto *pictureLayout = new QVBoxLayout(picturePage);
    pictureLayout->addWidget(picture, 0, Qt::AlignCenter);

    // The details page is added first, so it is the current page until showKind is called.
    addWidget(details);
    addWidget(remarksPage);
    addWidget(picturePage);
    // The remarks page is reached only from the details, and its back button always returns to the
    // details, never to the picture.
    connect(toRemarks, &QPushButton::clicked, this, [this] { setCurrentWidget(remarksPage); });
    connect(back, &QPushButton::clicked, this, [this] { setCurrentWidget(details); });
}

// The remarks page is never chosen here; leaving it is only possible through its back button or
// this call.
void ServiceDetails::showKind(bool sale) { setCurrentWidget(sale ? details : picturePage); }

void ServiceDetails::loadPicture(const QString &file)
{
    QPixmap loaded;
    // If loading fails, nothing is changed. The image is fitted inside the label's fixed 300×150
    // keeping its shape, e.g. a 600×200 image is scaled by 0.5 to 300×100.
    if (loaded.load(file))
        picture->setPixmap(loaded.scaled(picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void ServiceDetails::showBrand(const QString &text) { brand->setText(text); }

void ServiceDetails::showHeld(const std::optional<HeldBill> &held)
{
    // A new bill starts with empty details, not those of the party shown before.
    const HeldBill shown = held.value_or(HeldBill());
    condition->setText(shown.status);
    brought->setText(shown.addIn);
    symptom->setText(shown.damage);
    // A null date is shown as an empty box rather than passed to the Thai formatter.
    appointmentBox->setText(shown.appDate.isNull() ? QString() : thai::DateToThai(shown.appDate));
    remarks->setPlainText(shown.remarks);
}

void ServiceDetails::clear()
{
    // Unlike showHeld, this also empties the brand box. The picture is left as it is.
    for (QLineEdit *edit : {brand, condition, brought, symptom, appointmentBox})
        edit->clear();
    remarks->clear();
}

// Brand and remarks are not in the Enter order.
QList<QWidget *> ServiceDetails::enterOrder() const { return {condition, brought, symptom, appointmentBox}; }

bool ServiceDetails::fits(const QString &headerTable)
{
    // Boxes are checked in the order condition, items brought along, symptom; the first one too
    // long for its column stops the check. Brand and remarks are not checked here.
    for (const auto &[edit, caption, column] : {std::tuple{condition, ConditionCaption, "status"},
                                                std::tuple{brought, BroughtCaption, "add_in"},
                                                std::tuple{symptom, SymptomCaption, "damage"}})
        if (!fitsColumn(edit, edit->text(), headerTable, column, caption, dialogs))
            return false;
    return true;
}

std::optional<QDate> ServiceDetails::appointment()
{
    QString text = appointmentBox->text().trimmed();
    bool yearOk = false;
    // Only a full ten-character dd/mm/yyyy text is adjusted. For "15/01/2026", mid(6) gives 2026,
    // which is below 2400, so the text becomes "15/01/2569" before parsing. An empty box fails
    // toInt, so it is passed on unchanged as a blank.
    const int year = text.mid(6).toInt(&yearOk);
    if (text.size() == 10 && yearOk && year < 2400)
        text = text.left(6) + QString::number(year + 543);
    return thai::ThaiToOptionalDate(text, dialogs, thai::BlankDate::NoDate);
}

void ServiceDetails::fill(HeaderInput &header) const
{
    // The appointment is not copied here; callers read it through appointment(), which can refuse.
    header.status = condition->text();
    header.addIn = brought->text();
    header.damage = symptom->text();
    header.remarks = remarks->toPlainText();
}
