/*
 * Builds the full-letter bill layout as a report model and refills it for each print. It follows
 * the same scheme as the half-letter layout. The header adds an English subtitle and a
 * payment-terms block. The footer carries the payment methods, a column of sums, the grand total
 * boxed with its amount in words, and the signature lines. build() runs once from the constructor
 * and installs three callbacks on this object: the report's, the detail band's and the footer's.
 * PrnDOBeforePrint sets the texts, positions and visibility for the current job in an order where
 * later steps override earlier ones. The footer callback fills the appointment text each time the
 * footer is placed.
 */
#include "printouts/tprndo8.h"

#include "common/displayformat.h"
#include "common/thaitext.h"
#include "printouts/report/items.h"

namespace {

using report::Align;
using report::band;
using report::Eucrosia;
using report::FontSpec;
using report::font;
using report::frame;
using report::image;
using report::label;
using report::line;
using namespace billitems;

// Adds QRShape6, the box around the grand-total row, to the half-letter set.
const QStringList Frames{QStringLiteral("QRShape10"), QStringLiteral("QRShape3"), QStringLiteral("QRShape4"),
                         QStringLiteral("QRShape7"), QStringLiteral("QRShape6")};
// Adds QRLabel6, QRLabel16 and QRLabel38, which are captions in this layout.
const QStringList Captions{QStringLiteral("QRLabel2"),  QStringLiteral("QRLabel3"),  QStringLiteral("QRLabel14"),
                           QStringLiteral("QRLabel4"),  QStringLiteral("QRLabel5"),  QStringLiteral("QRLabel17"),
                           QStringLiteral("QRLabel7"),  QStringLiteral("QRLabel9"),  QStringLiteral("QRLabel8"),
                           QStringLiteral("QRLabel37"), QStringLiteral("QRLabel10"), QStringLiteral("QRLabel11"),
                           QStringLiteral("QRLabel12"), QStringLiteral("QRLabel28"), QStringLiteral("QRLabel29"),
                           QStringLiteral("QRLabel26"), QStringLiteral("QRLabel31"), QStringLiteral("QRLabel19"),
                           QStringLiteral("QRLabel6"),  QStringLiteral("QRLabel16"), QStringLiteral("QRLabel38")};
// The Thai title and its English subtitle QRLabel27 are switched together.
const QStringList Title{QStringLiteral("QRLabel1"), QStringLiteral("QRLabel27")};
const QStringList EstablishmentHeader{QStringLiteral("QRLabel20"), QStringLiteral("QRLabel21"),
                                      QStringLiteral("QRLabel22")};
const QStringList SignatureLines{QStringLiteral("QRShape5"), QStringLiteral("QRShape15")};
// The payment methods and the cheque note. Pass A enables them only for form "1", and both
// applyNote and applyReceipt are handed them.
const QStringList PaymentBlock{QStringLiteral("QRLabel32"), QStringLiteral("QRLabel33"), QStringLiteral("QRLabel39"),
                               QStringLiteral("QRLabel34"), QStringLiteral("QRLabel35")};

} // namespace

// The callbacks that build() installs capture this, so the layout calls back into this very
// object.
TPrnDO8::TPrnDO8(const DatabaseLocation &location) : BillPrintLayout(location)
{
    build();
}

