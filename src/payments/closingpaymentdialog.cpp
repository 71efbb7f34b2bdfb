/*
 * Takes the payment that closes a bill, or a deposit on it. It shows the total, the amount paid
 * before and the amount due from PaymentFacts, and on accept stores a Settlement in chosen.
 * Amounts are held in satang as qint64, and the typed baht text is parsed and rounded to satang
 * each time it is read. proposeAmount puts the payable amount into the received box. showFigures
 * recomputes the change, the note, the due date, the receipt tick and the PromptPay QR from the
 * current inputs. Every edit triggers one of these two, and accept checks the inputs again,
 * telling the user before it closes.
 */
#include "payments/closingpaymentdialog.h"

#include "billcore/money.h"
#include "common/dialogs.h"
#include "common/displayformat.h"
#include "common/thaitext.h"
#include "common/typednumber.h"
#include "payments/qrview.h"
#include "payments/receiving.h"
#include "widgets/formwidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace formwidgets;

namespace {

// These captions serve both as form labels and as the names shown in messages about numbers that
// can't be read.
const QString ReceivedCaption = QStringLiteral("รับเงิน");
const QString WithholdingCaption = QStringLiteral("หัก ณ ที่จ่าย");

QLabel *figure(const char *name, bool bold = false)
{
    QLabel *label = amountLabel(name, 150);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

} // namespace

ClosingPaymentDialog::ClosingPaymentDialog(Purpose purpose, const PaymentFacts &facts, Dialogs &dialogs,
                                           QWidget *parent)
    : QDialog(parent), purpose(purpose), facts(facts), dialogs(dialogs)
{
    setObjectName(QStringLiteral("ClosingPaymentDialog"));
    setWindowTitle(purpose == Purpose::Closing ? QStringLiteral("รับชำระเงิน") : QStringLiteral("รับมัดจำ"));
    // The widgets must exist before proposeAmount and showFigures read them.
    build();
    proposeAmount();
    showFigures();
}

void ClosingPaymentDialog::build()
{
    const bool closing = purpose == Purpose::Closing;
    LabelTotal = figure("LabelTotal");
    LabelTotal->setText(FormatSatang(facts.grandTotal));
    LabelPaidBefore = figure("LabelPaidBefore");
    LabelPaidBefore->setText(FormatSatang(facts.paidBefore));
    LabelDue = figure("LabelDue", true);
    LabelDue->setText(FormatSatang(facts.due()));

    CheckCredit = named(new QCheckBox(QStringLiteral("ขายเชื่อ")), "CheckCredit");
    LabelDueDate = named(new QLabel, "LabelDueDate");
    CheckWithholding = named(new QCheckBox(WithholdingCaption), "CheckWithholding");
    EditWithholding = numberBox("EditWithholding");
    EditCertificate = box("EditCertificate", 160);
    EditCertificate->setPlaceholderText(QStringLiteral("เลขที่ 50 ทวิ"));
    EditCertificate->setMaxLength(30);

    ComboMethod = named(new QComboBox, "ComboMethod");
    // Each item stores the PayMethod as an int, which method() reads back.
    for (const PayMethod m : paymethod::all())
        ComboMethod->addItem(paymethod::caption(m), int(m));
    EditReceived = numberBox("EditReceived");
    EditReference = box("EditReference", 200);
    EditReference->setMaxLength(40);
    EditReference->setPlaceholderText(QStringLiteral("เลขที่อ้างอิง / เลขที่เช็ค"));

    LabelChangeCaption = named(new QLabel(QStringLiteral("เงินทอน")), "LabelChangeCaption");
    LabelChange = named(new QLabel, "LabelChange");
    QFont big = LabelChange->font();
    big.setPointSizeF(big.pointSizeF() * 2.6);
    big.setBold(true);
    LabelChange->setFont(big);
    LabelChange->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelChange->setMinimumWidth(220);
    QFont bigCaption = LabelChangeCaption->font();
    bigCaption.setPointSizeF(bigCaption.pointSizeF() * 1.6);
    LabelChangeCaption->setFont(bigCaption);
    LabelNote = named(new QLabel, "LabelNote");
    LabelNote->setWordWrap(true);
    LabelNote->setStyleSheet(QStringLiteral("color: #a03000;"));

    CheckReceiptOnBill = named(new QCheckBox(QStringLiteral("ใช้บิลเป็นใบเสร็จรับเงิน")), "CheckReceiptOnBill");
    CheckReceiptOnBill->setChecked(true);

    Qr = named(new QrView, "QrView");
    LabelQr = named(new QLabel, "LabelQr");
    LabelQr->setAlignment(Qt::AlignCenter);

    ButtonOk = named(new QPushButton(QStringLiteral("ตกลง")), "ButtonOk");
    ButtonCancel = named(new QPushButton(QStringLiteral("ยกเลิก")), "ButtonCancel");
    ButtonOk->setDefault(true);
    ButtonCancel->setAutoDefault(false);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("ยอดรวมทั้งสิ้น"), LabelTotal);
    form->addRow(QStringLiteral("ชำระแล้ว (มัดจำ)"), LabelPaidBefore);
    form->addRow(QStringLiteral("ยอดที่ต้องชำระ"), LabelDue);
    auto *credit = new QHBoxLayout;
    credit->addWidget(CheckCredit);
    credit->addWidget(LabelDueDate, 1);
    form->addRow(credit);
    auto *withholding = new QHBoxLayout;
    withholding->addWidget(CheckWithholding);
    withholding->addWidget(EditWithholding);
    withholding->addWidget(EditCertificate);
    form->addRow(withholding);
    form->addRow(QStringLiteral("วิธีชำระ"), ComboMethod);
    form->addRow(ReceivedCaption, EditReceived);
    form->addRow(QStringLiteral("อ้างอิง"), EditReference);
    auto *change = new QHBoxLayout;
    change->addWidget(LabelChangeCaption);
    change->addWidget(LabelChange, 1);
    form->addRow(change);
    form->addRow(LabelNote);
    form->addRow(CheckReceiptOnBill);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);

    auto *qr = new QVBoxLayout;
    qr->addWidget(Qr);
    qr->addWidget(LabelQr);
    qr->addStretch();
    auto *sides = new QHBoxLayout;
    sides->addLayout(form);
    sides->addLayout(qr);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(sides);
    layout->addLayout(buttons);

    // A deposit is money only: credit, withholding and the bill as receipt belong to closing.
    for (QWidget *w : std::initializer_list<QWidget *>{CheckCredit, LabelDueDate, CheckReceiptOnBill})
        w->setVisible(closing);
    // Withholding appears only when closing and only under terms that withhold.
    const bool withholds = closing && facts.terms.withholds;
    for (QWidget *w : std::initializer_list<QWidget *>{CheckWithholding, EditWithholding, EditCertificate})
        w->setVisible(withholds);
    // The proposed withholding is computed from the amount before VAT; it stays disabled until the
    // box is ticked.
    EditWithholding->setText(numberText(rounding::baht(receiving::withholdingOn(facts.beforeVat))));
    EditWithholding->setEnabled(false);
    EditCertificate->setEnabled(false);
    Qr->hide();
    LabelQr->hide();

    connect(ButtonOk, &QPushButton::clicked, this, &ClosingPaymentDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &ClosingPaymentDialog::reject);
    // clicked fires only on a user click, not on setChecked, so the check that showFigures forces
    // off never overwrites the user's wish.
    connect(CheckReceiptOnBill, &QCheckBox::clicked, this, [this](bool on) { receiptOnBillWanted = on; });
    // Ticking credit proposes 0 received; unticking it proposes the full payable amount.
    connect(CheckCredit, &QCheckBox::toggled, this, &ClosingPaymentDialog::proposeAmount);
    connect(CheckWithholding, &QCheckBox::toggled, this, [this](bool on) {
        EditWithholding->setEnabled(on);
        EditCertificate->setEnabled(on);
        proposeAmount();
    });
    // textEdited fires only on user edits, so the setText in build does not call proposeAmount.
    connect(EditWithholding, &QLineEdit::textEdited, this, &ClosingPaymentDialog::proposeAmount);
    connect(ComboMethod, &QComboBox::currentIndexChanged, this, [this] {
        // Only cash takes more than is due (change is given): another method is brought
        // back to the amount due.
        const std::optional<qint64> received = receivedNow();
        if (method() != PayMethod::Cash && received && *received > payableNow())
            proposeAmount();
        else
            showFigures();
    });
    // textChanged also fires on proposeAmount's own setText.
    connect(EditReceived, &QLineEdit::textChanged, this, &ClosingPaymentDialog::showFigures);
    EditReceived->setFocus();
}

