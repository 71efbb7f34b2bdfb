/*
 * Builds the party fields of the bill entry window in a two-column grid: captions on the left, the
 * code row with its search and new-party buttons and the name, address, province and telephone
 * boxes on the right. The panel only shows and forwards: Enter in the code box and the two buttons
 * become signals for the window to act on, and showParty, showCode and clear fill or empty the
 * boxes. The captions and the new-party button's text stay blank until setCaptions gives them the
 * kind's words.
 */
#include "bills/partypanel.h"

#include "bills/billstore.h"
#include "widgets/enterkeynavigator.h"
#include "widgets/formwidgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace formwidgets;

PartyPanel::PartyPanel(QWidget *parent) : QWidget(parent)
{
    codeCaption = named(new QLabel, "Label1");
    code = box("Edit1", 200);
    QPushButton *search = button("Button4", QStringLiteral("&ค้น"));
    // Its text comes later from setCaptions, by the kind.
    newParty = button("Button15", QString());
    nameCaption = named(new QLabel, "Label2");
    name = box("Edit2", 330, true);
    address = box("Edit3", 330, true);
    province = box("Edit4", 330, true);
    tel = box("Edit5", 200, true);

    auto *fields = new QGridLayout(this);
    fields->setContentsMargins(0, 0, 0, 0);
    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(code);
    codeRow->addWidget(search);
    codeRow->addWidget(newParty);
    codeRow->addStretch();
    fields->addWidget(codeCaption, 0, 0);
    fields->addLayout(codeRow, 0, 1);
    fields->addWidget(nameCaption, 1, 0);
    fields->addWidget(name, 1, 1);
    fields->addWidget(named(new QLabel(QStringLiteral("ที่อยู่")), "Label3"), 2, 0);
    fields->addWidget(address, 2, 1);
    // The province row has no caption of its own; it continues the address.
    fields->addWidget(province, 3, 1);
    fields->addWidget(named(new QLabel(QStringLiteral("โทร.")), "Label4"), 4, 0);
    fields->addWidget(tel, 4, 1);

    connect(search, &QPushButton::clicked, this, &PartyPanel::searchClicked);
    connect(newParty, &QPushButton::clicked, this, &PartyPanel::newPartyClicked);
    code->installEventFilter(this);
}

bool PartyPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == code && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // An empty code emits nothing, but Enter is still swallowed so it never reaches the
            // window.
            if (!code->text().isEmpty())
                emit codeEntered(code->text());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PartyPanel::setCaptions(const QString &codeText, const QString &nameText, const QString &newPartyText)
{
    codeCaption->setText(codeText);
    nameCaption->setText(nameText);
    newParty->setText(newPartyText);
}

void PartyPanel::showParty(const BillParty &party)
{
    code->setText(party.no);
    name->setText(party.name);
    address->setText(party.address1);
    // The second address line and the province share one box: trimmed address2, a space, then the
    // province, so "Soi 5" and "Bangkok" give "Soi 5 Bangkok"; with no address2 the box starts
    // with a space.
    province->setText(party.address2.trimmed() + QLatin1Char(' ') + party.province);
    tel->setText(party.tel);
}

void PartyPanel::showCode(const QString &text) { code->setText(text); }

void PartyPanel::clear()
{
    // The captions are left as they are; only the five boxes are emptied.
    for (QLineEdit *edit : {code, name, address, province, tel})
        edit->clear();
}

void PartyPanel::focusCode() { focusField(code); }

void PartyPanel::setNewPartyEnabled(bool enabled) { newParty->setEnabled(enabled); }