void TPrnDO8::build()
{
    layout.name = QStringLiteral("TPrnDO8");
    layout.title = QStringLiteral("TPrnDO8");
    // Gives 215.9 × 279.4 mm. The bottom margin is larger than on the half-letter layout, at 9.906
    // against 1.27 mm.
    layout.page.paperMm = report::PageSetup::letter();
    layout.page.orientation = QPageLayout::Portrait;
    layout.page.topMm = 1.27;
    layout.page.bottomMm = 9.906;
    layout.page.leftMm = 5.08;
    layout.page.rightMm = 5.08;

    const FontSpec plain = font(Eucrosia);
    const FontSpec bold = font(Eucrosia, 14, true);
    // Used for the four sum captions in the footer.
    const FontSpec amountCaption = font(Eucrosia, 16, true);

    // The header is 91 mm tall. The party frame QRShape10 spans 40.2 to 73.0 mm, and the frame
    // QRShape4 spans 77.8 to 90.2 mm around the column headings. Labels with width 0 are as wide
    // as their text. The empty labels are filled by PrnDOBeforePrint.
    report::Band header = band(report::BandKind::PageHeader, QStringLiteral("QRBand3"), 91.0, {
        image(QStringLiteral("QRImage1"), {}, 3.2, 4.0, 15.9, 16.1),
        label(QStringLiteral("QRLabel1"), QStringLiteral("ใบเสร็จรับเงิน / ใบกำกับภาษี"), 59.0, 2.4, 82.8, Align::Center, font(Eucrosia, 18, true)),
        // A tax invoice's items, each after what it is read with: the original/copy and
        // document-set marks in the top right corner, the establishment's branch after its
        // tax ID, the buyer's tax ID and branch at the end of the party number's row.
        label(CopyMark, QString(), 150.0, 2.4, 52.0, Align::Right, font(Eucrosia, 18, true)),
        label(QStringLiteral("QRLabel27"), QStringLiteral("RECEIPT"), 59.0, 9.0, 82.8, Align::Center, font(Eucrosia, 12)),
        label(SetMark, QStringLiteral("เอกสารออกเป็นชุด"), 150.0, 9.0, 52.0, Align::Right, bold),
        label(QStringLiteral("QRLabel20"), QStringLiteral("ชื่อสถานประกอบการ"), 22.2, 14.6, 177.0, Align::Left, font(Eucrosia, 18)),
        label(QStringLiteral("QRLabel21"), QStringLiteral("ที่อยู่สถานประกอบการ"), 2.6, 22.8, 199.2),
        label(QStringLiteral("QRLabel22"), QStringLiteral("Tel. Fax. Email"), 2.6, 28.6, 199.5),
        label(QStringLiteral("QRLabel30"), QString(), 2.6, 34.7, 199.2, Align::Left, font(Eucrosia, 12)),
        label(SellerBranch, QString(), 53.0, 34.7, 30.0, Align::Left, font(Eucrosia, 12)),
        frame(QStringLiteral("QRShape10"), 1.6, 40.2, 202.4, 32.8),
        line(QStringLiteral("QRShape3"), 133.9, 40.5, 0, 32.3),
        label(QStringLiteral("QRLabel6"), QStringLiteral("เลขทะเบียน"), 2.6, 41.5, 0, Align::Left, bold),
        label(QStringLiteral("QRLabel43"), QString(), 22.2, 41.5, 111.9),
        label(BuyerTaxId, QString(), 58.0, 41.5, 50.0, Align::Left, font(Eucrosia, 12)),
        label(BuyerBranch, QString(), 109.0, 41.5, 24.0, Align::Left, font(Eucrosia, 12)),
        label(QStringLiteral("QRLabel4"), QStringLiteral("ชื่อลูกค้า"), 2.9, 47.1, 0, Align::Left, bold),
        label(QStringLiteral("QRLabel42"), QString(), 22.2, 47.1, 111.9),
        label(QStringLiteral("QRLabel5"), QStringLiteral("ที่อยู่"), 3.2, 53.2, 0, Align::Left, bold),
        label(QStringLiteral("QRLabel13"), QString(), 22.2, 53.2, 111.9),
        label(QStringLiteral("QRLabel18"), QString(), 22.2, 59.3, 111.7),
        label(QStringLiteral("QRLabel14"), QStringLiteral("อ้างถึง"), 2.6, 64.8, 0, Align::Left, bold),
        label(ReplacesNote, QString(), 22.2, 64.8, 111.9),
        label(QStringLiteral("QRLabel3"), QStringLiteral("วันที่"), 136.5, 42.1, 0, Align::Left, bold),
        label(QStringLiteral("QRDBText3"), QString(), 165.4, 41.5, 34.4, Align::Center, plain),
        label(QStringLiteral("QRLabel2"), QStringLiteral("เลขที่ใบกำกับ"), 136.5, 47.1, 0, Align::Left, bold),
        label(QStringLiteral("QRLabel57"), QString(), 164.8, 47.4, 36.0, Align::Center, plain),
        label(QStringLiteral("QRLabel17"), QStringLiteral("พนักงาน"), 136.8, 52.9, 0, Align::Left, bold),
        label(QStringLiteral("QRDBText14"), QString(), 165.1, 53.2, 36.2, Align::Center, plain),
        label(QStringLiteral("QRLabel15"), QStringLiteral("กำหนดชำระเงิน"), 136.5, 58.7, 0),
        label(QStringLiteral("QRLabel16"), QStringLiteral("วันครบกำหนด"), 136.5, 64.8, 0, Align::Left, bold),
        label(QStringLiteral("QRDBText12"), QString(), 171.2, 65.4, 25.1, Align::Center, plain),
        frame(QStringLiteral("QRShape4"), 1.6, 77.8, 202.4, 12.4),
    });
    // A note's original invoice in the rows of the employee and the payment terms.
    header.items += noteInvoiceItems(136.5, 165.1, 36.2, 52.9, 58.7);
    // 80.7 mm falls inside the QRShape4 frame that runs from 77.8 to 90.2 mm.
    header.items += columnHeadings(80.7);
    header.items.append(cancelMark(105.0, 160));

    // As in the half-letter layout, the detail callback sets the row height per line through
    // QRBand2BeforePrint.
    report::Band detail = detailBand(13.2, 180.4, 21.7);
    detail.beforePrint = [this](report::Band &band, const report::Report &report, int row) {
        return QRBand2BeforePrint(band, report, row);
    };

    // The footer is 81.8 mm tall. The payment lines sit on the left and the sums on the right,
    // with each amount's right edge at about 202.5 mm. The grand-total box QRShape6 spans 39.2 to
    // 48.7 mm and holds the amount in words (QRLabel23) and the grand total. QRLabel36 is left
    // empty here and is filled by the footer callback.
    report::Band footer = band(report::BandKind::PageFooter, QStringLiteral("QRBand1"), 81.8, {
        line(QStringLiteral("QRShape7"), 1.6, 0.3, 201.9, 0),
        label(QStringLiteral("QRLabel48"), QStringLiteral("** ได้รับสินค้าตามรายการข้างบนนี้แล้ว"), 3.7, 5.6, 102.4, Align::Left, bold),
        label(QStringLiteral("QRLabel32"), QStringLiteral("ชำระเงินโดย"), 3.7, 12.4, 0, Align::Left, bold),
        label(QStringLiteral("QRLabel35"), QStringLiteral("( ในกรณีชำระด้วยเช็ค โปรดสั่งจ่ายและขีดคร่อมในนาม บริษัทฯ เท่านั้น )"), 24.9, 12.7, 0),
        label(QStringLiteral("QRLabel33"), QStringLiteral("(  ) เงินสด"), 3.2, 18.5, 0, Align::Left, bold),
        label(QStringLiteral("QRLabel39"), QStringLiteral("(  ) บัตรเครดิต  ..............................................................................................................."), 3.2, 24.6, 0, Align::Left, bold),
        label(QStringLiteral("QRLabel34"), QStringLiteral("(  ) เช็คธนาคาร ......................... สาขา .................. เลขที่ ................ ลงวันที่ ................"), 3.2, 30.7, 0, Align::Left, bold),
        label(QStringLiteral("QRLabel28"), QStringLiteral("รวมเงิน "), 160.3, 5.8, 0, Align::Left, amountCaption),
        label(QStringLiteral("QRLabel56"), QString(), 177.0, 6.3, 25.7, Align::Right, plain),
        label(QStringLiteral("QRLabel31"), QStringLiteral("ส่วนลดเงินสด"), 150.8, 13.8, 0, Align::Left, amountCaption),
        label(QStringLiteral("QRLabel55"), QString(), 181.2, 14.3, 21.4, Align::Right, plain),
        label(QStringLiteral("QRLabel38"), QStringLiteral("ราคาหลังหักส่วนลด"), 138.4, 21.7, 0, Align::Left, amountCaption),
        label(QStringLiteral("QRLabel59"), QString(), 177.0, 22.2, 25.7, Align::Right, plain),
        label(QStringLiteral("QRLabel29"), QStringLiteral("ภาษี 7"), 141.0, 29.6, 28.0, Align::Right, bold),
        label(QStringLiteral("QRLabel26"), QStringLiteral("%"), 170.7, 29.9, 0, Align::Left, bold),
        label(QStringLiteral("QRLabel54"), QString(), 179.4, 30.2, 23.3, Align::Right, plain),
        frame(QStringLiteral("QRShape6"), 1.6, 39.2, 201.9, 9.5),
        label(QStringLiteral("QRLabel23"), QString(), 7.7, 40.7, 137.1, Align::Left, font(Eucrosia, 14, false, true)),
        label(QStringLiteral("QRLabel19"), QStringLiteral("รวมเงินทั้งสิ้น"), 150.3, 40.7, 0, Align::Left, amountCaption),
        label(QStringLiteral("QRLabel53"), QString(), 177.0, 41.0, 25.7, Align::Right, plain),
        label(QStringLiteral("QRLabel36"), QString(), 1.9, 53.7, 103.2),
        line(QStringLiteral("QRShape5"), 92.1, 70.1, 42.3, 0),
        label(QStringLiteral("QRLabel25"), QStringLiteral("ลูกค้า"), 107.2, 53.7, 0, Align::Left, bold),
        line(QStringLiteral("QRShape15"), 156.9, 70.4, 42.1, 0),
        label(QStringLiteral("QRLabel24"), QStringLiteral("ผู้รับเงิน"), 172.2, 54.0, 0, Align::Left, bold),
    });
    // Runs each time the footer is placed, so a preview that lays a page out again sets QRLabel36
    // again.
    footer.beforePrint = [this](report::Band &band, const report::Report &report, int row) {
        return QRBand1BeforePrint(band, report, row);
    };

    // Listed in printing order; Report prints by BandKind regardless.
    layout.bands = {header, detail, summary(202.4, QrSideMm), footer};
    // As designed, everything prints except the "%" label; a tax invoice's items print
    // only on tax invoices.
    setEnabled({QStringLiteral("QRLabel26"), SellerBranch, BuyerTaxId, BuyerBranch, CopyMark, SetMark}, false);
    setEnabled(noteItems(), false);
    layout.beforePrint = [this](report::Report &report) { PrnDOBeforePrint(report); };
}

