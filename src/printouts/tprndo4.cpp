#include "printouts/tprndo4.h"

namespace {

using report::Align;
using report::FontSpec;
using namespace billitems;

const QStringList Frames{QStringLiteral("QRShape10"), QStringLiteral("QRShape3"), QStringLiteral("QRShape4"),
                         QStringLiteral("QRShape7")};
const QStringList Captions{QStringLiteral("QRLabel2"),  QStringLiteral("QRLabel3"),  QStringLiteral("QRLabel14"),
                           QStringLiteral("QRLabel4"),  QStringLiteral("QRLabel5"),  QStringLiteral("QRLabel17"),
                           QStringLiteral("QRLabel7"),  QStringLiteral("QRLabel9"),  QStringLiteral("QRLabel8"),
                           QStringLiteral("QRLabel37"), QStringLiteral("QRLabel10"), QStringLiteral("QRLabel11"),
                           QStringLiteral("QRLabel12"), QStringLiteral("QRLabel28"), QStringLiteral("QRLabel29"),
                           QStringLiteral("QRLabel26"), QStringLiteral("QRLabel31"), QStringLiteral("QRLabel19")};
const QStringList Title{QStringLiteral("QRLabel1")};
const QStringList EstablishmentHeader{QStringLiteral("QRLabel20"), QStringLiteral("QRLabel21"),
                                      QStringLiteral("QRLabel22")};
const QStringList SignatureLines{QStringLiteral("QRShape5"), QStringLiteral("QRShape15")};

} // namespace

TPrnDO4::TPrnDO4(const DatabaseLocation &location) : BillPrintLayout(location)
{
    build();
}

void TPrnDO4::build()
{
    layout.name = QStringLiteral("TPrnDO4");
    layout.title = QStringLiteral("TPrnDO4");
    layout.page.paperMm = report::PageSetup::halfLetter();
    layout.page.orientation = QPageLayout::Portrait;
    layout.page.topMm = 1.27;
    layout.page.bottomMm = 1.27;
    layout.page.leftMm = 5.08;
    layout.page.rightMm = 5.08;

    const FontSpec plain = font();
    const FontSpec bold = font(14, true);

    report::Band header;
    header.kind = report::BandKind::PageHeader;
    header.name = QStringLiteral("QRBand3");
    header.height = 58.7;
    header.items = {
        image(QStringLiteral("QRImage1"), 3.2, 2.6, 15.9, 16.1),
        label(QStringLiteral("QRLabel1"), 22.5, 0.8, 82.8, QStringLiteral("ใบส่งสินค้า / ใบเสร็จรับเงิน"), font(16, true)),
        label(QStringLiteral("QRLabel30"), 119.6, 1.1, 82.8, QString(), font(12), Align::Right),
        label(QStringLiteral("QRLabel20"), 22.5, 7.4, 177.0, QStringLiteral("ชื่อสถานประกอบการ"), font(16)),
        label(QStringLiteral("QRLabel21"), 22.2, 14.3, 181.5, QStringLiteral("ที่อยู่สถานประกอบการ")),
        label(QStringLiteral("QRLabel22"), 2.6, 20.1, 199.5, QStringLiteral("Tel. Fax. Email")),
        frame(QStringLiteral("QRShape10"), 1.6, 26.5, 202.4, 23.5),
        line(QStringLiteral("QRShape3"), 133.9, 26.7, 0, 23.0),
        label(QStringLiteral("QRLabel14"), 2.9, 26.7, 0, QStringLiteral("เลขทะเบียน"), bold),
        label(QStringLiteral("QRLabel6"), 22.8, 26.7, 94.5, QString()),
        label(QStringLiteral("QRLabel4"), 2.9, 32.3, 0, QStringLiteral("ชื่อลูกค้า"), bold),
        label(QStringLiteral("QRLabel42"), 22.8, 32.3, 111.4, QString()),
        label(QStringLiteral("QRLabel5"), 3.2, 38.4, 0, QStringLiteral("ที่อยู่"), bold),
        label(QStringLiteral("QRLabel13"), 22.8, 37.6, 111.1, QString()),
        label(QStringLiteral("QRLabel18"), 22.8, 43.4, 110.9, QString()),
        label(QStringLiteral("QRLabel3"), 136.5, 26.7, 0, QStringLiteral("วันที่"), bold),
        label(QStringLiteral("QRDBText3"), 165.4, 26.7, 34.4, QString(), plain, Align::Center),
        label(QStringLiteral("QRLabel2"), 136.5, 31.8, 0, QStringLiteral("เลขที่ใบกำกับ"), bold),
        label(QStringLiteral("QRLabel57"), 164.8, 32.0, 36.0, QString(), plain, Align::Center),
        label(QStringLiteral("QRLabel17"), 136.8, 42.9, 0, QStringLiteral("พนักงาน"), bold),
        label(QStringLiteral("QRDBText14"), 165.1, 43.1, 36.2, QString(), plain, Align::Center),
    };
    header.items += columnHeadings(50.3);
    header.items.append(line(QStringLiteral("QRShape4"), 1.6, 56.1, 202.4, 0));

    report::Band detail = detailBand(12.7, 179.1, 23.0);
    detail.beforePrint = [this](report::Band &band, const report::Report &report, int row) {
        return QRBand2BeforePrint(band, report, row);
    };

    report::Band footer;
    footer.kind = report::BandKind::PageFooter;
    footer.name = QStringLiteral("QRBand1");
    footer.height = 21.2;
    footer.items = {
        // Lines above and below the totals row.
        line(QStringLiteral("QRShape7"), 1.6, 0.3, 201.9, 0),
        line(QStringLiteral("QRShape7"), 1.6, 0.3 + 8.2, 201.9, 0),
        label(QStringLiteral("QRLabel28"), 1.6, 1.3, 0, QStringLiteral("รวมเงิน "), font(16, true)),
        label(QStringLiteral("QRLabel56"), 17.2, 1.9, 25.7, QString(), plain, Align::Right),
        label(QStringLiteral("QRLabel31"), 52.7, 1.3, 0, QStringLiteral("ส่วนลดเงินสด"), font(16, true)),
        label(QStringLiteral("QRLabel55"), 77.0, 1.9, 18.3, QString(), plain, Align::Right),
        label(QStringLiteral("QRLabel29"), 104.2, 1.9, 0, QStringLiteral("ภาษี 7"), bold),
        label(QStringLiteral("QRLabel26"), 117.2, 1.9, 0, QStringLiteral("%"), bold),
        label(QStringLiteral("QRLabel54"), 122.5, 1.9, 23.3, QString()),
        label(QStringLiteral("QRLabel19"), 152.4, 1.3, 0, QStringLiteral("รวมเงินทั้งสิ้น"), font(16, true)),
        label(QStringLiteral("QRLabel53"), 176.5, 1.6, 25.7, QString(), plain, Align::Right),
        label(QStringLiteral("QRLabel15"), 1.9, 10.1, 104.2, QString()),
        line(QStringLiteral("QRShape5"), 112.7, 14.3, 23.8, 0),
        label(QStringLiteral("QRLabel25"), 138.9, 13.2, 0, QStringLiteral("ลูกค้า"), bold),
        line(QStringLiteral("QRShape15"), 164.6, 14.6, 23.8, 0),
        label(QStringLiteral("QRLabel24"), 190.5, 13.5, 0, QStringLiteral("ผู้รับเงิน"), bold),
    };

    layout.bands = {header, detail, footer};
    // As designed, everything prints except the "%" label.
    setEnabled({QStringLiteral("QRLabel26")}, false);
    layout.beforePrint = [this](report::Report &report) { PrnDOBeforePrint(report); };
}

