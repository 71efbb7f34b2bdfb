/*
 * Builds the half-letter bill layout as a report model and then refills it for each print. The
 * constructor runs build() once. build() sets the page, assembles the page-header, detail, summary
 * and page-footer bands from the shared item builders, and disables the tax-invoice and note
 * items. It then hooks the report's and the detail band's before-print callbacks to this object.
 * PrnDOBeforePrint rewrites captions, positions, texts and visibility through BillPrintLayout
 * helpers, working from the job and bill state. The order of these steps matters because later
 * steps overwrite what earlier ones set. The name lists at the top are the groups that
 * applyVisibility switches on and off together.
 */
#include "printouts/tprndo4.h"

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

// The boxes and rules that applyVisibility turns off when prnPreview is "1" and on form "2".
// QRShape7 names both footer lines.
const QStringList Frames{QStringLiteral("QRShape10"), QStringLiteral("QRShape3"), QStringLiteral("QRShape4"),
                         QStringLiteral("QRShape7")};
// Fixed headings switched together with Frames. QRLabel15 is not among them: here it holds the
// appointment or amount text, not a caption.
const QStringList Captions{QStringLiteral("QRLabel2"),  QStringLiteral("QRLabel3"),  QStringLiteral("QRLabel14"),
                           QStringLiteral("QRLabel4"),  QStringLiteral("QRLabel5"),  QStringLiteral("QRLabel17"),
                           QStringLiteral("QRLabel7"),  QStringLiteral("QRLabel9"),  QStringLiteral("QRLabel8"),
                           QStringLiteral("QRLabel37"), QStringLiteral("QRLabel10"), QStringLiteral("QRLabel11"),
                           QStringLiteral("QRLabel12"), QStringLiteral("QRLabel28"), QStringLiteral("QRLabel29"),
                           QStringLiteral("QRLabel26"), QStringLiteral("QRLabel31"), QStringLiteral("QRLabel19")};
// A one-name list, so it can be concatenated with the other groups in applyVisibility.
const QStringList Title{QStringLiteral("QRLabel1")};
const QStringList EstablishmentHeader{QStringLiteral("QRLabel20"), QStringLiteral("QRLabel21"),
                                      QStringLiteral("QRLabel22")};
const QStringList SignatureLines{QStringLiteral("QRShape5"), QStringLiteral("QRShape15")};

} // namespace

// The lambdas that build() installs capture this. The layout's callbacks therefore always call
// back into this object, and a copy would still call the object it was copied from.
TPrnDO4::TPrnDO4(const DatabaseLocation &location) : BillPrintLayout(location)
{
    build();
}