// The report parameter is unused. Unlike the half-letter layout, QRLabel15 here is a caption, and
// the appointment goes into QRLabel36 through the footer callback.
void TPrnDO8::PrnDOBeforePrint(report::Report &)
{
    fillHeader();
    applyMargins();

    // Only the establishment name moves right of the logo.
    setLeft(QStringLiteral("QRLabel20"), unitsToMm(applyLogo() ? 84 : 10));

    fillEstablishment();
    fillParty(QStringLiteral("QRLabel43"));
    // Must come before applyVisibility, whose pass A resets QRLabel14's text.
    setCaptionsByKind(QStringLiteral("QRLabel6"));
    applyVisibility();
    fillVatCaption();
    applyTaxInvoice();
    fillTaxId();
    fillAmounts(false);
    // The grand total in words always goes into QRLabel23. For a note, the existing comment below
    // keeps this "words" label among the footer items left in place.
    fillAmountInWords();
    // A note's figures are in its own band: of the footer it keeps the VAT, the total and
    // the words.
    applyNote(PaymentBlock + QStringList{QStringLiteral("QRLabel17"), QStringLiteral("QRDBText14"),
                                         QStringLiteral("QRLabel15"), QStringLiteral("QRLabel16"),
                                         QStringLiteral("QRDBText12"), QStringLiteral("QRLabel48"),
                                         QStringLiteral("QRLabel28"), QStringLiteral("QRLabel56"),
                                         QStringLiteral("QRLabel31"), QStringLiteral("QRLabel55"),
                                         QStringLiteral("QRLabel38"), QStringLiteral("QRLabel59")});
    // A receipt's lines are bills already delivered and its payment is its own.
    applyReceipt(PaymentBlock + QStringList{QStringLiteral("QRLabel48"), QStringLiteral("QRLabel14"),
                                            QStringLiteral("QRLabel15"), QStringLiteral("QRLabel16"),
                                            QStringLiteral("QRDBText12"), QStringLiteral("QRLabel38"),
                                            QStringLiteral("QRLabel59")});
    applyPayment();
    // job.note is dereferenced only inside this check. Credit gives "CREDIT NOTE" and any other
    // kind gives "DEBIT NOTE". This overrides the subtitle that applyVisibility set, so it must
    // stay after that call.
    if (job.note)
        setText(QStringLiteral("QRLabel27"), *job.note == NoteKind::Credit ? QStringLiteral("CREDIT NOTE")
                                                                           : QStringLiteral("DEBIT NOTE"));
    // Runs last, after every text and visibility step.
    fillCancellation();
}