void TPrnDO4::PrnDOBeforePrint(report::Report &)
{
    fillHeader();
    setText(QStringLiteral("QRLabel15"), appointmentText());
    applyMargins();

    // The header texts move right of the logo when it is printed.
    const double textLeft = unitsToMm(applyLogo() ? 84 : 10);
    setLeft(QStringLiteral("QRLabel1"), textLeft);
    setLeft(QStringLiteral("QRLabel20"), textLeft);
    setLeft(QStringLiteral("QRLabel21"), textLeft);
    setLeft(QStringLiteral("QRLabel22"), unitsToMm(10));

    fillEstablishment();
    fillParty(QStringLiteral("QRLabel6"));
    setCaptionsByKind(QStringLiteral("QRLabel14"));
    applyVisibility();
    fillTaxId();
    fillAmounts(true);
}

void TPrnDO4::applyVisibility()
{
    const QString form = this->form();
    const QStringList taxItems{QStringLiteral("QRLabel29"), QStringLiteral("QRLabel26"), QStringLiteral("QRLabel54")};

    // A: by the bill form.
    if (form == QLatin1String("0") || form == QLatin1String("1") || form == QLatin1String("2")) {
        setText(QStringLiteral("QRLabel1"), job.docTitle);
        const bool delivery = form == QLatin1String("0");
        setText(QStringLiteral("QRLabel29"), delivery ? QString() : QStringLiteral("ภาษี 7"));
        setText(QStringLiteral("QRLabel26"), delivery ? QString() : QStringLiteral("%"));
        if (form == QLatin1String("2")) {
            setEnabled({QStringLiteral("QRLabel29"), QStringLiteral("QRLabel26")}, false);
            setEnabled({QStringLiteral("QRLabel54"), QStringLiteral("QRShape5")}, true);
            setEnabled({QStringLiteral("QRLabel25"), QStringLiteral("QRLabel24"), QStringLiteral("QRShape15")}, false);
        } else {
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
        setEnabled(Frames + Captions + Title + EstablishmentHeader + QStringList{QStringLiteral("QRLabel18")}, true);
    }

    // C: a document set prints on its own pre-printed paper.
    if (form == QLatin1String("2")) {
        setEnabled(Frames + Captions + Title + SignatureLines, false);
        setEnabled(EstablishmentHeader, true);
    }
}

bool TPrnDO4::QRBand2BeforePrint(report::Band &band, const report::Report &report, int row)
{
    fitDetailRow(band, report, row, TwoRowsMm, OneRowMm);
    return true;
}