PayMethod ClosingPaymentDialog::method() const { return PayMethod(ComboMethod->currentData().toInt()); }

qint64 ClosingPaymentDialog::withholdingNow() const
{
    // An unticked box withholds nothing, whatever its text says.
    if (!CheckWithholding->isChecked())
        return 0;
    const std::optional<double> typed =
        ParseTypedNumber(EditWithholding->text(), NumberRange::nonNegativeAmount(), WithholdingCaption);
    // Text that can't be read counts as no withholding here; accept rejects it later.
    return typed ? rounding::satang(*typed) : 0;
}

// For example, 1,070.00 due less 30.00 withheld gives 1,040.00 payable; the result is never below
// 0.
qint64 ClosingPaymentDialog::payableNow() const { return std::max<qint64>(0, facts.due() - withholdingNow()); }

std::optional<qint64> ClosingPaymentDialog::receivedNow() const
{
    const std::optional<double> typed =
        ParseTypedNumber(EditReceived->text(), NumberRange::nonNegativeAmount(), ReceivedCaption);
    if (!typed)
        return std::nullopt;
    return rounding::satang(*typed);
}

void ClosingPaymentDialog::proposeAmount()
{
    const qint64 proposed = CheckCredit->isChecked() ? 0 : payableNow();
    EditReceived->setText(numberText(rounding::baht(proposed)));
    // The whole amount is selected, so typing replaces it.
    EditReceived->selectAll();
    showFigures();
}