void TPrnDO4::build()
{
    layout.name = QStringLiteral("TPrnDO4");
    layout.title = QStringLiteral("TPrnDO4");
    // Gives 215.9 × 139.7 mm. The header (58.7) plus the footer (21.2) and the margins (1.27 × 2)
    // leave about 57 mm for detail rows and the summary.
    layout.page.paperMm = report::PageSetup::halfLetter();
    layout.page.orientation = QPageLayout::Portrait;
    layout.page.topMm = 1.27;
    layout.page.bottomMm = 1.27;
    layout.page.leftMm = 5.08;
    layout.page.rightMm = 5.08;

    // plain uses the builder's default size for Eucrosia; bold names size 14 explicitly.
    const FontSpec plain = font(Eucrosia);
    const FontSpec bold = font(Eucrosia, 14, true);

    // Positions are in mm from the band's top-left corner. A width of 0 on a label makes it as
    // wide as its text, which the short bold captions rely on. Labels built with an empty QString
    // are filled in by PrnDOBeforePrint. The party frame QRShape10 spans 26.5 to 50.0 mm down, and
    // the divider QRShape3 runs inside it from 26.7 to 49.7 mm.
    report::Band header = band(report::BandKind::PageHeader, QStringLiteral("QRBand3"), 58.7, {
        image(QStringLiteral("QRImage1"), {}, 3.2, 2.6, 15.9, 16.1),
        label(QStringLiteral("QRLabel1"), QStringLiteral("ใบส่งสินค้า / ใบเสร็จรับเงิน"), 22.5, 0.8, 82.8, Align::Left, font(Eucrosia, 16, true)),
        // A tax invoice's items, each after what it is read with: the original/copy mark
        // on the title's row, the establishment's branch after its tax ID, the buyer's tax
        // ID and branch at the end of the party number's row, the document-set mark in the
        // free row beside the party.
        label(CopyMark, QString(), 92.0, 0.8, 26.0, Align::Right, font(Eucrosia, 16, true)),
        label(QStringLiteral("QRLabel30"), QString(), 119.6, 1.1, 82.8, Align::Right, font(Eucrosia, 12)),
        label(SellerBranch, QString(), 183.0, 1.1, 19.4, Align::Left, font(Eucrosia, 12)),
        label(QStringLiteral("QRLabel20"), QStringLiteral("ชื่อสถานประกอบการ"), 22.5, 7.4, 177.0, Align::Left, font(Eucrosia, 16)),
        label(QStringLiteral("QRLabel21"), QStringLiteral("ที่อยู่สถานประกอบการ"), 22.2, 14.3, 181.5),
        label(QStringLiteral("QRLabel22"), QStringLiteral("Tel. Fax. Email"), 2.6, 20.1, 199.5),
        frame(QStringLiteral("QRShape10"), 1.6, 26.5, 202.4, 23.5),
        line(QStringLiteral("QRShape3"), 133.9, 26.7, 0, 23.0),
        label(QStringLiteral("QRLabel14"), QStringLiteral("เลขทะเบียน"), 2.9, 26.7, 0, Align::Left, bold),
        label(QStringLiteral("QRLabel6"), QString(), 22.8, 26.7, 94.5),
        label(BuyerTaxId, QString(), 58.0, 26.7, 50.0, Align::Left, font(Eucrosia, 12)),
        label(BuyerBranch, QString(), 109.0, 26.7, 24.0, Align::Left, font(Eucrosia, 12)),
        label(QStringLiteral("QRLabel4"), QStringLiteral("ชื่อลูกค้า"), 2.9, 32.3, 0, Align::Left, bold),
        label(QStringLiteral("QRLabel42"), QString(), 22.8, 32.3, 111.4),
        label(QStringLiteral("QRLabel5"), QStringLiteral("ที่อยู่"), 3.2, 38.4, 0, Align::Left, bold),
        label(QStringLiteral("QRLabel13"), QString(), 22.8, 37.6, 111.1),
        label(QStringLiteral("QRLabel18"), QString(), 22.8, 43.4, 110.9),
        label(QStringLiteral("QRLabel3"), QStringLiteral("วันที่"), 136.5, 26.7, 0, Align::Left, bold),
        label(QStringLiteral("QRDBText3"), QString(), 165.4, 26.7, 34.4, Align::Center, plain),
        label(QStringLiteral("QRLabel2"), QStringLiteral("เลขที่ใบกำกับ"), 136.5, 31.8, 0, Align::Left, bold),
        label(QStringLiteral("QRLabel57"), QString(), 164.8, 32.0, 36.0, Align::Center, plain),
        label(SetMark, QStringLiteral("เอกสารออกเป็นชุด"), 136.5, 37.3, 0, Align::Left, bold),
        label(QStringLiteral("QRLabel17"), QStringLiteral("พนักงาน"), 136.8, 42.9, 0, Align::Left, bold),
        label(QStringLiteral("QRDBText14"), QString(), 165.1, 43.1, 36.2, Align::Center, plain),
    });
    // A note's original invoice in the rows of the document-set mark and the employee.
    header.items += noteInvoiceItems(136.5, 164.8, 36.0, 37.3, 42.9);
    header.items += columnHeadings(50.3);
    // The rule at 56.1 mm lies inside the 58.7 mm band, below the column headings added just
    // above.
    header.items.append(line(QStringLiteral("QRShape4"), 1.6, 56.1, 202.4, 0));
    header.items.append(cancelMark(58.0, 100));

    // Only the detail band gets a callback here. It runs per row, so the band's height can change
    // for each line.
    report::Band detail = detailBand(12.7, 179.1, 23.0);
    detail.beforePrint = [this](report::Band &band, const report::Report &report, int row) {
        return QRBand2BeforePrint(band, report, row);
    };

    // The two QRShape7 rules at 0.3 and 0.3 + 8.2 = 8.5 mm bracket the totals row, whose labels
    // sit between 1.3 and 1.9 mm.
    report::Band footer = band(report::BandKind::PageFooter, QStringLiteral("QRBand1"), 21.2, {
        // Lines above and below the totals row.
        line(QStringLiteral("QRShape7"), 1.6, 0.3, 201.9, 0),
        line(QStringLiteral("QRShape7"), 1.6, 0.3 + 8.2, 201.9, 0),
        label(QStringLiteral("QRLabel28"), QStringLiteral("รวมเงิน "), 1.6, 1.3, 0, Align::Left, font(Eucrosia, 16, true)),
        label(QStringLiteral("QRLabel56"), QString(), 17.2, 1.9, 25.7, Align::Right, plain),
        label(QStringLiteral("QRLabel31"), QStringLiteral("ส่วนลดเงินสด"), 52.7, 1.3, 0, Align::Left, font(Eucrosia, 16, true)),
        label(QStringLiteral("QRLabel55"), QString(), 77.0, 1.9, 18.3, Align::Right, plain),
        label(QStringLiteral("QRLabel29"), QStringLiteral("ภาษี 7"), 104.2, 1.9, 0, Align::Left, bold),
        label(QStringLiteral("QRLabel26"), QStringLiteral("%"), 117.2, 1.9, 0, Align::Left, bold),
        label(QStringLiteral("QRLabel54"), QString(), 122.5, 1.9, 23.3),
        label(QStringLiteral("QRLabel19"), QStringLiteral("รวมเงินทั้งสิ้น"), 152.4, 1.3, 0, Align::Left, font(Eucrosia, 16, true)),
        label(QStringLiteral("QRLabel53"), QString(), 176.5, 1.6, 25.7, Align::Right, plain),
        label(QStringLiteral("QRLabel15"), QString(), 1.9, 10.1, 104.2),
        label(ReplacesNote, QString(), 1.9, 15.4, 108.0),
        line(QStringLiteral("QRShape5"), 112.7, 14.3, 23.8, 0),
        label(QStringLiteral("QRLabel25"), QStringLiteral("ลูกค้า"), 138.9, 13.2, 0, Align::Left, bold),
        line(QStringLiteral("QRShape15"), 164.6, 14.6, 23.8, 0),
        label(QStringLiteral("QRLabel24"), QStringLiteral("ผู้รับเงิน"), 190.5, 13.5, 0, Align::Left, bold),
    });

    // Listed in printing order, although Report prints bands by BandKind whatever their order in
    // the list.
    layout.bands = {header, detail, summary(202.4, QrSideMm), footer};
    // As designed, everything prints except the "%" label; a tax invoice's items print
    // only on tax invoices.
    setEnabled({QStringLiteral("QRLabel26"), SellerBranch, BuyerTaxId, BuyerBranch, CopyMark, SetMark}, false);
    setEnabled(noteItems(), false);
    // The report callback runs once before any page is made, so every per-bill text is set here,
    // before the detail callback sees any row.
    layout.beforePrint = [this](report::Report &report) { PrnDOBeforePrint(report); };
}

