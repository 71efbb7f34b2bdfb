#pragma once

#include "printouts/report/report.h"
#include "reports/reportstore.h"
#include "reports/reporttable.h"
#include "reports/rowsink.h"

#include <QDateTime>
#include <QImage>

#include <memory>

// The printed layouts of the look-ups and reports, over a ReportTable's rows. Letter
// paper, portrait; each prints its headings even when the list is empty.
namespace reports::layouts {

enum class History { ByItem, ByProduct, ByCustomerName };

report::Report history(History kind, const ReportTable &table, const QDateTime &printedAt);
// The product register list with stock on hand; numbers in their plain form.
report::Report products(const ReportTable &table, const QDateTime &printedAt);
report::Report reorder(const ReportTable &table, const QDateTime &printedAt);
// The title follows the state: "รายงานสถานะอยู่ระหว่างบริการ" or "รายงานสถานะให้บริการเสร็จแล้ว".
report::Report serviceState(ServiceDate date, ServiceState state, const ReportTable &table,
                            const QDateTime &printedAt);

// The purchase ("รายงานซื้อ") or service/sale ("รายงานบริการ - ขาย") register over
// billLines: detailed, each line and a footer per bill with the bill's sums; summary,
// only the footers with the bill's number and date.
report::Report billRegister(BillSide side, bool summary, const ReportTable &lines, const QDateTime &printedAt);
// One row per bill of billLines: number, date and the sums of its rounded lines; the
// sink form passes each bill's row to `file` as the bill's last line passes.
ReportTable billRegisterSummary(const ReportTable &lines);
std::unique_ptr<RowSink> billRegisterSummary(RowSink &file);

// The purchase or sales tax report over taxLines: detailed, each line; summary, a
// footer per bill; both end with the sums of all rows.
report::Report taxReport(BillSide side, bool summary, const ReportTable &lines, const QDateTime &printedAt);
// One row per bill of taxLines: date, number, party and the sums of its rounded lines.
ReportTable taxSummary(const ReportTable &lines);
std::unique_ptr<RowSink> taxSummary(RowSink &file);

// The output tax report ("รายงานภาษีขาย") or the input tax report ("รายงานภาษีซื้อ") of
// a tax month over vatInvoices: headed by the month in the Buddhist Era and the
// establishment's name, tax ID and branch; a row per invoice; the sums of the rows.
// Letter, landscape.
report::Report vatReport(BillSide side, const Establishment &establishment, const Period &month,
                         const ReportTable &invoices, const QDateTime &printedAt);
// The list of credit and debit notes ("รายการใบลดหนี้ / ใบเพิ่มหนี้") over notes: headed
// by the period and the establishment; a row per note; the sums of the amounts.
// Letter, landscape.
report::Report notes(const Establishment &establishment, const Period &period, const ReportTable &rows,
                     const QDateTime &printedAt);
// The goods report ("รายงานสินค้าและวัตถุดิบ") over stockCard: headed by the period and
// the establishment; a group per product with its code, name and unit.
report::Report stockCard(const Establishment &establishment, const Period &period, const ReportTable &rows,
                         const QDateTime &printedAt);

// The commission list over commission rows, or grouped: by employee, then date, a
// header and a subtotal per employee. Both end with the total commission.
report::Report commission(bool grouped, const ReportTable &bills, const QDateTime &printedAt);
// The rows as the grouped printout orders them, each with its employee's subtotal.
ReportTable commissionByEmployee(const ReportTable &bills);

// The amounts of the profit query (the notes on a line of their own), the period, and the
// pie of purchases and sales after the notes.
report::Report profit(const ReportTable &amounts, const Period &period, const QDateTime &printedAt);
// The pie of purchases ("Buy", blue) and sales ("Sale", yellow) for paper, with each
// slice's value as "#,##0.##".
QImage profitPie(double purchases, double sales, QSize size);

// Address labels of the selected parties, two across a letter page, with cutting marks.
report::Report partyLabels(const ReportTable &parties, const QDateTime &printedAt);
// The numbered list ("รายงานข้อมูลลูกค้า" or "รายงานข้อมูลผู้ขาย").
report::Report partyList(Party party, const ReportTable &parties, const QDateTime &printedAt);

// Receivables ("รายงานลูกหนี้ค้างชำระ") over receivables: headed by the date they are as
// of and the establishment; a group per customer with its bills and the sums of what is
// due by age; the sums of all customers. Letter, landscape.
report::Report receivables(const Establishment &establishment, const QDate &asOf, const ReportTable &rows,
                           const QDateTime &printedAt);
// A customer's statement ("ใบแจ้งยอดค้างชำระ") over receivables of that customer: the
// establishment, the customer's name and address (or, with nothing owed, the number
// asked for), each owed bill and the total due in figures and in Thai words. Letter,
// portrait.
report::Report statement(const Establishment &establishment, const QDate &asOf, const QString &custNo,
                         const ReportTable &rows, const QDateTime &printedAt);
// The payments received in a period ("รายการรับชำระเงิน") and the tax withheld on them
// ("รายการหนังสือรับรองการหักภาษี ณ ที่จ่าย"), over payments and withholding, with their
// sums. Letter, landscape.
report::Report payments(const Establishment &establishment, const Period &period, const ReportTable &rows,
                        const QDateTime &printedAt);
report::Report withholding(const Establishment &establishment, const Period &period, const ReportTable &rows,
                           const QDateTime &printedAt);

} // namespace reports::layouts
