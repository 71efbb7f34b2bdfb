#pragma once

#include "printouts/billprintlayout.h"

// Bill layout 2: letter paper, with the net amount, the amount in words, the payment
// block and the appointment line in the page footer. Created once at start-up and kept
// for the whole run.
class TPrnDO8 : public BillPrintLayout
{
public:
    explicit TPrnDO8(const DatabaseLocation &location);

    // Before-print of the report: fills every label, the margins, the logo
    // and the visibility from the bill read last (readBill).
    void PrnDOBeforePrint(report::Report &report);
    // Before-print of the detail band: two rows when the line has a serial number.
    bool QRBand2BeforePrint(report::Band &band, const report::Report &report, int row);
    // Before-print of the page footer: the appointment line.
    bool QRBand1BeforePrint(report::Band &band, const report::Report &report, int row);

    static constexpr double TwoRowsMm = 18.3;
    static constexpr double OneRowMm = 6.6;
    static constexpr double QrSideMm = 30.0; // the PromptPay QR code's square

private:
    void build();
    void applyVisibility();
    void fillAmountInWords();
};