// The report parameter is unused: every change goes through the helpers or through layout
// directly.
void TPrnDO4::PrnDOBeforePrint(report::Report &)
{
    fillHeader();
    // The appointment is set first because the amount in words replaces it further down for a note
    // or receipt. Swapping these two steps would lose that override.
    setText(QStringLiteral("QRLabel15"), appointmentText());
    applyMargins();

    // The header texts move right of the logo when it is printed.
    const double textLeft = unitsToMm(applyLogo() ? 84 : 10);
    setLeft(QStringLiteral("QRLabel1"), textLeft);
    setLeft(QStringLiteral("QRLabel20"), textLeft);
    setLeft(QStringLiteral("QRLabel21"), textLeft);
    setLeft(QStringLiteral("QRLabel22"), unitsToMm(10));
    // On a tax invoice the establishment's tax ID ends before its branch.
    setLeft(QStringLiteral("QRLabel30"), job.taxInvoice() ? 99.2 : 119.6);

    fillEstablishment();
    fillParty(QStringLiteral("QRLabel6"));
    setCaptionsByKind(QStringLiteral("QRLabel14"));
    // Runs after setCaptionsByKind and before the VAT and tax-invoice steps, so those steps have
    // the final say over the items they touch.
    applyVisibility();
    fillVatCaption();
    // Must follow fillVatCaption, because the width it sets has to fit the caption text that
    // fillVatCaption writes.
    placeVatCaption();
    applyTaxInvoice();
    fillTaxId();
    fillAmounts(true);
    // A note's figures are in its own band; its total is spelt out where an appointment goes.
    applyNote({QStringLiteral("QRLabel17"), QStringLiteral("QRDBText14"), QStringLiteral("QRLabel28"),
               QStringLiteral("QRLabel56"), QStringLiteral("QRLabel31"), QStringLiteral("QRLabel55")});
    // This layout passes no items for a receipt to hide.
    applyReceipt({});
    // A note's total, or the amount a receipt received, is spelt out where an appointment goes.
    if (job.note || job.receipt)
        setText(QStringLiteral("QRLabel15"), amountInWords(bill.totals.grandTotal));
    applyPayment();
    // Runs last, after every text and visibility step.
    fillCancellation();
}