void ClosingPaymentDialog::showFigures()
{
    const bool cash = method() == PayMethod::Cash;
    EditReference->setEnabled(!cash);
    LabelChangeCaption->setVisible(cash);
    LabelChange->setVisible(cash);

    const qint64 payable = payableNow();
    const std::optional<qint64> received = receivedNow();
    // For example, with 1,040.00 payable, 1,100.00 in cash gives 1,040.00 taken, nothing owing and
    // 60.00 change; 500.00 received gives 500.00 taken and 540.00 owing.
    const qint64 taken = received ? std::min(*received, payable) : 0;
    const qint64 owing = payable - taken;
    // Change is shown only for cash; an unreadable amount shows 0.
    LabelChange->setText(FormatSatang(received && cash ? std::max<qint64>(0, *received - payable) : 0));

    QString note;
    // Only one note is shown: an unreadable amount first, then an overpayment by a method other
    // than cash, then the amount still owing on a closing.
    if (!received) {
        note = QStringLiteral("ยอดรับเงินอ่านไม่ได้");
    } else if (!cash && *received > payable) {
        note = QStringLiteral("รับเกินยอดที่ต้องชำระได้เฉพาะเงินสด");
    } else if (purpose == Purpose::Closing && owing > 0) {
        note = CheckCredit->isChecked() ? QStringLiteral("ขายเชื่อ ค้างชำระ %1 บาท").arg(FormatSatang(owing))
                                        : QStringLiteral("ชำระบางส่วน ค้างชำระ %1 บาท").arg(FormatSatang(owing));
    }
    LabelNote->setText(note);

    if (CheckCredit->isChecked()) {
        // The due date is the bill date plus the credit days in the terms.
        const QDate due = facts.billDate.addDays(facts.terms.creditDays);
        LabelDueDate->setText(QStringLiteral("ครบกำหนดชำระ %1 (เครดิต %2 วัน)")
                                  .arg(thai::DateToThai(due))
                                  .arg(facts.terms.creditDays));
    } else {
        LabelDueDate->clear();
    }

    // The bill can be the receipt only of a payment of all of it at once.
    // Shown unticked while it can't be; the user's choice comes back when it can.
    const bool whole = facts.paidBefore == 0 && owing == 0 && !CheckCredit->isChecked();
    CheckReceiptOnBill->setEnabled(whole);
    // The tick comes back with the user's last click once the payment is whole again.
    CheckReceiptOnBill->setChecked(whole && receiptOnBillWanted);

    // The shop's PromptPay QR for what is taken now, for the customer to scan.
    const bool showQr = facts.promptPay && method() == PayMethod::Transfer && taken > 0;
    Qr->setPayload(showQr ? promptpay::payload(*facts.promptPay, taken) : QString());
    LabelQr->setText(showQr ? QStringLiteral("สแกนจ่ายพร้อมเพย์ %1 บาท").arg(FormatSatang(taken)) : QString());
    // The dialog is resized only when the QR actually appears or disappears.
    if (showQr != Qr->isVisibleTo(this)) {
        Qr->setVisible(showQr);
        LabelQr->setVisible(showQr);
        adjustSize();
    }
}

