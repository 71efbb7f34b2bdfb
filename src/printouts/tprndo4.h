#pragma once

#include "printouts/billprintlayout.h"

// Bill layout 1: half-letter continuous paper (215.9 x 139.7 mm). Created once at
// start-up and kept for the whole run.
class TPrnDO4 : public BillPrintLayout
{
public:
    explicit TPrnDO4(const DatabaseLocation &location);

    // Before-print of the report: fills every label, the margins, the logo
    // and the visibility from the bill read last (readBill).
    void PrnDOBeforePrint(report::Report &report);
    // Before-print of the detail band: two rows when the line has a serial number.
    bool QRBand2BeforePrint(report::Band &band, const report::Report &report, int row);

    static constexpr double TwoRowsMm = 12.7;
    static constexpr double OneRowMm = 5.8;
    // The PromptPay QR code's square: small enough that a bill of a few lines keeps it on
    // its half-letter page.
    static constexpr double QrSideMm = 22.0;

private:
    void build();
    void applyVisibility();
    void placeVatCaption();
};
