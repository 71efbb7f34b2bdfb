/*
 * BillPrintLayout fills one report layout for a bill, note or receipt. readBill copies the job and
 * loads the document through the store. The fill and apply methods then write texts and enabled
 * states into the layout's named items. setText and setEnabled ignore names the layout lacks, so
 * one method serves both layouts. The billitems functions build the shared items and bands. The
 * summary band's beforePrint sizes the band at print time from the items left enabled. readBill
 * must run first, because every other method reads `bill` and the adjusted `job`.
 */
#include "printouts/billprintlayout.h"

#include "common/displayformat.h"
#include "common/taxid.h"
#include "common/thaitext.h"
#include "data/dberror.h"
#include "payments/promptpay.h"
#include "printouts/report/items.h"

#include <QDir>
#include <QRegularExpression>

namespace {

// A date as printed: Buddhist Era, nothing for a bill that was not found.
QString dateText(const QDate &date)
{
    return date.isNull() ? QString() : thai::DateToThai(date);
}

// " " + value for each value that is not blank.
QString joinedWithBlanks(const QStringList &values)
{
    // Each kept value is trimmed and has a space in front, so the line starts with a space: {"A",
    // " ", "B"} gives " A B".
    QString line;
    for (const QString &value : values)
        if (!value.trimmed().isEmpty())
            line += QLatin1Char(' ') + value.trimmed();
    return line;
}

// "7", "7.5": a rate as a person writes it.
QString rateText(double rate)
{
    // The rate is formatted with two decimals and the trailing zeros are stripped: 7 gives "7.00"
    // then "7", 7.5 gives "7.50" then "7.5", and 10 gives "10.00" then "10".
    return QString::number(rate, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

// The text cut into lines of at most `perLine` characters (marks above and below a
// letter not counted), at the last blank before the limit where there is one.
QStringList printedLines(const QString &text, int perLine)
{
    // The text is simplified first, so runs of blanks count as one. With perLine 5, "abc defgh ij"
    // counts to "abc d" and is cut back at the blank to "abc". Then "defgh" is cut at the blank
    // right after it, and "ij" remains. A word longer than the limit, with no blank before it, is
    // cut inside the word.
    QStringList lines;
    QString rest = text.simplified();
    while (!rest.isEmpty()) {
        int counted = 0;
        int cut = 0;
        // A mark after the limit is still taken, so a tone or vowel mark stays on its letter's
        // line.
        while (cut < rest.size() && (counted < perLine || rest.at(cut).isMark())) {
            if (!rest.at(cut).isMark())
                ++counted;
            ++cut;
        }
        if (cut < rest.size()) {
            const int blank = int(rest.lastIndexOf(QLatin1Char(' '), cut));
            if (blank > 0)
                cut = blank;
        }
        lines.append(rest.left(cut).trimmed());
        rest = rest.mid(cut).trimmed();
    }
    return lines;
}

// "เลขประจำตัวผู้เสียภาษี  " + the ID, or nothing for a party without one.
QString taxIdLine(const QString &taxId)
{
    return taxId.trimmed().isEmpty() ? QString() : QStringLiteral("เลขประจำตัวผู้เสียภาษี  ") + taxId;
}

const QString ReceiptWord = QStringLiteral("ใบเสร็จรับเงิน");
const QString TitleJoint = QStringLiteral(" / ");

// A sale bill's title as its own receipt: the receipt's word added when it lacks it (a
// VAT bill without a title of its form takes the combined form's).
QString titleWithReceipt(const BillKind &kind, const QString &title)
{
    // "X" becomes "X / ใบเสร็จรับเงิน". An empty title on a VAT bill becomes "ใบเสร็จรับเงิน /
    // ใบกำกับภาษี". A title already holding the word is returned as it is.
    if (title.contains(ReceiptWord))
        return title;
    if (title.isEmpty())
        return kind.isVat() ? ReceiptWord + TitleJoint + QStringLiteral("ใบกำกับภาษี") : ReceiptWord;
    return title + TitleJoint + ReceiptWord;
}

// A sale bill's title when its money is received on a receipt of its own (or not yet):
// the receipt's word taken out; a title that is nothing else stays.
QString titleWithoutReceipt(const QString &title)
{
    // The split is on the exact " / " joint, so "ใบเสร็จรับเงิน / ใบกำกับภาษี" gives
    // "ใบกำกับภาษี". A title that is only the receipt's word leaves no parts and is kept whole.
    QStringList parts = title.split(TitleJoint);
    parts.removeAll(ReceiptWord);
    return parts.isEmpty() ? title : parts.join(TitleJoint);
}

} // namespace

BillPrintLayout::BillPrintLayout(const DatabaseLocation &location) : store(location) {}

void BillPrintLayout::readBill(const BillPrintJob &printing)
{
    // Kept as a copy, so the title change below affects only this layout and not the caller's job.
    job = printing;
    failure.clear();
    // The data is cleared before loading, so a failed read leaves empty data rather than the
    // previous document's. The error's text stays in `failure` and the error still reaches the
    // caller.
    bill = BillPrintData{};
    try {
        // The note check comes first, then receipt, then an ordinary bill of the job's kind.
        bill = job.note      ? store.loadNote(job.billNo)
               : job.receipt ? store.loadReceipt(job.billNo)
                             : store.load(job.kind, job.billNo);
    } catch (const DbError &error) {
        failure = error.text();
        throw;
    }
    // Whether a sale bill is a receipt follows from how it was paid, once payments are kept.
    if (bill.paidOnBill)
        job.docTitle = titleWithReceipt(job.kind, job.docTitle);
    else if (bill.paymentsKept)
        job.docTitle = titleWithoutReceipt(job.docTitle);
}

void BillPrintLayout::fillHeader()
{
    setText(QStringLiteral("QRLabel57"), bill.header.billNo);
    // Names the preview window and the PDF document.
    layout.title = QString(job.docTitle + QLatin1Char(' ') + job.billNo).trimmed();
    // The header values beside the captions; layout 2 prints the bill date twice.
    setText(QStringLiteral("QRDBText3"), dateText(bill.header.billDate));
    setText(QStringLiteral("QRDBText12"), dateText(bill.header.billDate));
    setText(QStringLiteral("QRDBText14"), bill.header.saleNo);
    // The lines become the report's data rows, which the detail band's fields read.
    layout.data = bill.lines;
}

void BillPrintLayout::applyMargins()
{
    // For example, a top of 5 mm leaves a bottom of 17 mm, and a top of 30 mm leaves 0.
    layout.page.topMm = bill.prnTop;
    layout.page.leftMm = bill.prnLeft;
    // Top and bottom together make 22 mm; a top offset beyond that leaves no bottom margin.
    layout.page.bottomMm = qMax(0.0, 22.0 - bill.prnTop);
    layout.page.rightMm = 5.08;
}

bool BillPrintLayout::applyLogo()
{
    // Every value other than "0" prints the logo, including an empty one. Each item named
    // QRImage1, in every band, is switched.
    const bool printed = job.settings.prnLogo != QLatin1String("0");
    for (report::Band &band : layout.bands)
        for (report::Item &item : band.items)
            if (item.name == QLatin1String("QRImage1")) {
                item.enabled = printed;
                // Read from the working folder at printing time; a missing file prints no logo.
                item.imageFile = printed ? QDir::current().absoluteFilePath(QStringLiteral("my_logo.jpg")) : QString();
            }
    return printed;
}

void BillPrintLayout::fillEstablishment()
{
    const BillEstablishment &e = bill.establishment;
    setText(QStringLiteral("QRLabel20"), e.name);
    setText(QStringLiteral("QRLabel21"), joinedWithBlanks({e.add1, e.add2, e.add4, e.zip}));
    // Each contact part that isn't blank is added with its caption and a leading space.
    QString contact;
    if (!e.tel.trimmed().isEmpty())
        contact += QStringLiteral(" Tel. ") + e.tel.trimmed();
    if (!e.fax.trimmed().isEmpty())
        contact += QStringLiteral(" Fax. ") + e.fax.trimmed();
    if (!e.email.trimmed().isEmpty())
        contact += QStringLiteral(" Email : ") + e.email.trimmed();
    setText(QStringLiteral("QRLabel22"), contact);
}

QString BillPrintLayout::printedForm(const BillKind &kind, const QString &billForm)
{
    // A VAT bill is never printed in the delivery-note form; every other kind and form passes
    // through unchanged.
    if (kind.isVat() && billForm == QLatin1String("0"))
        return QStringLiteral("1");
    return billForm;
}

QString BillPrintLayout::form() const
{
    // A note or receipt prints everything a tax invoice does, in the tax invoice's form.
    if (job.note || job.receipt)
        return QStringLiteral("1");
    return printedForm(job.kind, job.billForm);
}

// The caller names the item that takes the party's number. The telephone is appended untrimmed,
// unlike the address parts.
void BillPrintLayout::fillParty(const QString &partyNumberLabel)
{
    const BillPrintParty &p = bill.party;
    QString line1 = p.add1.trimmed();
    if (!p.add2.trimmed().isEmpty())
        line1 += QLatin1Char(' ') + p.add2.trimmed();
    setText(QStringLiteral("QRLabel13"), line1);
    QString line2 = joinedWithBlanks({p.add4, p.zip});
    if (!p.tel.trimmed().isEmpty())
        line2 += QStringLiteral(" Tel. ") + p.tel;
    setText(QStringLiteral("QRLabel18"), line2);
    setText(partyNumberLabel, p.custNo);
    setText(QStringLiteral("QRLabel42"), p.custName);
}

void BillPrintLayout::setCaptionsByKind(const QString &partyCaption)
{
    // An unknown kind leaves the captions the layout already holds.
    if (!job.kind.known())
        return;
    const bool service = job.kind.isSale();
    setText(partyCaption, service ? QStringLiteral("เลขทะเบียน") : QStringLiteral("รหัสผู้ขาย"));
    setText(QStringLiteral("QRLabel4"), service ? QStringLiteral("ชื่อลูกค้า") : QStringLiteral("ชื่อผู้ขาย"));
    setText(QStringLiteral("QRLabel17"), QStringLiteral("พนักงาน"));
    setText(QStringLiteral("QRLabel25"), service ? QStringLiteral("ลูกค้า") : QStringLiteral("ผู้ขาย"));
    setText(QStringLiteral("QRLabel24"), QStringLiteral("ผู้รับเงิน"));
}

void BillPrintLayout::fillTaxId()
{
    const BillEstablishment &e = bill.establishment;
    setText(QStringLiteral("QRLabel30"), taxIdLine(e.taxId));
    // The branch is an item of its own beside the ID, so that the ID sits where it always
    // did. An establishment that never stored its branch is the head office.
    const QString branch = taxid::branchText(e.branch);
    // The branch prints only for a tax invoice whose establishment has an ID, and only while the
    // QRLabel30 item exists and is enabled. It therefore depends on that item's enabled state at
    // the time of this call.
    setText(billitems::SellerBranch, branch.isEmpty() ? taxid::branchText(QStringLiteral("00000")) : branch);
    const report::Item *taxId = layout.item(QStringLiteral("QRLabel30"));
    setEnabled({billitems::SellerBranch},
               job.taxInvoice() && !e.taxId.trimmed().isEmpty() && taxId && taxId->enabled);
}

QString BillPrintLayout::vatCaption() const
{
    // The rates of the taxed lines, as the bill's tax is worked out from them.
    QStringList rates;
    // Rates are deduplicated by their printed text and kept in first-seen order. Lines at 7, 7 and
    // 10 give "ภาษีมูลค่าเพิ่ม 7%, 10%", and a bill with no taxed line gives "0%".
    for (int row = 0; row < bill.lines.count(); ++row) {
        const double rate = bill.lines.value(row, QStringLiteral("TAX_RATE")).toDouble();
        if (rate > 0 && !rates.contains(rateText(rate)))
            rates.append(rateText(rate));
    }
    if (rates.isEmpty())
        rates.append(QStringLiteral("0"));
    return QStringLiteral("ภาษีมูลค่าเพิ่ม ") + rates.join(QStringLiteral("%, ")) + QLatin1Char('%');
}

void BillPrintLayout::fillVatCaption()
{
    // A non-VAT bill keeps the layout's own VAT captions.
    if (!job.kind.isVat())
        return;
    setText(QStringLiteral("QRLabel29"), vatCaption());
    // The rate is part of the caption.
    setText(QStringLiteral("QRLabel26"), QString());
    setEnabled({QStringLiteral("QRLabel26")}, false);
}

QString BillPrintLayout::invoiceTitle() const
{
    // A document set's sheet is named by the program: the tax invoice, or its copy.
    if (form() == QLatin1String("2"))
        return job.copy == BillCopy::Copy ? QStringLiteral("สำเนาใบกำกับภาษี") : QStringLiteral("ใบกำกับภาษี");
    return job.docTitle;
}

void BillPrintLayout::applyTaxInvoice()
{
    using namespace billitems;
    const bool invoice = job.taxInvoice();
    // On a document that isn't a tax invoice, the title item keeps whatever text and state it had.
    if (invoice) {
        setText(QStringLiteral("QRLabel1"), invoiceTitle());
        setEnabled({QStringLiteral("QRLabel1")}, true);
    }
    // The buyer's ID prints only on a tax invoice, and only when the buyer has one. The branch
    // prints only when the ID line does.
    const QString buyer = invoice ? taxIdLine(bill.party.taxId) : QString();
    setText(BuyerTaxId, buyer);
    setEnabled({BuyerTaxId}, !buyer.isEmpty());
    const QString branch = buyer.isEmpty() ? QString() : taxid::branchText(bill.party.branch);
    setText(BuyerBranch, branch);
    setEnabled({BuyerBranch}, !branch.isEmpty());
    setText(CopyMark, job.copy == BillCopy::Original ? QStringLiteral("ต้นฉบับ")
                      : job.copy == BillCopy::Copy   ? QStringLiteral("สำเนา")
                                                     : QString());
    // The copy mark shows only on an Original or Copy page. The set mark shows only on a tax
    // invoice in form "2".
    setEnabled({CopyMark}, job.copy != BillCopy::Unmarked);
    setEnabled({SetMark}, invoice && form() == QLatin1String("2"));
}

void BillPrintLayout::fillAmounts(bool taxAsZero)
{
    const BillTotals &t = bill.totals;
    const QString money = Fmt::Money;
    setText(QStringLiteral("QRLabel56"), FormatNumber(t.total, money));
    setText(QStringLiteral("QRLabel55"), FormatNumber(t.discount, money));
    setText(QStringLiteral("QRLabel53"), FormatNumber(t.grandTotal, money));
    setText(QStringLiteral("QRLabel59"), FormatNumber(t.afterDiscount, money));
    // When there is no VAT, `taxAsZero` chooses between printing "0" and leaving the field blank.
    if (t.vat > 0)
        setText(QStringLiteral("QRLabel54"), FormatNumber(t.vat, money));
    else
        setText(QStringLiteral("QRLabel54"), taxAsZero ? QStringLiteral("0") : QString());
}

QString BillPrintLayout::amountInWords(double amount)
{
    // The words follow the amount rounded to whole satang.
    const double rounded = FormatNumber(amount, Fmt::Plain).toDouble();
    // The words are wrapped in angle brackets.
    return QLatin1Char('<') + thai::BahtTextOf(rounded) + QLatin1Char('>');
}

void BillPrintLayout::applyNote(const QStringList &billOnly)
{
    using namespace billitems;
    // The note items are switched on only when the job is a note and a note was loaded. Otherwise
    // they are hidden and nothing else changes.
    const bool printed = job.note && bill.note;
    setEnabled(noteItems(), printed);
    if (!printed)
        return;
    const Note &note = *bill.note;
    setEnabled(billOnly, false);
    setText(QStringLiteral("QRLabel2"), QStringLiteral("เลขที่"));
    setText(NoteInvoiceNo, note.billNo);
    setText(NoteInvoiceDate, dateText(note.billDate));
    const QString money = Fmt::Money;
    setText(NoteOldValue, FormatNumber(rounding::baht(note.oldValue), money));
    setText(NoteNewValue, FormatNumber(rounding::baht(note.newValue), money));
    setText(NoteDifference, FormatNumber(rounding::baht(note.difference), money));
    setText(NoteReasonCaption, QStringLiteral("เหตุผลที่ออก") + notekind::title(note.kind) + QStringLiteral(" :"));
    // Two lines hold the longest reason a note keeps.
    const QStringList reason = printedLines(note.reasonText(), 110);
    setText(NoteReason, reason.value(0));
    setText(NoteReasonMore, reason.mid(1).join(QLatin1Char(' ')));
    // The one who signs a note approves it; nobody receives money on it.
    setText(QStringLiteral("QRLabel24"), QStringLiteral("ผู้อนุมัติ"));
}

void BillPrintLayout::applyReceipt(const QStringList &billOnly)
{
    // Nothing changes unless the job is a receipt. Otherwise the bill-only items and the VAT items
    // are hidden, and the captions are renamed for bills paid.
    if (!job.receipt)
        return;
    setEnabled(billOnly, false);
    // No VAT is charged on a receipt: its figures are money received.
    setEnabled({QStringLiteral("QRLabel29"), QStringLiteral("QRLabel26"), QStringLiteral("QRLabel54")}, false);
    setText(QStringLiteral("QRLabel2"), QStringLiteral("เลขที่"));
    setText(QStringLiteral("QRLabel17"), QStringLiteral("ผู้รับเงิน"));
    // The lines are the bills paid.
    setText(QStringLiteral("QRLabel7"), QStringLiteral("เลขที่บิล"));
    setText(QStringLiteral("QRLabel9"), QStringLiteral("รายการ"));
    setText(QStringLiteral("QRLabel8"), QStringLiteral("ยอดตามบิล"));
    setText(QStringLiteral("QRLabel10"), QStringLiteral("หัก ณ ที่จ่าย"));
    setText(QStringLiteral("QRLabel12"), QStringLiteral("รับชำระ"));
    // The withholding column and the summary's withholding line show only when the receipt
    // withheld more than zero.
    const bool withheld = bill.receipt && bill.receipt->withholding() > 0;
    // Unit and discount columns have no meaning for a line that is a bill.
    setEnabled({QStringLiteral("QRLabel37"), QStringLiteral("QRLabel11"), QStringLiteral("QRDBText16"),
                QStringLiteral("QRDBText6")},
               false);
    setEnabled({QStringLiteral("QRLabel10"), QStringLiteral("QRDBText4")}, withheld);
    // Settled = received + withheld.
    setText(QStringLiteral("QRLabel28"), QStringLiteral("รวมเงิน "));
    setText(QStringLiteral("QRLabel31"), QStringLiteral("หัก ณ ที่จ่าย"));
    setText(QStringLiteral("QRLabel19"), QStringLiteral("รับเงินสุทธิ"));
    setEnabled({QStringLiteral("QRLabel31"), QStringLiteral("QRLabel55")}, withheld);
}

void BillPrintLayout::applyPayment()
{
    using namespace billitems;
    QString line, withholding;
    // A receipt reports its own payment. A bill reports the payment that closed it. A note reports
    // none.
    const std::optional<Payment> &payment = job.receipt ? bill.receipt : bill.paidOnBill;
    if (payment && !job.note) {
        const QString method = QStringLiteral("ชำระโดย ") + paymethod::caption(payment->method)
                               + (payment->reference.trimmed().isEmpty()
                                      ? QString()
                                      : QStringLiteral("  เลขที่อ้างอิง ") + payment->reference.trimmed());
        // A receipt prints only the method, since its number is already the document's. A bill
        // also prints the receipt number and amount.
        line = job.receipt ? method
                           : QStringLiteral("ใบเสร็จรับเงินเลขที่ %1  รับเงิน %2 บาท  ")
                                     .arg(payment->receiptNo, FormatSatang(payment->amount()))
                                 + method;
        if (payment->withholding() > 0)
            withholding = QStringLiteral("ภาษีหัก ณ ที่จ่าย %1 บาท").arg(FormatSatang(payment->withholding()))
                          + (payment->certificate.trimmed().isEmpty()
                                 ? QString()
                                 : QStringLiteral("  หนังสือรับรองเลขที่ ") + payment->certificate.trimmed());
    }
    setText(PayLine, line);
    setEnabled({PayLine}, !line.isEmpty());
    setText(PayWithholding, withholding);
    setEnabled({PayWithholding}, !withholding.isEmpty());

    const std::optional<promptpay::Id> id = promptpay::parseId(bill.establishment.promptPayId);
    // The QR prints only when the establishment's ID parses, something is still due, and the
    // document isn't a note or cancelled. It must also be a receipt or a sale bill.
    const bool qr = id && bill.promptPayDue > 0 && !job.note && !bill.header.cancelled
                    && (job.receipt || job.kind.isSale());
    setText(PromptPayQr, qr ? promptpay::payload(*id, bill.promptPayDue) : QString());
    setText(PromptPayAmount, qr ? QStringLiteral("ยอดชำระ %1 บาท").arg(FormatSatang(bill.promptPayDue)) : QString());
    // The caption is switched with the code and the amount, so it never shows alone.
    setEnabled({PromptPayQr, PromptPayCaption, PromptPayAmount}, qr);
}

report::Band BillPrintLayout::summary(double right, double qrSide)
{
    report::Band band = billitems::summaryBand(right, qrSide);
    // The designed height is captured here, because beforePrint overwrites band.height on every
    // printing.
    const double noteHeight = band.height;
    band.beforePrint = [this, noteHeight, qrSide](report::Band &band, const report::Report &, int) {
        // A note gets its designed height back, and the band prints only when the note's data was
        // loaded.
        if (job.note) {
            band.height = noteHeight;
            return bool(bill.note);
        }
        const report::Item *line = band.item(billitems::PayLine);
        const report::Item *withholding = band.item(billitems::PayWithholding);
        const report::Item *qr = band.item(billitems::PromptPayQr);
        const int lines = int(line && line->enabled) + int(withholding && withholding->enabled);
        const bool code = qr && qr->enabled;
        // Each enabled text line takes 6 mm plus 2 mm, and the code takes its side plus 2 mm; the
        // larger wins. Two lines and a 30 mm code give max(14, 32) = 32. With neither, the height
        // is 0 and the band is skipped.
        band.height = std::max(lines > 0 ? 2.0 + 6.0 * lines : 0.0, code ? qrSide + 2.0 : 0.0);
        return band.height > 0;
    };
    return band;
}

void BillPrintLayout::fillCancellation()
{
    using namespace billitems;
    setEnabled({CancelMark}, bill.header.cancelled);
    // The replacement note prints only when the bill names the document it replaces.
    const QString replaced = bill.header.replaces;
    setText(ReplacesNote, replaced.isEmpty() ? QString()
                                             : QStringLiteral("ยกเลิกและออกใบกำกับภาษีฉบับใหม่แทนฉบับเดิมเลขที่ ") + replaced);
    setEnabled({ReplacesNote}, !replaced.isEmpty());
}

QString BillPrintLayout::appointmentText() const
{
    const QDate appDate = bill.header.appDate;
    // No text for a kind that isn't a known sale, an invalid date, or thai::EmptyDate().
    if (!job.kind.known() || !job.kind.isSale() || !appDate.isValid() || appDate == thai::EmptyDate())
        return {};
    return QStringLiteral("* นัดเข้ารับบริการครั้งต่อไป วันที่ ") + thai::DateToThai(appDate);
}

void BillPrintLayout::fitDetailRow(report::Band &band, const report::Report &report, int row, double twoRowsMm,
                                   double oneRowMm) const
{
    // A negative row has no data, so it prints one row with no serial.
    const QString serial = row < 0 ? QString() : report.data.value(row, QStringLiteral("ACCESSORY_SN")).toString();
    report::Item *serialLabel = band.item(QStringLiteral("QRLabel40"));
    // The band is two rows high only on rows with a serial number. The serial label is switched on
    // and filled for those rows alone.
    band.height = serial.isEmpty() ? oneRowMm : twoRowsMm;
    if (serialLabel) {
        serialLabel->enabled = !serial.isEmpty();
        serialLabel->text = serial;
    }
}

void BillPrintLayout::setText(const QString &name, const QString &text)
{
    // Only the item that layout.item finds is changed, and a missing name is ignored.
    if (report::Item *item = layout.item(name))
        item->text = text;
}

void BillPrintLayout::setEnabled(const QStringList &names, bool enabled)
{
    // Every item of a listed name, in every band, is switched.
    for (report::Band &band : layout.bands)
        for (report::Item &item : band.items)
            if (names.contains(item.name))
                item.enabled = enabled;
}

void BillPrintLayout::setLeft(const QString &name, double leftMm)
{
    if (report::Item *item = layout.item(name))
        item->left = leftMm;
}

namespace billitems {

using report::Align;
using report::Eucrosia;
using report::field;
using report::font;
using report::label;

// These are the note band's items, switched together by applyNote. Three of the names are written
// out here rather than taken from constants.
QStringList noteItems()
{
    return {NoteInvoiceCaption, NoteInvoiceNo,  NoteInvoiceDateCaption, NoteInvoiceDate, NoteReasonCaption,
            NoteReason,         NoteReasonMore, QStringLiteral("NoteOldCaption"), NoteOldValue,
            QStringLiteral("NoteNewCaption"), NoteNewValue, QStringLiteral("NoteDifferenceCaption"), NoteDifference,
            QStringLiteral("NoteRule")};
}

QList<report::Item> noteInvoiceItems(double captionLeft, double valueLeft, double valueWidth, double numberTop,
                                     double dateTop)
{
    const report::FontSpec bold = font(Eucrosia, 14, true);
    const report::FontSpec plain = font(Eucrosia);
    // Positions come from the caller; the two values are centred in a column of the given width.
    return {label(NoteInvoiceCaption, QStringLiteral("ใบกำกับเดิม"), captionLeft, numberTop, 0, Align::Left, bold),
            label(NoteInvoiceNo, QString(), valueLeft, numberTop, valueWidth, Align::Center, plain),
            label(NoteInvoiceDateCaption, QStringLiteral("ลงวันที่"), captionLeft, dateTop, 0, Align::Left, bold),
            label(NoteInvoiceDate, QString(), valueLeft, dateTop, valueWidth, Align::Center, plain)};
}

report::Band noteBand(double right)
{
    const report::FontSpec bold = font(Eucrosia, 14, true);
    const report::FontSpec plain = font(Eucrosia);
    const double valueWidth = 25.4;
    // The captions end 2 mm before the value column. With a right edge of 200, values run from
    // 174.6 to 200 and the captions end at 172.6.
    const double captionEnd = right - valueWidth - 2.0;
    // Three text rows, 6 mm apart at tops 1.5, 7.5 and 13.5, fit within the designed 20 mm.
    report::Band band = report::band(
        report::BandKind::Summary, NoteBand, 20.0,
        {report::line(QStringLiteral("NoteRule"), 1.6, 0.5, right - 1.6, 0),
         label(NoteReasonCaption, QString(), 2.6, 1.5, 0, Align::Left, bold),
         label(NoteReason, QString(), 2.6, 7.5, 110.0, Align::Left, plain),
         label(NoteReasonMore, QString(), 2.6, 13.5, 110.0, Align::Left, plain),
         report::labelEndingAt(QStringLiteral("NoteOldCaption"), QStringLiteral("มูลค่าสินค้าหรือบริการตามใบกำกับภาษีเดิม"),
                               captionEnd, 1.5, bold),
         label(NoteOldValue, QString(), right - valueWidth, 1.5, valueWidth, Align::Right, plain),
         report::labelEndingAt(QStringLiteral("NoteNewCaption"), QStringLiteral("มูลค่าที่ถูกต้อง"), captionEnd, 7.5, bold),
         label(NoteNewValue, QString(), right - valueWidth, 7.5, valueWidth, Align::Right, plain),
         report::labelEndingAt(QStringLiteral("NoteDifferenceCaption"), QStringLiteral("ผลต่าง"), captionEnd, 13.5, bold),
         label(NoteDifference, QString(), right - valueWidth, 13.5, valueWidth, Align::Right, plain)});
    return band;
}

QStringList paymentItems()
{
    return {PayLine, PayWithholding, PromptPayQr, PromptPayCaption, PromptPayAmount};
}

// The payment items are added to the note band, so notes and payments share one summary band.
// summary() sizes it per document.
report::Band summaryBand(double right, double qrSide)
{
    report::Band band = noteBand(right);
    const report::FontSpec bold = font(Eucrosia, 14, true);
    const report::FontSpec plain = font(Eucrosia);
    const double qrLeft = right - qrSide;
    // The caption and the amount end just before the code, level with its middle.
    const double captionTop = 1.0 + qrSide / 2 - 6.0;
    band.items += {label(PayLine, QString(), 2.6, 1.5, 120.0, Align::Left, plain),
                   label(PayWithholding, QString(), 2.6, 7.5, 120.0, Align::Left, plain),
                   report::qrCode(PromptPayQr, QString(), qrLeft, 1.0, qrSide),
                   label(PromptPayCaption, QStringLiteral("สแกนจ่ายด้วยพร้อมเพย์"), qrLeft - 62.0, captionTop, 60.0,
                         Align::Right, bold),
                   label(PromptPayAmount, QString(), qrLeft - 62.0, captionTop + 6.0, 60.0, Align::Right, plain)};
    // Every payment item starts hidden; applyPayment switches on those it fills.
    for (report::Item &item : band.items)
        if (paymentItems().contains(item.name))
            item.enabled = false;
    return band;
}

QList<report::Item> columnHeadings(double top)
{
    const report::FontSpec bold = font(Eucrosia, 14, true);
    // These heading names are the ones applyReceipt renames and hides for a receipt's lines.
    return {label(QStringLiteral("QRLabel7"), QStringLiteral("รหัสสินค้า"), 10.1, top, 0, Align::Left, bold),
            label(QStringLiteral("QRLabel9"), QStringLiteral("รายการ"), 35.7, top, 67.7, Align::Center, bold),
            label(QStringLiteral("QRLabel8"), QStringLiteral("จำนวน"), 112.7, top, 0, Align::Left, bold),
            label(QStringLiteral("QRLabel37"), QStringLiteral("หน่วย"), 131.5, top, 0, Align::Left, bold),
            label(QStringLiteral("QRLabel10"), QStringLiteral("ราคา/หน่วย"), 146.8, top, 0, Align::Left, bold),
            label(QStringLiteral("QRLabel11"), QStringLiteral("ลด%"), 170.1, top, 0, Align::Left, bold),
            label(QStringLiteral("QRLabel12"), QStringLiteral("จำนวนเงิน"), 183.9, top, 18.5, Align::Right, bold)};
}

report::Item cancelMark(double top, double pointSize)
{
    report::Item mark = label(CancelMark, QStringLiteral("ยกเลิก"), 0, top, 202.4, Align::Center,
                              font(Eucrosia, pointSize, true));
    // Hidden until fillCancellation shows it for a cancelled bill. It is centred across the full
    // 202.4 mm width.
    mark.enabled = false;
    return mark;
}

report::Band detailBand(double designedHeight, double totalLeft, double totalWidth)
{
    const report::FontSpec plain = font(Eucrosia);
    // QRLabel40 sits on a second row 5.8 mm down and has no data field. fitDetailRow fills it with
    // each row's serial number.
    return report::band(
        report::BandKind::Detail, QStringLiteral("QRBand2"), designedHeight,
        {field(QStringLiteral("QRDBText1"), QStringLiteral("ACCESSORY_NO"), 1.1, 0, 30.7, Align::Center, plain),
         field(QStringLiteral("QRDBText2"), QStringLiteral("ACCESSORY_NAME"), 32.3, 0, 77.8, Align::Left, plain),
         label(QStringLiteral("QRLabel40"), QString(), 32.3, 5.8, 77.8, Align::Left, plain),
         field(QStringLiteral("QRDBText5"), QStringLiteral("QTY"), Fmt::MoneyWide, 110.6, 0, 18.3, Align::Center, plain),
         field(QStringLiteral("QRDBText16"), QStringLiteral("UNIT_NAME"), 130.2, 0, 16.9, Align::Center, plain),
         field(QStringLiteral("QRDBText4"), QStringLiteral("PRICE"), Fmt::Money, 148.2, 0, 19.6, Align::Right, plain),
         field(QStringLiteral("QRDBText6"), QStringLiteral("DISC_RATE"), 170.4, 0, 7.4, Align::Center, plain),
         field(QStringLiteral("QRDBText7"), QStringLiteral("TOTAL"), Fmt::MoneyWide, totalLeft, 0, totalWidth,
               Align::Right, plain)});
}

} // namespace billitems