void ClosingPaymentDialog::accept()
{
    const bool closing = purpose == Purpose::Closing;
    const std::optional<double> typed =
        typedNumber(EditReceived, ReceivedCaption, NumberRange::nonNegativeAmount(), dialogs);
    // If the typed amount can't be read, the dialog stays open.
    if (!typed)
        return;
    const qint64 received = rounding::satang(*typed);

    qint64 withholding = 0;
    if (closing && CheckWithholding->isChecked()) {
        const std::optional<double> wht =
            typedNumber(EditWithholding, WithholdingCaption, NumberRange::nonNegativeAmount(), dialogs);
        if (!wht)
            return;
        withholding = rounding::satang(*wht);
        // Withholding must be above 0 and at most the amount due.
        if (withholding == 0 || withholding > facts.due()) {
            dialogs.message(QStringLiteral("ยอดหัก ณ ที่จ่ายต้องมากกว่า 0 และไม่เกินยอดที่ต้องชำระ %1 บาท")
                                .arg(FormatSatang(facts.due())));
            EditWithholding->setFocus();
            EditWithholding->selectAll();
            return;
        }
        if (EditCertificate->text().trimmed().isEmpty()) {
            dialogs.message(QStringLiteral("กรุณาระบุเลขที่หนังสือรับรองการหักภาษี ณ ที่จ่าย (50 ทวิ)"));
            EditCertificate->setFocus();
            return;
        }
    }
    // This is recomputed from the checked withholding, not from payableNow, with the same floor at
    // 0.
    const qint64 payable = std::max<qint64>(0, facts.due() - withholding);
    const PayMethod how = method();
    if (how != PayMethod::Cash && received > payable) {
        dialogs.message(QStringLiteral("ยอดรับ %1 บาท เกินยอดที่ต้องชำระ %2 บาท รับเกินได้เฉพาะเงินสด (ทอนเงิน)")
                            .arg(FormatSatang(received), FormatSatang(payable)));
        EditReceived->setFocus();
        EditReceived->selectAll();
        return;
    }
    // Receiving nothing, with nothing withheld, against a positive amount is allowed only for a
    // closing on credit; a deposit always needs an amount.
    if (received == 0 && withholding == 0 && payable > 0 && !(closing && CheckCredit->isChecked())) {
        dialogs.message(closing ? QStringLiteral("ยังไม่ได้ระบุยอดรับเงิน หากยังไม่รับเงินให้เลือก ขายเชื่อ")
                                : QStringLiteral("กรุณาระบุยอดมัดจำ"));
        EditReceived->setFocus();
        EditReceived->selectAll();
        return;
    }

    chosen = Settlement();
    chosen.onCredit = closing && CheckCredit->isChecked();
    chosen.amount = std::min(received, payable); // the change goes back
    chosen.withholding = withholding;
    chosen.method = how;
    // A reference is kept only for methods other than cash.
    chosen.reference = how == PayMethod::Cash ? QString() : EditReference->text().trimmed();
    chosen.certificate = withholding > 0 ? EditCertificate->text().trimmed() : QString();
    // Relies on the enabled state that the last showFigures set, so the bill is a receipt only for
    // a whole payment the user left ticked.
    chosen.receiptOnBill = closing && CheckReceiptOnBill->isEnabled() && receiptOnBillWanted;
    QDialog::accept();
}