// Makes three passes in a fixed order: A by form, B by prnPreview, C for form "2". Each later pass
// overrides the earlier ones, so C decides for form "2".
void TPrnDO4::applyVisibility()
{
    const QString form = this->form();
    const QStringList taxItems{QStringLiteral("QRLabel29"), QStringLiteral("QRLabel26"), QStringLiteral("QRLabel54")};

    // A: by the bill form.
    if (form == QLatin1String("0") || form == QLatin1String("1") || form == QLatin1String("2")) {
        setText(QStringLiteral("QRLabel1"), job.docTitle);
        // Only form "0" counts as delivery. Its tax caption and "%" texts are cleared, and pass
        // A's else branch disables the three tax items.
        const bool delivery = form == QLatin1String("0");
        setText(QStringLiteral("QRLabel29"), delivery ? QString() : QStringLiteral("ภาษี 7"));
        setText(QStringLiteral("QRLabel26"), delivery ? QString() : QStringLiteral("%"));
        if (form == QLatin1String("2")) {
            // Form "2" keeps the tax amount and the first signature line, but drops the rate
            // captions, the second line and both party captions.
            setEnabled({QStringLiteral("QRLabel29"), QStringLiteral("QRLabel26")}, false);
            setEnabled({QStringLiteral("QRLabel54"), QStringLiteral("QRShape5")}, true);
            setEnabled({QStringLiteral("QRLabel25"), QStringLiteral("QRLabel24"), QStringLiteral("QRShape15")}, false);
        } else {
            // Example: form "1" enables QRLabel29, QRLabel26 and QRLabel54. This turns on the "%"
            // label that build() disabled.
            setEnabled(taxItems, !delivery);
            setEnabled({QStringLiteral("QRLabel25"), QStringLiteral("QRLabel24"), QStringLiteral("QRShape5"),
                        QStringLiteral("QRShape15")},
                       true);
        }
    }

    // B: blank paper or pre-printed form.
    if (job.settings.prnPreview == QLatin1String("1")) {
        setEnabled(Frames + Captions + SignatureLines, false);
        setEnabled(Title + EstablishmentHeader, true);
    } else if (job.settings.prnPreview == QLatin1String("0")) {
        // QRLabel18 is switched on explicitly because it is in none of the lists. Signature lines
        // are not touched here.
        setEnabled(Frames + Captions + Title + EstablishmentHeader + QStringList{QStringLiteral("QRLabel18")}, true);
    }

    // C: a document set prints on its own pre-printed paper.
    if (form == QLatin1String("2")) {
        // Even when pass B enabled the frames and captions, form "2" turns them off again and
        // keeps only the establishment header.
        setEnabled(Frames + Captions + Title + SignatureLines, false);
        setEnabled(EstablishmentHeader, true);
    }
}

void TPrnDO4::placeVatCaption()
{
    report::Item *caption = layout.item(QStringLiteral("QRLabel29"));
    // If the caption is not found, nothing happens.
    if (!caption)
        return;
    // The caption with its rate is longer than "ภาษี 7": it ends just before the amount.
    const bool vat = job.kind.isVat();
    // Example: with VAT, the 25.5 mm right-aligned caption spans 96.0 to 121.5 mm and ends just
    // before the amount QRLabel54 at 122.5. Without VAT it returns to its built place, where width
    // 0 means as wide as its text.
    caption->left = vat ? 96.0 : 104.2;
    caption->width = vat ? 25.5 : 0;
    caption->align = vat ? Align::Right : Align::Left;
}

// Always returns true, so a detail row is never left out. The result depends only on band, report
// and row, as the preview's repeated layouts require.
bool TPrnDO4::QRBand2BeforePrint(report::Band &band, const report::Report &report, int row)
{
    // TwoRowsMm (12.7) equals the height passed to detailBand in build().
    fitDetailRow(band, report, row, TwoRowsMm, OneRowMm);
    return true;
}