// Makes three passes in a fixed order: A by form, B by prnPreview, C for form "2". Each later pass
// overrides the earlier ones.
void TPrnDO8::applyVisibility()
{
    const QString form = this->form();

    // A: by the bill form.
    if (form == QLatin1String("0") || form == QLatin1String("1") || form == QLatin1String("2")) {
        setText(QStringLiteral("QRLabel1"), job.docTitle);
        const bool delivery = form == QLatin1String("0");
        // Example: form "0" shows "DELIVERY ORDER"; forms "1" and "2" show "RECEIPT" unless a note
        // replaces it later.
        setText(QStringLiteral("QRLabel27"), delivery ? QStringLiteral("DELIVERY ORDER") : QStringLiteral("RECEIPT"));
        setText(QStringLiteral("QRLabel29"), delivery ? QString() : QStringLiteral("ภาษี 7"));
        setText(QStringLiteral("QRLabel26"), delivery ? QString() : QStringLiteral("%"));
        // Unlike the half-letter layout, "%" stays disabled on every form here. The rate caption
        // is 28 mm wide, right-aligned, and ends at 169.0 mm.
        setEnabled({QStringLiteral("QRLabel26")}, false);
        // Set back to the captions that build() gave them, before any later step changes them.
        setText(QStringLiteral("QRLabel14"), QStringLiteral("อ้างถึง"));
        setText(QStringLiteral("QRLabel48"), QStringLiteral("** ได้รับสินค้าตามรายการข้างบนนี้แล้ว"));
        setEnabled({QStringLiteral("QRLabel48"), QStringLiteral("QRLabel25"), QStringLiteral("QRShape5")}, true);
        // Form "2" keeps the first signature line and caption, but drops the receiver's line and
        // caption.
        setEnabled({QStringLiteral("QRLabel24"), QStringLiteral("QRShape15")}, form != QLatin1String("2"));
        // Example: the payment block shows on form "1" only; forms "0" and "2" hide it.
        setEnabled(PaymentBlock, form == QLatin1String("1"));
    }

    // B: blank paper or pre-printed form.
    if (job.settings.prnPreview == QLatin1String("1")) {
        setEnabled(Frames + Captions + SignatureLines, false);
        // QRLabel30, the establishment tax-ID line, is kept with the header on this paper.
        setEnabled(Title + EstablishmentHeader + QStringList{QStringLiteral("QRLabel30")}, true);
        // Whenever prnPreview is "0" or "1", QRLabel15 ends up disabled. Other values leave its
        // state unchanged.
        setEnabled({QStringLiteral("QRLabel15")}, false);
    } else if (job.settings.prnPreview == QLatin1String("0")) {
        // QRLabel18 is named explicitly because it belongs to none of the lists.
        setEnabled(Frames + Captions + Title + EstablishmentHeader + QStringList{QStringLiteral("QRLabel18")}, true);
        setEnabled({QStringLiteral("QRLabel15")}, false);
    }

    // C: a document set prints on its own pre-printed paper.
    if (form == QLatin1String("2")) {
        setEnabled(Frames + Captions + Title + SignatureLines, false);
        setEnabled(EstablishmentHeader + QStringList{QStringLiteral("QRLabel30")}, true);
        // Also hides both signature captions that pass A enabled, so form "2" prints no captions
        // at all.
        setEnabled({QStringLiteral("QRLabel15"), QStringLiteral("QRLabel24"), QStringLiteral("QRLabel25")}, false);
    }
}

void TPrnDO8::fillAmountInWords()
{
    // Called after fillAmounts in PrnDOBeforePrint, at the same stage as the other footer texts.
    setText(QStringLiteral("QRLabel23"), amountInWords(bill.totals.grandTotal));
}

bool TPrnDO8::QRBand2BeforePrint(report::Band &band, const report::Report &report, int row)
{
    // Always returns true, so no detail row is left out. The band's height depends only on band,
    // report and row.
    fitDetailRow(band, report, row, TwoRowsMm, OneRowMm);
    return true;
}

// Always returns true, so the footer always prints. The report and row are ignored, so every
// layout pass writes the same appointment text.
bool TPrnDO8::QRBand1BeforePrint(report::Band &band, const report::Report &, int)
{
    // A band without QRLabel36 is left as it is.
    if (report::Item *appointment = band.item(QStringLiteral("QRLabel36")))
        appointment->text = appointmentText();
    return true;
}
