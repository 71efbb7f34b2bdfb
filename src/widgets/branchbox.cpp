/*
 * Shows an establishment's head office or branch as a combo box with a five-character number box
 * beside it, and reads it back in its stored form. The combo's index drives followChoice, which
 * enables the number box only for a branch, clears it for the head office and applies the
 * read-only flag. The constructor, setStored and setReadOnly all end by calling followChoice, so
 * the number box always matches the choice. stored() passes the choice and the typed text to
 * taxid::typedBranch; on a refusal it reports the problem and focuses the number box.
 */
#include "widgets/branchbox.h"

#include "common/dialogs.h"
#include "common/taxid.h"
#include "widgets/enterkeynavigator.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

namespace {

// The combo index of the head office; any other index, here only 1, means a branch.
constexpr int HeadOfficeItem = 0;

} // namespace

BranchBox::BranchBox(const char *choiceName, const char *numberName, QWidget *parent) : QWidget(parent)
{
    choice = new QComboBox(this);
    choice->setObjectName(QString::fromLatin1(choiceName));
    choice->addItems({QStringLiteral("สำนักงานใหญ่"), QStringLiteral("สาขาที่")});
    number = new QLineEdit(this);
    number->setObjectName(QString::fromLatin1(numberName));
    number->setMaxLength(5);
    number->setFixedWidth(number->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    number->setToolTip(QStringLiteral("เลขที่สาขา 5 หลัก เช่น 00001"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(choice);
    row->addWidget(number);
    row->addStretch();
    connect(choice, &QComboBox::currentIndexChanged, this, &BranchBox::followChoice);
    // The signal fires only when the index changes, so the starting head-office state has to be
    // applied here directly.
    followChoice();
}

void BranchBox::setStored(const QString &stored)
{
    // taxid::HeadOffice is excluded so that it shows as the head-office choice with an empty box,
    // not as a branch with that number typed.
    const bool branch = taxid::isBranch(stored) && stored != taxid::HeadOffice;
    choice->setCurrentIndex(branch ? 1 : HeadOfficeItem);
    number->setText(branch ? stored : QString());
    // setCurrentIndex emits nothing when the index stays the same, for example branch to branch,
    // so the state is applied again here.
    followChoice();
}

std::optional<QString> BranchBox::stored(const QString &caption, Dialogs &dialogs)
{
    QString problem;
    const std::optional<QString> branch =
        taxid::typedBranch(choice->currentIndex() == HeadOfficeItem, number->text(), caption, &problem);
    if (!branch) {
        dialogs.error(problem);
        focusField(number);
    }
    return branch;
}

void BranchBox::setReadOnly(bool value)
{
    readOnly = value;
    choice->setEnabled(!value);
    followChoice();
}

void BranchBox::followChoice()
{
    // A head office has no number to type: the box is out of the way (Enter skips it).
    const bool branch = choice->currentIndex() != HeadOfficeItem;
    number->setEnabled(branch);
    // Read-only is separate from enabled. A branch number stays selectable while only the combo is
    // disabled.
    number->setReadOnly(readOnly);
    if (!branch)
        number->clear();
}
